// The period-selection base form on a real database: the dates it starts from, the date fields
// as typed and left, the rules of "Valider" and its keys.
#include "FSelection.h"

#include "BaseFixture.h"
#include "Globales.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

const QString DebutObligatoire = QStringLiteral("La date de début de période est obligatoire, veuillez vérifier votre saisie");
const QString FinObligatoire = QStringLiteral("La date de fin de période est obligatoire, veuillez vérifier votre saisie");
const QString AvantPremierExercice
    = QStringLiteral("La date de début ne peut être antérieure à la date de début du premier exercice, veuillez vérifier votre saisie");
const QString FinAvantDebut = QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie");
const QString DateSaisieIncorrecte = QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie");

struct Periode : BaseFixture {
    QPointer<TFrmSelection> fiche;
    int resultat = -1;

    void SetUp() override
    {
        BaseFixture::SetUp();
        DebutExerciceCourant = QDate(2024, 1, 1);
        FinExerciceCourant = QDate(2024, 12, 31);
    }
    void TearDown() override
    {
        delete fiche.data();
        BaseFixture::TearDown();
    }

    void Annee(int id, const QDate& debut, const QDate& fin)
    {
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX) VALUES (:ID, :DEB, :FIN)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("DEB"), debut.startOfDay()}, {QStringLiteral("FIN"), fin.startOfDay()}});
    }

    void Ouvrir()
    {
        resultat = -1;
        fiche = new TFrmSelection;
        QObject::connect(fiche, &QDialog::finished, [this](int r) { resultat = r; });
        fiche->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fiche));
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }
};

} // namespace

TEST_F(Periode, OpensOnTheCurrentFiscalYear)
{
    Ouvrir();
    EXPECT_EQ(fiche->EdDateDebut->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(fiche->EdDateFin->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(fiche->BtnOui->text(), QStringLiteral("Valider"));
    EXPECT_EQ(fiche->BtnOui->toolTip(), QStringLiteral("Valider votre sélection de dates"));
    EXPECT_EQ(fiche->BtnNon->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(fiche->findChild<QLabel*>(QStringLiteral("LblDateDebut"))->text(), QStringLiteral("Date de début"));
    EXPECT_EQ(fiche->findChild<QLabel*>(QStringLiteral("LblDateFin"))->text(), QStringLiteral("Date de fin"));
    EXPECT_FALSE(fiche->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Periode, ValiderChecksTheRulesInOrder)
{
    Annee(1, QDate(2023, 1, 1), QDate(2023, 12, 31));
    Annee(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    const struct {
        const char* debut;
        const char* fin;
        QString message;
        const char* focus;
    } cas[] = {
        {"", "31/12/2024", DebutObligatoire, "EdDateDebut"},
        {"", "", DebutObligatoire, "EdDateDebut"},
        {"01/01/2024", "", FinObligatoire, "EdDateFin"},
        {"31/12/2022", "31/12/2024", AvantPremierExercice, "EdDateDebut"},
        {"31/12/2022", "01/12/2022", AvantPremierExercice, "EdDateDebut"},
        {"10/05/2024", "09/05/2024", FinAvantDebut, "EdDateDebut"},
        {"01/01/2023", "01/01/2023", QString(), nullptr},
        {"01/02/2024", "31/03/2024", QString(), nullptr},
    };
    for (const auto& c : cas) {
        messages.clear();
        Ouvrir();
        fiche->EdDateDebut->setText(QString::fromUtf8(c.debut));
        fiche->EdDateFin->setText(QString::fromUtf8(c.fin));
        QTest::mouseClick(fiche->BtnOui, Qt::LeftButton);
        const QString cle = QStringLiteral("%1 - %2").arg(QString::fromUtf8(c.debut), QString::fromUtf8(c.fin));
        if (c.focus == nullptr) {
            EXPECT_EQ(resultat, QDialog::Accepted) << cle.toStdString();
            EXPECT_TRUE(messages.calls().empty()) << cle.toStdString();
        } else {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message}) << cle.toStdString();
            ASSERT_TRUE(fiche && fiche->isVisible()) << cle.toStdString();
            EXPECT_EQ(resultat, -1) << cle.toStdString();
            ASSERT_NE(Focus(), nullptr);
            EXPECT_EQ(Focus()->objectName(), QString::fromUtf8(c.focus)) << cle.toStdString();
        }
        delete fiche.data();
    }
}

TEST_F(Periode, WithoutFiscalYearOneAnyStartPasses)
{
    Annee(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    Ouvrir();
    fiche->EdDateDebut->setText(QStringLiteral("01/01/1990"));
    QTest::mouseClick(fiche->BtnOui, Qt::LeftButton);
    EXPECT_EQ(resultat, QDialog::Accepted);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Periode, TheDateKeyFilterTypesTheSeparators)
{
    Ouvrir();
    fiche->EdDateDebut->clear();
    fiche->EdDateDebut->setFocus();
    QTest::keyClicks(fiche->EdDateDebut, QStringLiteral("0503202x4"));
    EXPECT_EQ(fiche->EdDateDebut->text(), QStringLiteral("05/03/2024"));
}

TEST_F(Periode, LeavingADateChecksIt)
{
    const QString annee = QString::number(QDate::currentDate().year());
    const struct {
        const char* champ;
        const char* tape;
        QString montre;
        QString message;
    } cas[] = {
        {"EdDateDebut", "5/3/24", QStringLiteral("05/03/2024"), QString()},
        {"EdDateDebut", "5/3", QStringLiteral("05/03/") + annee, QString()},
        {"EdDateDebut", "32/01/2024", QStringLiteral("32/01/2024"), DateSaisieIncorrecte},
        {"EdDateFin", "5/3/24", QStringLiteral("05/03/2024"), QString()},
        {"EdDateFin", "5/3", QStringLiteral("05/03/") + annee, QString()},
        // The end is read as a date first: the conversion error, not the check's message.
        {"EdDateFin", "32/01/2024", QStringLiteral("32/01/2024"), QStringLiteral("'32/01/2024' n'est pas une date correcte")},
        {"EdDateFin", "", QString(), QString()},
    };
    for (const auto& c : cas) {
        messages.clear();
        Ouvrir();
        auto* champ = fiche->findChild<TDateSaisie*>(QString::fromUtf8(c.champ));
        champ->setFocus();
        champ->setText(QString::fromUtf8(c.tape));
        QTest::keyClick(champ, Qt::Key_Tab);
        const std::string cle = std::string(c.champ) + " " + c.tape;
        EXPECT_EQ(champ->text(), c.montre) << cle;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.calls().empty()) << cle;
            EXPECT_NE(Focus(), champ) << cle;
        } else {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message}) << cle;
            EXPECT_EQ(Focus(), champ) << cle;
        }
        delete fiche.data();
    }
}

TEST_F(Periode, ARefusedDateIsToldOnceWhenValiderIsClicked)
{
    Ouvrir();
    fiche->EdDateDebut->setFocus();
    fiche->EdDateDebut->setText(QStringLiteral("32/01/2024"));
    QTest::mouseClick(fiche->BtnOui, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{DateSaisieIncorrecte});
    EXPECT_EQ(resultat, -1);
    EXPECT_EQ(Focus(), fiche->EdDateDebut);
    // Corrected, it goes through.
    fiche->EdDateDebut->setText(QStringLiteral("02/01/2024"));
    QTest::mouseClick(fiche->BtnOui, Qt::LeftButton);
    EXPECT_EQ(resultat, QDialog::Accepted);
    EXPECT_EQ(messages.calls().size(), 1u);
}

TEST_F(Periode, EnterValidatesFromAnywhereAndChecksTheFieldBeingTyped)
{
    const struct {
        const char* depuis;
        const char* fin;
        int resultat;
        const char* finMontree;
        QStringList messages;
    } cas[] = {
        {"EdDateDebut", "31/12/2024", QDialog::Accepted, "31/12/2024", {}},
        {"EdDateFin", "5/3/2025", QDialog::Accepted, "05/03/2025", {}},
        {"EdDateFin", "5/3/2023", -1, "05/03/2023", {FinAvantDebut}},
        {"EdDateFin", "31/02/2025", -1, "31/02/2025", {QStringLiteral("'31/02/2025' n'est pas une date correcte")}},
        {"BtnNon", "31/12/2024", QDialog::Accepted, "31/12/2024", {}},
    };
    for (const auto& c : cas) {
        messages.clear();
        Ouvrir();
        fiche->EdDateFin->setText(QString::fromUtf8(c.fin));
        auto* depuis = fiche->findChild<QWidget*>(QString::fromUtf8(c.depuis));
        depuis->setFocus();
        QTest::keyClick(depuis, Qt::Key_Return);
        EXPECT_EQ(resultat, c.resultat) << c.depuis << " " << c.fin;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.messages) << c.depuis << " " << c.fin;
        if (fiche) {
            EXPECT_EQ(fiche->EdDateFin->text(), QString::fromUtf8(c.finMontree));
        }
        delete fiche.data();
    }
}

TEST_F(Periode, EscapeAndAnnulerCloseAndFreeTheWindow)
{
    const std::function<void(TFrmSelection&)> fermetures[] = {
        [](TFrmSelection& f) { QTest::keyClick(f.EdDateFin, Qt::Key_Escape); },
        [](TFrmSelection& f) { QTest::mouseClick(f.BtnNon, Qt::LeftButton); },
    };
    for (const auto& fermer : fermetures) {
        Ouvrir();
        fermer(*fiche);
        EXPECT_EQ(resultat, QDialog::Rejected);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fiche.isNull());
    }
    EXPECT_TRUE(messages.calls().empty());
}
