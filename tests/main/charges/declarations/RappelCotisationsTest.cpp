// The start-up reminder of a monthly period falling due within ten days: when the main window's
// opening of the fiscal year asks, and what each answer records.
#include "DeclarationsFixture.h"
#include "FMessageRgltCharges.h"
#include "FSelCharges.h"
#include "MSelCharges.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

using namespace donnees;

namespace {

// Calls the start-up reminder directly, under a clock chosen by each fixture, and reads back what
// RGLT_CHARGES holds afterwards. The parameterised test settles on which days the box appears and
// which period it names. The Rappel tests then take each way out of the box: nothing to declare,
// later, or payment done, which goes on to the payment window. repondre() must have its handlers
// in place before the reminder runs, because the box holds the call until it is answered.
struct CasRappel {
    const char* Nom;
    QDateTime Horloge;
    const char* Periodicite;
    // The period the box names, empty when no box shows.
    const char* Periode;
};

class QuandRappeler : public DeclarationsFixture, public ::testing::WithParamInterface<CasRappel> {
protected:
    QuandRappeler()
    {
        Horloge = GetParam().Horloge;
        Periodicite = GetParam().Periodicite;
    }
};

// The text of the box, plain.
QString TexteBoite(QWidget* Boite)
{
    // The label holds rich text, whose tags could fall inside the phrase looked for; the document
    // strips them.
    QTextDocument document;
    document.setHtml(Control<QLabel>(Boite, QStringLiteral("LblMessage"))->text());
    return document.toPlainText();
}

TEST_P(QuandRappeler, TheBoxShowsOnlyWithinTenDaysOfTheDeadline)
{
    QString texte;
    const bool attendu = *GetParam().Periode != 0;
    // A handler is registered only when a box is due; otherwise texte stays empty.
    if (attendu)
        OnNextModal(QStringLiteral("FrmMessageRgltCharges"), [&texte](QWidget* Boite) {
            texte = TexteBoite(Boite);
            ClickButton(Boite, QStringLiteral("BtnMeRappeler"));
        });
    RappelDeclarationCotisations(nullptr);
    // contains() is true for an empty needle, so the isEmpty() check is what makes the left side
    // false when no box came up.
    EXPECT_EQ(!texte.isEmpty() && texte.contains(QString::fromUtf8(GetParam().Periode)), attendu) << texte.toStdString();
    // Showing the box and putting it off records nothing.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RGLT_CHARGES")).toInt(), 0);
}

// April is due on 31/05: 21 May is ten days before and asks, while 20 May is eleven days before
// and does not, even at 23:00, so days count and not hours. January is due on 28/02, eight days
// after 20 February. A quarterly period gets no box two days before its due date of 30/04.
INSTANTIATE_TEST_SUITE_P(Declarations, QuandRappeler,
    ::testing::Values(CasRappel{"Le21A10h", QDateTime(QDate(2026, 5, 21), QTime(10, 0)), "M", "(période du 01/04/2026 au 30/04/2026)"},
        CasRappel{"Le20A23h", QDateTime(QDate(2026, 5, 20), QTime(23, 0)), "M", ""},
        CasRappel{"AvantLaPremiereEcheance", QDateTime(QDate(2026, 2, 20), QTime(23, 0)), "M", "(période du 01/01/2026 au 31/01/2026)"},
        CasRappel{"Trimestrielle", QDateTime(QDate(2026, 4, 28), QTime(10, 0)), "T", ""}),
    [](const auto& info) { return std::string(info.param.Nom); });

class Rappel : public DeclarationsFixture {
protected:
    // The first day on which April, due on 31/05, is reminded.
    Rappel() { Horloge = QDateTime(QDate(2026, 5, 21), QTime(10, 0)); }
    void lignesDeDepart() override
    {
        DeclarationsFixture::lignesDeDepart();
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', '5121000000', 'BQ', 'T')"));
    }
    // Suite handles the payment window and is given only with the button that opens it; its
    // handler is registered from inside the box, just before the click.
    void repondre(const char* Bouton, const ModalAction& Suite = {})
    {
        OnNextModal(QStringLiteral("FrmMessageRgltCharges"), [Bouton, Suite](QWidget* Boite) {
            if (Suite)
                OnNextModal(QStringLiteral("FrmPaiementMensuel"), Suite);
            ClickButton(Boite, QLatin1String(Bouton));
        });
        RappelDeclarationCotisations(nullptr);
    }
    QString declarations()
    {
        // The last column is the ID of the contributions expense. COALESCE turns its absence into
        // 0, since a NULL there would drop the whole row from the list.
        return valeur(
            QStringLiteral("SELECT LIST(CAST(PERIODE_DU AS DATE) || ' ' || CAST(PERIODE_AU AS DATE) || ' ' || CAST(DATE_RGLT AS DATE) || ' ' "
                           "|| CAST(MNT_CHARGES AS NUMERIC(18, 2)) || ' ' || COALESCE(ID_AC_CHRG, 0), '; ') FROM RGLT_CHARGES"))
            .toString();
    }
};

TEST_F(Rappel, NothingToDeclareRecordsTheMonthWithoutExpense)
{
    repondre("BtnPasDeCharges");
    // The payment date recorded is the day of the answer, 21/05, not the due date of 31/05.
    EXPECT_EQ(declarations().toStdString(), "2026-04-01 2026-04-30 2026-05-21 0.00 0");
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 0);
    // The list then reads the month declared, nothing paid; and the reminder is not asked again.
    QString etat;
    OnNextModal(QStringLiteral("FrmSelCharges"), [&etat](QWidget* Liste) {
        TClientDataSet& periodes = MdSelCharges->CdsPeriode;
        EXPECT_TRUE(periodes.Locate(QStringLiteral("PERIODE_DU"), QDate(2026, 4, 1)));
        etat = Champ(periodes, "DECLAREE").AsString() + QLatin1Char('/') + Champ(periodes, "CHARGES_SOC_RGLT").AsString() + QLatin1Char('/')
            + Control<QPushButton>(Liste, QStringLiteral("BtnDeclarer"))->text();
        ClickButton(Liste, QStringLiteral("BtnFermer"));
    });
    TFrmSelCharges* fiche = nullptr;
    CreerFicheSelect(fiche);
    EXPECT_EQ(etat, QStringLiteral("T/0/Modifier"));
    // Same clock and no handler this time: the April row now recorded is what keeps the box away.
    RappelDeclarationCotisations(nullptr);
}

// Leaving by the Escape key amounts to putting it off: the month stays undeclared.
TEST_F(Rappel, EscapeRemindsLater)
{
    OnNextModal(QStringLiteral("FrmMessageRgltCharges"), [](QWidget* Boite) { PressKey(Boite, Qt::Key_Escape); });
    RappelDeclarationCotisations(nullptr);
    EXPECT_TRUE(declarations().isEmpty());
}

// The payment window presets what the list shows due and records it on the default account.
TEST_F(Rappel, PaymentDoneOpensThePaymentWindowWithTheAmountsDue)
{
    recette(QDate(2026, 4, 10), 1000);
    QString du;
    repondre("BtnRgltEff", [&du](QWidget* Fenetre) {
        // The amount due, then the two presets: 1000 gives 256 of contributions and 2 of training,
        // and the contributions field starts at the full amount due.
        du = Control<QLabel>(Fenetre, QStringLiteral("LblMntChrgs"))->text() + QLatin1Char('/')
            + Control<QLineEdit>(Fenetre, QStringLiteral("EdMntChrg"))->text() + QLatin1Char('/')
            + Control<QLineEdit>(Fenetre, QStringLiteral("EdMntCfp"))->text();
        ClickButton(Fenetre, QStringLiteral("BtnNouveau"));
    });
    EXPECT_EQ(du, QStringLiteral("256,00/256,00/2,00"));
    // The ID is read back from ACHAT to check that the declaration points to the very expense it
    // created.
    const int achat = valeur(QStringLiteral("SELECT ID FROM ACHAT WHERE AC_TYPE_DEP = 'CHRGES SOC'")).toInt();
    EXPECT_EQ(declarations(), QStringLiteral("2026-04-01 2026-04-30 2026-05-21 256.00 %1").arg(achat));
    EXPECT_EQ(valeur(QStringLiteral("SELECT RBA_NOM FROM ACHAT WHERE ID = :ID"), {{QStringLiteral("ID"), achat}}).toString(), QStringLiteral("BQ1"));
}

// The answer "payment done" records nothing by itself; only confirming in the payment window does.
TEST_F(Rappel, ClosingThePaymentWindowLeavesTheMonthUndeclared)
{
    repondre("BtnRgltEff", [](QWidget* Fenetre) { ClickButton(Fenetre, QStringLiteral("BtnFermer")); });
    EXPECT_TRUE(declarations().isEmpty());
}

} // namespace
