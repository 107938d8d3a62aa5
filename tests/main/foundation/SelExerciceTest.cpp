// The fiscal-year picker on a real database: the years it lists, its navigation, what it hands
// back on each way of confirming, and what cancelling leaves.
#include "BaseFixture.h"
#include "FSelExercice.h"
#include "Globales.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "QrSigma.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// The picker as its own class, once it is up.
void SurLePicker(std::function<void(TFrmSelExercice&)> action)
{
    OnNextModal([action](QWidget* modal) {
        auto* picker = qobject_cast<TFrmSelExercice*>(modal);
        ASSERT_NE(picker, nullptr);
        action(*picker);
    });
}

struct Exercices : BaseFixture {
    void Annee(int id, const QDate& debut, const QDate& fin, const char* cloture)
    {
        module->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (:ID, :DEB, :FIN, :CLO)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("DEB"), debut.startOfDay()}, {QStringLiteral("FIN"), fin.startOfDay()},
                {QStringLiteral("CLO"), QString::fromLatin1(cloture)}});
    }
};

// What a user reads in the grid, one row a line: the four columns, the box as [x] or [ ].
QStringList Lignes(const QTableView& grille)
{
    const QAbstractItemModel* m = grille.model();
    QStringList lignes;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cellules;
        for (int c = 0; c < 3; ++c)
            cellules << m->data(m->index(r, c)).toString();
        const QModelIndex boite = m->index(r, 3);
        cellules << (m->data(boite, Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
        cellules << m->data(boite).toString();
        lignes << cellules.join(QLatin1Char('|'));
    }
    return lignes;
}

// First, previous, next, last.
std::array<bool, 4> Navigation(const TFrmSelExercice& p)
{
    return {p.BtnFirst->isEnabled(), p.BtnPrec->isEnabled(), p.BtnSuiv->isEnabled(), p.BtnLast->isEnabled()};
}

void CliquerLigne(QTableView& grille, int ligne)
{
    const QRect zone = grille.visualRect(grille.model()->index(ligne, 1));
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, zone.center());
}

bool PickerOuvert()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmSelExercice*>(w) != nullptr)
            return true;
    return false;
}

struct Retour {
    int id = -1;
    QDate debut = QDate(1999, 9, 9);
    QDate fin = QDate(1999, 9, 9);
    bool cloture = true;
};

bool Choisir(Retour& c)
{
    return SelectionExercice(c.id, c.debut, c.fin, c.cloture);
}

} // namespace

TEST_F(Exercices, TheYearsComeMostRecentFirst)
{
    Annee(1, QDate(2023, 1, 1), QDate(2023, 12, 31), "T");
    Annee(2, QDate(2024, 1, 1), QDate(2024, 12, 31), "F");
    QStringList lignes, entetes;
    std::array<bool, 4> navigation{};
    QString titre;
    bool focusGrille = false;
    SurLePicker([&](TFrmSelExercice& p) {
        titre = p.windowTitle();
        lignes = Lignes(*p.DbgExercice);
        for (int c = 0; c < 4; ++c)
            entetes << p.DbgExercice->model()->headerData(c, Qt::Horizontal).toString();
        navigation = Navigation(p);
        focusGrille = p.focusWidget() == p.DbgExercice;
        p.BtnAnnuler->click();
    });
    Retour c;
    EXPECT_FALSE(Choisir(c));
    EXPECT_EQ(titre, QStringLiteral("Sélection de l'exercice"));
    EXPECT_EQ(entetes,
        QStringList({QStringLiteral("Exercice"), QStringLiteral("Date de début"), QStringLiteral("Date de fin"), QStringLiteral("Clôturé")}));
    EXPECT_EQ(lignes, QStringList({QStringLiteral("2|01/01/2024|31/12/2024|[ ]|"), QStringLiteral("1|01/01/2023|31/12/2023|[x]|")}));
    EXPECT_EQ(navigation, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_TRUE(focusGrille);
}

TEST_F(Exercices, NavigationFollowsTheCurrentRow)
{
    Annee(1, QDate(2022, 1, 1), QDate(2022, 12, 31), "T");
    Annee(2, QDate(2023, 1, 1), QDate(2023, 12, 31), "T");
    Annee(3, QDate(2024, 1, 1), QDate(2024, 12, 31), "F");
    SurLePicker([&](TFrmSelExercice& p) {
        const struct {
            const char* geste;
            std::function<void()> faire;
            int ligne;
            std::array<bool, 4> actifs;
        } pas[] = {
            {"ouverture", [] {}, 0, {false, false, true, true}},
            {"suivant", [&] { QTest::mouseClick(p.BtnSuiv, Qt::LeftButton); }, 1, {true, true, true, true}},
            {"dernier", [&] { QTest::mouseClick(p.BtnLast, Qt::LeftButton); }, 2, {true, true, false, false}},
            {"précédent", [&] { QTest::mouseClick(p.BtnPrec, Qt::LeftButton); }, 1, {true, true, true, true}},
            {"premier", [&] { QTest::mouseClick(p.BtnFirst, Qt::LeftButton); }, 0, {false, false, true, true}},
            {"clic sur la dernière ligne", [&] { CliquerLigne(*p.DbgExercice, 2); }, 2, {true, true, false, false}},
            {"flèche haut", [&] { QTest::keyClick(p.DbgExercice, Qt::Key_Up); }, 1, {true, true, true, true}},
        };
        for (const auto& e : pas) {
            e.faire();
            EXPECT_EQ(p.QrSelect->RecNo(), e.ligne + 1) << e.geste;
            EXPECT_EQ(p.DbgExercice->currentIndex().row(), e.ligne) << e.geste;
            EXPECT_EQ(Navigation(p), e.actifs) << e.geste;
        }
        p.BtnAnnuler->click();
    });
    Retour c;
    Choisir(c);
}

TEST_F(Exercices, TheChosenYearComesBackWhicheverWayItIsConfirmed)
{
    Annee(1, QDate(2023, 1, 1), QDate(2023, 12, 31), "T");
    Annee(2, QDate(2024, 1, 1), QDate(2024, 12, 31), "F");
    const struct {
        const char* facon;
        int ligne;
        std::function<void(TFrmSelExercice&, int)> confirmer;
        int id;
        QDate debut, fin;
        bool cloture;
    } cas[] = {
        {"Valider", 0, [](TFrmSelExercice& p, int) { QTest::mouseClick(p.BtnValider, Qt::LeftButton); }, 2, QDate(2024, 1, 1), QDate(2024, 12, 31),
            false},
        {"Valider", 1, [](TFrmSelExercice& p, int) { QTest::mouseClick(p.BtnValider, Qt::LeftButton); }, 1, QDate(2023, 1, 1), QDate(2023, 12, 31),
            true},
        {"Entrée", 1, [](TFrmSelExercice& p, int) { QTest::keyClick(p.DbgExercice, Qt::Key_Return); }, 1, QDate(2023, 1, 1), QDate(2023, 12, 31),
            true},
        {"double clic", 1,
            [](TFrmSelExercice& p, int ligne) {
                const QRect zone = p.DbgExercice->visualRect(p.DbgExercice->model()->index(ligne, 1));
                QTest::mouseDClick(p.DbgExercice->viewport(), Qt::LeftButton, {}, zone.center());
            },
            1, QDate(2023, 1, 1), QDate(2023, 12, 31), true},
    };
    for (const auto& e : cas) {
        SurLePicker([&](TFrmSelExercice& p) {
            if (e.ligne != 0)
                CliquerLigne(*p.DbgExercice, e.ligne);
            e.confirmer(p, e.ligne);
        });
        Retour c;
        EXPECT_TRUE(Choisir(c)) << e.facon;
        EXPECT_EQ(c.id, e.id) << e.facon;
        EXPECT_EQ(c.debut, e.debut) << e.facon;
        EXPECT_EQ(c.fin, e.fin) << e.facon;
        EXPECT_EQ(c.cloture, e.cloture) << e.facon;
        EXPECT_FALSE(PickerOuvert()) << e.facon;
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Exercices, CancellingLeavesTheCurrentYearAsItWas)
{
    Annee(1, QDate(2023, 1, 1), QDate(2023, 12, 31), "T");
    Annee(2, QDate(2024, 1, 1), QDate(2024, 12, 31), "F");
    IdExerciceCourant = 7;
    DebutExerciceCourant = QDate(2020, 1, 1);
    FinExerciceCourant = QDate(2020, 12, 31);
    ExerciceCourantCloture = false;
    const std::function<void(TFrmSelExercice&)> annulations[] = {
        [](TFrmSelExercice& p) { QTest::mouseClick(p.BtnAnnuler, Qt::LeftButton); },
        [](TFrmSelExercice& p) { QTest::keyClick(p.DbgExercice, Qt::Key_Escape); },
        [](TFrmSelExercice& p) {
            CliquerLigne(*p.DbgExercice, 1);
            QTest::keyClick(p.BtnSuiv, Qt::Key_Escape);
        },
    };
    for (const auto& annuler : annulations) {
        SurLePicker(annuler);
        EXPECT_FALSE(SelectionExercice(IdExerciceCourant, DebutExerciceCourant, FinExerciceCourant, ExerciceCourantCloture));
        EXPECT_EQ(IdExerciceCourant, 7);
        EXPECT_EQ(DebutExerciceCourant, QDate(2020, 1, 1));
        EXPECT_EQ(FinExerciceCourant, QDate(2020, 12, 31));
        EXPECT_FALSE(ExerciceCourantCloture);
        EXPECT_FALSE(PickerOuvert());
    }
    IdExerciceCourant = 0;
    DebutExerciceCourant = FinExerciceCourant = QDate();
}

TEST_F(Exercices, AnEmptyListStillValidatesWithNoYear)
{
    std::array<bool, 4> navigation{true, true, true, true};
    SurLePicker([&](TFrmSelExercice& p) {
        navigation = Navigation(p);
        QTest::mouseClick(p.BtnValider, Qt::LeftButton);
    });
    Retour c;
    EXPECT_TRUE(Choisir(c));
    EXPECT_EQ(navigation, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(c.id, 0);
    EXPECT_TRUE(c.debut.isNull());
    EXPECT_TRUE(c.fin.isNull());
    EXPECT_FALSE(c.cloture);
}

TEST_F(Exercices, ButtonsChangeColourUnderTheMouse)
{
    const auto face = [](QPushButton* b, int x) {
        const QImage image = b->grab().toImage();
        return image.pixelColor(x, image.height() / 2);
    };
    const auto survoler = [](QPushButton* b, bool entre) {
        if (entre) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(b, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(b, &e);
        }
    };
    std::vector<QColor> vues;
    SurLePicker([&](TFrmSelExercice& p) {
        for (const auto& [bouton, x] : {std::pair{p.BtnValider, 8}, std::pair{p.BtnAnnuler, 0}}) {
            vues.push_back(face(bouton, x));
            survoler(bouton, true);
            vues.push_back(face(bouton, x));
            survoler(bouton, false);
            vues.push_back(face(bouton, x));
        }
        p.BtnAnnuler->click();
    });
    Retour c;
    Choisir(c);
    EXPECT_EQ(vues,
        (std::vector<QColor>{
            QColor(232, 76, 20), QColor(232, 16, 0), QColor(232, 76, 20), QColor(224, 224, 224), QColor(166, 166, 166), QColor(224, 224, 224)}));
}
