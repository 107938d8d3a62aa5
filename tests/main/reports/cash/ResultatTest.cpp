// Receipts versus expenses on the screen, from its period window: the rows of each side and
// their totals, the contributions declared for periods inside the chosen one, the credit notes
// taken off the receipts of their invoice once.
#include "CaisseFixture.h"
#include "FSelectionRes.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

using donnees::S;

namespace {

// What the screen showed: its rows "poste|montant", its totals; nothing when it did not open.
struct TEcranResultat {
    // Becomes true only inside the step of FrmResultat. It tells a screen that opened with empty
    // grids from one that did not open, as the lists are empty in both cases.
    bool Ouvert = false;
    QStringList Depenses, Recettes;
    QString TotalDepenses, TotalRecettes;
};

// Reads the first two columns from the grid's model, so rows scrolled out of view count too. The
// screen must still be open when this is called.
QStringList RangeesGrille(QWidget* Ecran, const char* Nom)
{
    QStringList rangees;
    const QAbstractItemModel* m = Control<QTableView>(Ecran, QString::fromLatin1(Nom))->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rangees << m->index(r, 0).data().toString().trimmed() + QLatin1Char('|') + m->index(r, 1).data().toString().trimmed();
    return rangees;
}

struct ResultatEcran : CaisseFixture {
    // Fills in the period, opens the result and copies what it shows. Callers run
    // ExpectModalStepsDone themselves: a step that never ran shows up there and not here.
    TEcranResultat afficher(const QDate& Du, const QDate& Au)
    {
        TEcranResultat e;
        OnNextModal(S("FrmSelectionRes"), [&](QWidget* w) {
            // Each date is typed and its field left, as a user would do, before BtnOui reads the
            // period.
            TypeText(Control<QWidget>(w, S("EdDateDebut")), Du.toString(S("dd/MM/yyyy")), AfterTyping::Leave);
            TypeText(Control<QWidget>(w, S("EdDateFin")), Au.toString(S("dd/MM/yyyy")), AfterTyping::Leave);
            OnNextModal(S("FrmResultat"), [&](QWidget* r) {
                e.Ouvert = true;
                // Texts are copied into e while the window exists; nothing of its widgets is kept
                // after BtnFermer.
                e.Depenses = RangeesGrille(r, "GridDepenses");
                e.Recettes = RangeesGrille(r, "GridRecettes");
                e.TotalDepenses = Control<QLabel>(r, S("LblTotalDep"))->text();
                e.TotalRecettes = Control<QLabel>(r, S("LblTotalRec"))->text();
                ClickButton(r, S("BtnFermer"));
            });
            ClickButton(w, S("BtnOui"));
        });
        AfficherSelectionRes(nullptr);
        return e;
    }
};

TEST_F(ResultatEcran, AnOpeningTurnoverAloneOpensTheScreenWithItsRow)
{
    // The second amount is the opening turnover, the third the opening expenses. The zero must add
    // no row on the expenses side, only a total of 0,00.
    initial(3, 1000, 0);
    const TEcranResultat e = afficher(Debut, Fin);
    ExpectModalStepsDone();
    ASSERT_TRUE(e.Ouvert);
    EXPECT_EQ(e.Recettes, QStringList{S("C.A. initial|1 000,00")});
    EXPECT_TRUE(e.Depenses.isEmpty());
    EXPECT_EQ(e.TotalRecettes, S("1 000,00"));
    EXPECT_EQ(e.TotalDepenses, S("0,00"));
}

TEST_F(ResultatEcran, OpeningExpensesAloneShowNothing)
{
    initial(3, 0, 250);
    // No step is queued for FrmResultat because the screen must not open: the information message
    // replaces it. Opening expenses do get a row once the period has something else to show, as
    // the 40 of the next test.
    OnNextModal(S("FrmSelectionRes"), [&](QWidget* w) { ClickButton(w, S("BtnOui")); });
    AfficherSelectionRes(nullptr);
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune résultat pour la période définie")});
}

TEST_F(ResultatEcran, OtherGainsAreListedButNotTotalledAndTheOpeningExpensesAddUp)
{
    recette({.Date = QDate(2026, 2, 3), .Montant = 200});
    // Received on the period's last day, in the afternoon.
    recette({.Date = QDate(2026, 12, 31), .Montant = 120, .Type = S("GAINSDIV")});
    // Opening expenses have a row of their own and enter the total: 60 + 40 = 100.
    initial(3, 0, 40);
    depense({.Date = QDate(2026, 2, 5), .Montant = 60});
    const TEcranResultat e = afficher(Debut, Fin);
    ExpectModalStepsDone();
    EXPECT_EQ(e.Recettes, (QStringList{S("GAINSDIV - Gains divers|120,00"), S("RECETTE - Recette|200,00")}));
    // The 120 of GAINSDIV has its row above but stays out of the total, which would otherwise be
    // 320,00.
    EXPECT_EQ(e.TotalRecettes, S("200,00"));
    EXPECT_EQ(e.Depenses, (QStringList{S("DEBOURS - Débours|60,00"), S("Montant Dépenses initiales|40,00")}));
    EXPECT_EQ(e.TotalDepenses, S("100,00"));
}

TEST_F(ResultatEcran, ADeclarationCountsWhenItsWholePeriodLiesInside)
{
    // Declared for the first quarter, paid in April: its expenses of the book are not listed.
    declarer(QDate(2026, 1, 1), QDate(2026, 3, 31), QDate(2026, 4, 15), 300, 20, 10);
    // Gives the third case something to show: without it, no row would be left in that period and
    // the screen might not open.
    recette({.Date = QDate(2026, 4, 20), .Montant = 500});
    // The period declared decides, not the payment date. The first quarter counts from 1 January
    // to 31 March although it was paid in April, and is left out from 1 February although that
    // payment falls inside.
    struct Cas {
        QDate du, au;
        QStringList depenses;
    } const cas[] = {
        {QDate(2026, 1, 1), QDate(2026, 3, 31), {S("CHRGES SOC|300,00"), S("CONT FORM|20,00"), S("FRAIS CHAM|10,00")}},
        {QDate(2026, 1, 1), QDate(2026, 12, 31), {S("CHRGES SOC|300,00"), S("CONT FORM|20,00"), S("FRAIS CHAM|10,00")}},
        {QDate(2026, 2, 1), QDate(2026, 12, 31), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.du.toString().toStdString());
        const TEcranResultat e = afficher(c.du, c.au);
        ExpectModalStepsDone();
        // Over the whole year, both the declaration and its expenses of April are in range. Each
        // amount must still appear once, 300,00 and not 600,00.
        EXPECT_EQ(e.Depenses, c.depenses);
    }
    // The contributions of the book land in ACHAT too, under their own types.
    EXPECT_EQ(valeur(S("Select Count(*) From ACHAT Where AC_TYPE_DEP In ('CHRGES SOC', 'CONT FORM', 'TAXE_FC')")).toInt(), 3);
}

TEST_F(ResultatEcran, AContributionExpenseOfTheBookIsNotListed)
{
    // An expense of a contribution type entered in the book with no declaration behind it:
    // contributions are listed from the declarations, so these 80 must appear nowhere.
    depense({.Date = QDate(2026, 2, 5), .Montant = 80, .Type = S("CHRGES SOC")});
    // The receipt is there so that the screen opens and its empty expenses side can be read.
    recette({.Date = QDate(2026, 2, 3), .Montant = 200});
    const TEcranResultat e = afficher(Debut, Fin);
    ExpectModalStepsDone();
    EXPECT_TRUE(e.Depenses.isEmpty()) << e.Depenses.join(S(", ")).toStdString();
    EXPECT_EQ(e.TotalDepenses, S("0,00"));
}

TEST_F(ResultatEcran, ACreditNoteIsTakenOffItsInvoiceOnceWhateverItsReceipts)
{
    // The two receipts tell the right sum from a deduction made per receipt: 600 + 400 - 100 =
    // 900, where taking the note off each receipt would give 800.
    struct Cas {
        const char* nom;
        std::vector<double> recettes;
        const char* attendu;
    } const cas[] = {{"one receipt", {600}, "500,00"}, {"two receipts", {600, 400}, "900,00"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case uses the same invoice, so the receipts and the credit note of the previous
        // one must go first.
        sql(S("DELETE FROM RECETTE"));
        sql(S("DELETE FROM ACHAT"));
        for (double montant : c.recettes)
            recette({.Date = QDate(2026, 3, 2), .Montant = montant, .Document = S("FA-7")});
        // The note is stored as an expense of type AVOIR and tied to the receipts by its document,
        // FA-7. It lowers the receipts and must leave the expenses side empty.
        depense({.Date = QDate(2026, 3, 9), .Montant = 100, .Type = S("AVOIR"), .Document = S("FA-7")});
        const TEcranResultat e = afficher(Debut, Fin);
        ExpectModalStepsDone();
        EXPECT_EQ(e.Recettes, QStringList{S("RECETTE - Recette|") + S(c.attendu)});
        EXPECT_EQ(e.TotalRecettes, S(c.attendu));
        EXPECT_TRUE(e.Depenses.isEmpty());
    }
}

} // namespace
