// The recapitulative report's window: it opens on the current quarter's report, runs again on
// "Exécuter le rapport", and a click on an amount lists what lies behind it.
#include "ClientDataSet.h"
#include "FRapportRecapTVA.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "RapportRecapFixture.h"
#include "SaisieDate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace {

// Drives the report window from its opening to the lists behind its amounts. Sales, purchases and
// receipts are stored before the window is opened, because opening it already runs the report.
// Afterwards the figures change only when the run button is clicked, whereas a click on an amount
// queries the books at once. That click leads either to a drill-down window, whose rows are read
// while it is open, or to a message when there is nothing to list.
struct FRapportRecap : RapportRecapFixture {
    void SetUp() override
    {
        RapportRecapFixture::SetUp();
        md.reset();
    }
    void TearDown() override
    {
        // The window goes before the base teardown takes away what it works on. A test that never
        // opened one deletes a null pointer, which does nothing.
        delete fenetre;
        RapportRecapFixture::TearDown();
    }
    void ouvrir()
    {
        fenetre = new TFrmRapportRecapTVA;
        fenetre->show();
    }
    QString montant(const char* Controle) const { return Control<QLabel>(fenetre, QString::fromLatin1(Controle))->text(); }
    void cliquer(const char* Controle) { QTest::mouseClick(Control<QLabel>(fenetre, QString::fromLatin1(Controle)), Qt::LeftButton); }

    // What the drill-down window shows: its name, its result and its rows' credit less debit.
    struct TVu {
        QString Nom;
        QString Solde;
        QStringList Pieces;
        double Somme = 0;
    };
    // Clicks an amount and returns what its drill-down window showed. The step is registered
    // before the click, and the check after it fails the test if no window came up, instead of
    // returning an empty result unnoticed.
    TVu detail(const char* Controle)
    {
        TVu vu;
        OnNextModal([&](QWidget* detail) {
            vu.Nom = detail->objectName();
            vu.Solde = Control<QLabel>(detail, QStringLiteral("LblSolde"))->text();
            // The rows are read from the report's data set rather than from the grid, and before
            // the close button is clicked. The sum is credit less debit, so a list of deductible
            // tax adds up to a negative figure.
            TClientDataSet& lignes = MdRapportRecapTVA->CdsDetailRubrique;
            for (lignes.First(); !lignes.Eof(); lignes.Next()) {
                vu.Pieces << lignes.FieldByName(QStringLiteral("DF_NUM")).AsString();
                vu.Somme
                    += lignes.FieldByName(QStringLiteral("MONTANT_CREDIT")).AsFloat() - lignes.FieldByName(QStringLiteral("MONTANT_DEBIT")).AsFloat();
            }
            ClickButton(detail, QStringLiteral("BtnFermer"));
        });
        cliquer(Controle);
        ExpectModalStepsDone();
        return vu;
    }

    // Null until ouvrir is called, then owned by the fixture and deleted in TearDown.
    TFrmRapportRecapTVA* fenetre = nullptr;
};

// A sale of 1000 at 20 % gives a base of 1 000,00 and a tax of 200,00, while a box with no amount
// shows a dash rather than 0,00.
TEST_F(FRapportRecap, OpensOnTheCurrentQuartersReport)
{
    vente("FA1", "03", 1000, 0.2);
    ouvrir();
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Rapport récapitulatif TVA"));
    EXPECT_EQ(Control<QComboBox>(fenetre, QStringLiteral("EdPeriodeTVA"))->currentText(), QStringLiteral("Trimestre courant"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdAcDate"))->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("DBPlannerDatePicker1"))->text(), QStringLiteral("31/03/2025"));
    EXPECT_EQ(montant("SDBText15"), QStringLiteral("200,00"));
    EXPECT_EQ(montant("SDBText14"), QStringLiteral("1 000,00"));
    EXPECT_EQ(montant("SDBText1"), QStringLiteral("-"));
    EXPECT_EQ(fenetre->Montants.size(), 43);
}

// Widens the period by a month to bring in a second sale, whose tax of 500 x 0.2 = 100 raises the
// 200 to 300.
TEST_F(FRapportRecap, RunsAgainOnTheDatesTyped)
{
    vente("FA1", "03", 1000, 0.2);
    vente("FA2", "03", 500, 0.2, QDate(2025, 4, 20));
    // Moves the booked date of the second sale to 15 April, outside the quarter shown on opening
    // and inside the period typed afterwards.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET DATE_PIECE = '2025-04-15' WHERE DF_NUM = 'FA2'"));
    ouvrir();
    TypeText(fenetre, QStringLiteral("DBPlannerDatePicker1"), QStringLiteral("30/04/2025"));
    // The figures stay those of the last run until it runs again.
    EXPECT_EQ(montant("SDBText15"), QStringLiteral("200,00"));
    ClickButton(fenetre, QStringLiteral("BtnNouveau"));
    EXPECT_EQ(montant("SDBText15"), QStringLiteral("300,00"));
}

// Choosing a preset only fills in the two dates. The sale lies in the quarter but not in January,
// so its 200,00 stays until the next run and then gives way to a dash.
TEST_F(FRapportRecap, APresetChosenSetsBothDatesForTheNextRun)
{
    vente("FA1", "03", 1000, 0.2);
    ouvrir();
    ChooseText(Control<QComboBox>(fenetre, QStringLiteral("EdPeriodeTVA")), QStringLiteral("Mois dernier"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdAcDate"))->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("DBPlannerDatePicker1"))->text(), QStringLiteral("31/01/2025"));
    EXPECT_EQ(montant("SDBText15"), QStringLiteral("200,00"));
    ClickButton(fenetre, QStringLiteral("BtnNouveau"));
    EXPECT_EQ(montant("SDBText15"), QStringLiteral("-"));
}

// Goes through the amounts that answer with a message instead of a window.
TEST_F(FRapportRecap, LinesTheReportComputesNothingForSaySo)
{
    ouvrir();
    // The text depends on the box and on the VAT basis: SDBText13 answers with a slightly
    // different wording under D and under E, and the comparison is exact.
    const struct {
        const char* Gestion;
        const char* Controle;
        QString Message;
    } cas[] = {
        {"D", "SDBText1", QStringLiteral("Aucune donnée pour cette rubrique")},
        {"D", "SDBText40", QStringLiteral("Aucune donnée pour cette rubrique")},
        {"D", "SDBText13", QStringLiteral("Aucune données pour cette rubrique")},
        // A box with a query and no line.
        {"D", "SDBText30", QStringLiteral("Aucune donnée pour cette rubrique")},
        {"E", "SDBText13", QStringLiteral("Aucune donnée pour cette rubrique")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Controle);
        // The basis changes while the same window stays open, so the click has to go by the basis
        // in force at that moment.
        base(c.Gestion);
        // Clears the messages of the previous case, so that exactly one is expected for each
        // click.
        messages.clear();
        cliquer(c.Controle);
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{c.Message});
    }
}

// The report shows deductible tax as a positive 500,00, but the drill-down counts credit less
// debit, and a deductible amount is a debit: the same figure comes out as -500 there.
TEST_F(FRapportRecap, LineTwentyOpensTheTaxWindowWithTheAmountCreditLessDebit)
{
    deductible(500);
    ouvrir();
    EXPECT_EQ(montant("SDBText30"), QStringLiteral("500,00"));
    const TVu vu = detail("SDBText30");
    EXPECT_EQ(vu.Nom, QStringLiteral("FrmDetailDeclaTVA_TVA"));
    EXPECT_DOUBLE_EQ(vu.Somme, -500);
    EXPECT_EQ(vu.Solde, QStringLiteral("- 500,00"));
}

// The box adds the bases of both kinds, 1000 of sales and 200 of purchases, which makes 1 200,00.
TEST_F(FRapportRecap, LineEightListsTheSalesThenTheReverseChargePurchasesWithTheirBases)
{
    vente("FA1", "03", 1000, 0.2);
    LigneTVA autoliquidee;
    autoliquidee.Compte = QStringLiteral("4452700000");
    autoliquidee.Code = QStringLiteral("43");
    autoliquidee.Credit = 40;
    autoliquidee.Base = 200;
    autoliquidee.Achat = 1;
    // Dated at the start of the quarter, yet expected after the sale: the list puts sales before
    // purchases.
    autoliquidee.Date = QDate(2025, 1, 5);
    autoliquidee.Piece = QStringLiteral("ACH1");
    ligneTVA(autoliquidee);
    ouvrir();
    EXPECT_EQ(montant("SDBText14"), QStringLiteral("1 200,00"));
    const TVu vu = detail("SDBText14");
    EXPECT_EQ(vu.Nom, QStringLiteral("FrmDetailDeclaTVA_Base"));
    EXPECT_EQ(vu.Pieces, (QStringList{QStringLiteral("FA1"), QStringLiteral("ACH1")}));
    EXPECT_EQ(vu.Solde, QStringLiteral("1 200,00"));
}

// The rows must explain the box: 600 received, less 120 for the credit note, less 30 for the
// untaxed sale, plus 200 for the deposit, makes 650.
TEST_F(FRapportRecap, OnReceiptsTheRowsOfBoxOneAddUpToTheBox)
{
    // The basis is switched to receipts before the window opens, as opening it computes the
    // figures. The invoice of 1000 then counts only through what was received on it.
    base("E");
    vente("FA1", "03", 1000, 0.2);
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 600, 120);
    recette(QStringLiteral("FA1"), QStringLiteral("AV"), QDate(2025, 2, 12), -120, -24);
    // Not listed: a receipt of another kind.
    recette(QStringLiteral("FA1"), QStringLiteral("AC"), QDate(2025, 2, 11), 50, 10);
    // An untaxed sale of the invoice due in the period takes its amount off.
    vente("FA1", "00", 30, 0);
    // A deposit received in the period whose invoice has no receipt in it.
    acompte("AC2", "FA9", 240, 40, 0);
    recette(QStringLiteral("AC2"), QStringLiteral("AC"), QDate(2025, 3, 1), 200, 40);
    ouvrir();
    EXPECT_EQ(montant("EdCase01"), QStringLiteral("650,00"));
    const TVu vu = detail("EdCase01");
    EXPECT_EQ(vu.Nom, QStringLiteral("FrmDetailDeclaTVA_01E"));
    // FA1 comes three times, for its receipt, its credit note and its untaxed sale. The receipt of
    // 50 of the other kind would be a fourth row and would bring the total to 700.
    EXPECT_EQ(vu.Pieces, (QStringList{QStringLiteral("FA1"), QStringLiteral("FA1"), QStringLiteral("FA1"), QStringLiteral("AC2")}));
    EXPECT_DOUBLE_EQ(vu.Somme, 650);
    EXPECT_EQ(vu.Solde, QStringLiteral("650,00"));
}

// The box mixes two sources, 300 received on a deposit and 80 from an untaxed sale, 380 in all.
// The receipt is expected first, then the line.
TEST_F(FRapportRecap, OnReceiptsTheRowsOfBoxFiveAreItsReceiptsThenItsLines)
{
    base("E");
    acompte("AC1", "FA9", 0, 0, 300);
    recette(QStringLiteral("AC1"), QStringLiteral("AC"), QDate(2025, 3, 1), 300, 0);
    vente("FA5", "00", 80, 0);
    ouvrir();
    EXPECT_EQ(montant("SDBText8"), QStringLiteral("380,00"));
    const TVu vu = detail("SDBText8");
    EXPECT_EQ(vu.Nom, QStringLiteral("FrmDetailDeclaTVA"));
    EXPECT_EQ(vu.Pieces, (QStringList{QStringLiteral("AC1"), QStringLiteral("FA5")}));
    EXPECT_DOUBLE_EQ(vu.Somme, 380);
}

// The drill-down reads the dates in the edit fields, not those of the last run. With the start
// moved to 1 March the purchase falls outside and nothing is listed, although the figure on screen
// is still the 500,00 computed from 1 January.
TEST_F(FRapportRecap, ADrillDownTakesTheDatesOnScreen)
{
    deductible(500);
    ouvrir();
    TypeText(fenetre, QStringLiteral("EdAcDate"), QStringLiteral("01/03/2025"));
    messages.clear();
    cliquer("SDBText30");
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune donnée pour cette rubrique")});
    EXPECT_EQ(montant("SDBText30"), QStringLiteral("500,00"));
}

} // namespace
