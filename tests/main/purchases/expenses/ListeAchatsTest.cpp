// The expenses list: what it lists and sums over a period with its filters and opening expenses,
// the print's supplier selection, the row actions on expenses and on receipt rows, the refusals of a
// deletion, the reconciliation and a cancelled copy, on a real database.
#include "AchatsFixture.h"

#include "FAchat.h"
#include "FAjoutModAchat2.h"
#include "FSelection.h"
#include "Globales.h"
#include "Livres.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "FenetresDocuments.h"
#include "UClassesParam.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Adds the list window to the book fixture. Rows are inserted straight into the tables, then
// ouvrir() loads them, so whatever a test needs in the first display must be inserted before that
// call.
struct ListeAchats : AchatsFixture {
    std::unique_ptr<TFrmAchat> liste;

    void SetUp() override
    {
        AchatsFixture::SetUp();
        // Deletions run without a question by default; the test of the confirmation turns the
        // setting back on.
        ParamGeneraux->SetOpeConfSupp(false);
        // The three names separate the two searches on "dup": ETS DUPONT contains it, Dupuis
        // begins with it, and Martin does neither.
        for (const auto& [code, nom] : {std::pair{"F1", "ETS DUPONT"}, {"F2", "Dupuis"}, {"F3", "Martin"}})
            inserer(QStringLiteral("FOURNISSEUR"),
                {{QStringLiteral("FOU_CODE"), QString::fromLatin1(code)}, {QStringLiteral("FOU_RAISOC"), QString::fromLatin1(nom)}});
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Client Dupont")}});
    }
    void TearDown() override
    {
        // The window is destroyed while the database and the data module of the base fixture still
        // exist.
        liste.reset();
        AchatsFixture::TearDown();
    }

    // The defaults describe an ordinary expense of March, 100 plus 20 of VAT, so a test names only
    // what matters to it, and {1} is enough for an expense numbered 1.
    struct Achat {
        int id;
        const char* fournisseur = "F1";
        QDate date = QDate(2025, 3, 12);
        double ht = 100;
        double tva = 20;
        const char* type = "FOURN";
        QString dfNum = QString();
    };
    // Writes the header row alone, without going through the data module: no detail line, no
    // accounting entry and no check. A test that needs those uses nouvelle(), ligne() and
    // enregistrer() instead. The amount paid is the sum of the two others, 120 by default.
    void achat(const Achat& a)
    {
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ID"), a.id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), a.date.startOfDay()}, {QStringLiteral("AC_DATE_OPE"), a.date.startOfDay()},
                {QStringLiteral("AC_TYPE_DEP"), QString::fromLatin1(a.type)}, {QStringLiteral("AC_REF"), QStringLiteral("REF-%1").arg(a.id)},
                {QStringLiteral("AC_NATURE"), QStringLiteral("Papier")}, {QStringLiteral("AC_FOU_CODE"), QString::fromLatin1(a.fournisseur)},
                {QStringLiteral("AC_MONTANT"), a.ht + a.tva}, {QStringLiteral("AC_MONTANT_HT"), a.ht}, {QStringLiteral("AC_MONTANT_TVA"), a.tva},
                {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("AC_POINTE"), QStringLiteral("F")}, {QStringLiteral("DF_NUM"), a.dfNum},
                {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Ma Société")}});
    }
    // A supplier's refund of 30 recorded as a receipt of the expense type.
    void recette()
    {
        // The number 1 is also that of the expense most tests insert, so a row's number alone does
        // not tell a receipt from an expense. The date of 1 April puts the receipt ahead of the
        // March expenses, as the list runs from newest to oldest.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("SA")}, {QStringLiteral("RC_MONTANT"), 30.0}, {QStringLiteral("RC_MONTANT_HT"), 25.0},
                {QStringLiteral("RC_MONTANT_TVA"), 5.0}, {QStringLiteral("RC_DATE"), QDate(2025, 4, 1).startOfDay()},
                {QStringLiteral("RC_TYP_REC"), QStringLiteral("FOURN")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("C1")},
                {QStringLiteral("RC_REF"), QStringLiteral("RETOUR")}, {QStringLiteral("RC_NATURE"), QStringLiteral("Retour")},
                {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Ma Société")}});
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmAchat>(nullptr, QDate(2025, 1, 1), QDate(2025, 12, 31));
        // The window has to be shown: isVisible() is false for each child of a hidden window, and
        // the checks on the opening line would then prove nothing.
        liste->show();
    }
    // In the order excluding VAT, VAT, including VAT, as displayed, with a decimal comma.
    QStringList totaux() { return {liste->LblMontantHT->text(), liste->LblMontantTVA->text(), liste->LblMontantTTC->text()}; }
    // Selects a row by its number, then refreshes the buttons for it. A failed ASSERT leaves only
    // this helper, so the calling test goes on with the row it had. With a receipt and an expense
    // of the same number, the number does not say which one is meant.
    void aller(int Id)
    {
        ASSERT_TRUE(liste->MdAchat->TblAchat.Locate(QStringLiteral("ID"), Id));
        liste->MajBoutons();
    }
    // Runs the search from the window and collects the references found. They are sorted so that
    // the expected lists do not depend on the display order, and the cursor is left at the end of
    // the list.
    QStringList references(const QString& Nom)
    {
        liste->EdRechRef->setText(Nom);
        ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
        QStringList refs;
        TSQuery& t = liste->MdAchat->TblAchat;
        for (t.First(); !t.Eof(); t.Next())
            refs << t.FieldByName(QStringLiteral("AC_REF")).AsString();
        refs.sort();
        return refs;
    }
};

// The receipt takes its 30 off the amount paid, 120 - 30 = 90, while its own 25 and 5 leave the
// totals excluding VAT and of VAT at 100 and 20. With no INIT_CA row, the opening amounts are zero
// and their line is hidden.
TEST_F(ListeAchats, AReceiptRowCountsNegativeInTheAmountPaidOnlyAndTheOpeningLineGoesWhenItIsZero)
{
    achat({1});
    recette();
    ouvrir();
    EXPECT_EQ(liste->MdAchat->TblAchat.RecordCount(), 2);
    EXPECT_EQ(totaux(), (QStringList{QStringLiteral("100,00"), QStringLiteral("20,00"), QStringLiteral("90,00")}));
    EXPECT_FALSE(liste->LblMontantInit->isVisible());
    EXPECT_FALSE(liste->LblMntInitTTC->isVisible());
}

TEST_F(ListeAchats, TheDocumentsOfAnExpenseGoToTheirWindowsWithItsYearAndNumber)
{
    // Collects in Appels the calls made to the document windows, so it has to exist before the
    // first click.
    TFenetresDocuments documents;
    // Number 3 keeps the expense apart from the receipt, which bears number 1, so that aller()
    // reaches each of them without doubt.
    achat({3});
    recette();
    ouvrir();
    aller(3);
    for (QPushButton* b : {liste->BtnNumeriser, liste->BtnAjouterDoc, liste->BtnVisuDoc}) {
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        // Each button must start from the same expense, wherever the previous click left the
        // cursor.
        aller(3);
    }
    // Viewing finds no document and ends with this message, which is why only two calls are
    // expected in Appels for three clicks.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Aucun document rattaché à cette dépense")});
    // A receipt row of the book has no documents of an expense.
    aller(1);
    ASSERT_TRUE(liste->MdAchat->LigneRecette());
    EXPECT_FALSE(liste->BtnNumeriser->isEnabled());
    const QString annee = QString::number(IdExerciceCourant);
    // Both calls carry the fiscal year and the expense number 3.
    EXPECT_EQ(documents.Appels, (QStringList{QStringLiteral("numeriser 6  %1 3 0").arg(annee), QStringLiteral("rattacher 6  %1 3 0").arg(annee)}));
}

TEST_F(ListeAchats, TheOpeningExpensesOfThePeriodAreShownAndAddedToTheTotals)
{
    achat({1});
    // Opening amounts are kept per year and entity: 50 excluding VAT and 10 of VAT, hence 60
    // including VAT.
    inserer(QStringLiteral("INIT_CA"),
        {{QStringLiteral("ANNEE"), 2025}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Ma Société")}, {QStringLiteral("DEP_02"), 50.0},
            {QStringLiteral("DEP_02_TVA"), 10.0}});
    ouvrir();
    EXPECT_TRUE(liste->LblMontantInit->isVisible());
    EXPECT_EQ((QStringList{liste->LblMntInitHT->text(), liste->LblMntInitTVA->text(), liste->LblMntInitTTC->text()}),
        (QStringList{QStringLiteral("50,00"), QStringLiteral("10,00"), QStringLiteral("60,00")}));
    // The expense adds to the opening amounts: 100 + 50, 20 + 10 and 120 + 60.
    EXPECT_EQ(totaux(), (QStringList{QStringLiteral("150,00"), QStringLiteral("30,00"), QStringLiteral("180,00")}));
    // A period without them takes the line away for good.
    liste->EdDateDebut->setText(QStringLiteral("01/03/2025"));
    // The period now starts on 1 March and no longer takes in the opening amounts, although the
    // expense of 12 March is still in it.
    ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
    EXPECT_FALSE(liste->LblMontantInit->isVisible());
    liste->EdDateDebut->setText(QStringLiteral("01/01/2025"));
    ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
    EXPECT_FALSE(liste->LblMontantInit->isVisible());
    // Back on the full year the opening amounts count again, 120 + 60 = 180, even though their own
    // line stays hidden.
    EXPECT_EQ(totaux()[2], QStringLiteral("180,00"));
}

TEST_F(ListeAchats, TheSearchFindsANameContainingTheTextAndThePrintKeepsTheNamesBeginningWithIt)
{
    achat({1, "F1"});
    achat({2, "F2"});
    achat({3, "F3"});
    // An expense of type DEBOURS for the same supplier as number 3: it shows that this type is
    // left out of the list.
    achat({4, "F3", QDate(2025, 3, 12), 10, 0, "DEBOURS"});
    ouvrir();
    // The case of the letters does not matter: "dup" finds both ETS DUPONT and Dupuis.
    EXPECT_EQ(references(QStringLiteral("dup")), (QStringList{QStringLiteral("REF-1"), QStringLiteral("REF-2")}));
    // A quote is looked for as a quote.
    EXPECT_TRUE(references(QStringLiteral("d'up")).isEmpty());
    // An empty name removes the filter: three of the four expenses come back, the DEBOURS one
    // being excluded.
    EXPECT_EQ(references(QString()).size(), 3);

    TSelectionLivre selection;
    selection.Debut = QDate(2025, 1, 1);
    selection.Fin = QDate(2025, 12, 31);
    selection.HorsDebours = true;
    // The same text as in the window, but here the name must begin with it, so ETS DUPONT drops
    // out and only Dupuis remains.
    selection.Fournisseur = QStringLiteral("dup");
    TMontantsLivre montants;
    ASSERT_TRUE(OuvrirLivreAchats(selection, montants));
    // This query belongs to a shared data module and was opened by OuvrirLivreAchats, so the test
    // closes it once it has been read.
    TQuery& registre = MdBaseFactDev->QrAchats;
    QStringList refs;
    for (registre.First(); !registre.Eof(); registre.Next())
        refs << registre.FieldByName(QStringLiteral("AC_REF")).AsString();
    EXPECT_EQ(refs, QStringList{QStringLiteral("REF-2")});
    // The total follows the selection: only the expense of Dupuis counts, 100 + 20.
    EXPECT_DOUBLE_EQ(montants.TotalTTC, 120);
    registre.Close();
}

// Each refused search must give its own message and keep the rows already displayed; a valid one
// may run past the end of the fiscal year.
TEST_F(ListeAchats, TheSearchNeedsBothBoundsInOrderAndAnyPeriodMayBeChosen)
{
    achat({1, "F1", QDate(2025, 3, 12)});
    ouvrir();
    const struct {
        const char* debut;
        const char* fin;
        const char* message;
    } refus[] = {{"", "31/12/2025", "La date de début de période est obligatoire, veuillez vérifier votre saisie"},
        {"01/01/2025", "", "La date de fin de période est obligatoire, veuillez vérifier votre saisie"},
        {"01/04/2025", "01/03/2025", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"}};
    for (const auto& r : refus) {
        // Messages accumulate, so the list is emptied for each case to be compared with its single
        // text.
        messages.clear();
        liste->EdDateDebut->setText(QString::fromLatin1(r.debut));
        liste->EdDateFin->setText(QString::fromLatin1(r.fin));
        ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(r.message)}) << r.debut << " " << r.fin;
        // A refusal comes before any reload: the expense of March is still listed.
        EXPECT_EQ(liste->MdAchat->TblAchat.RecordCount(), 1);
    }
    // The period is not tied to the fiscal year.
    liste->EdDateDebut->setText(QStringLiteral("01/04/2025"));
    // The end lies in the following year. The search is accepted and finds nothing, since the only
    // expense is of 12 March 2025, before the start.
    liste->EdDateFin->setText(QStringLiteral("30/06/2026"));
    ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
    EXPECT_TRUE(liste->MdAchat->TblAchat.IsEmpty());
    // With no current row there is nothing to delete or print, and the total falls back to zero
    // instead of keeping the previous one.
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_FALSE(liste->BtnImprimer->isEnabled());
    EXPECT_EQ(totaux()[2], QStringLiteral("0,00"));
}

// Works on the data module of the fixture, without a window. Expense 2 and the opening amounts
// belong to one entity, expense 1 and the receipt to the other, so each filter must give a
// different set of rows and totals.
TEST_F(ListeAchats, AnEntityRestrictsTheExpensesTheReceiptsAndTheOpeningAmounts)
{
    achat({1});
    achat({2});
    recette();
    // The name holds an apostrophe on purpose: it has to pass through the entity filter as plain
    // text.
    sql(QStringLiteral("UPDATE ACHAT SET ENTITE_RAISOC = :E WHERE ID = 2"), {{QStringLiteral("E"), QStringLiteral("Atelier d'Yves")}});
    inserer(QStringLiteral("INIT_CA"),
        {{QStringLiteral("ANNEE"), 2025}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier d'Yves")}, {QStringLiteral("DEP_02"), 12.0},
            {QStringLiteral("DEP_02_TVA"), 2.0}});
    TFiltresLivre filtres{QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("Atelier d'Yves"), QString(), true};
    md->ChargerAchats(filtres);
    EXPECT_EQ(md->TblAchat.RecordCount(), 1);
    EXPECT_EQ(entete("ID").AsInteger(), 2);
    // Expense 2 and the opening amounts of the entity: 120 + 12 + 2 = 134.
    EXPECT_DOUBLE_EQ(md->Totaux.TTC, 134);
    EXPECT_DOUBLE_EQ(md->Totaux.InitHT, 12);
    filtres.Entite = QStringLiteral("Ma Société");
    md->ChargerAchats(filtres);
    EXPECT_EQ(md->TblAchat.RecordCount(), 2);
    // Expense 1 less the receipt, 120 - 30 = 90. The opening row is the other entity's, so
    // AvecInit is false.
    EXPECT_DOUBLE_EQ(md->Totaux.TTC, 90);
    EXPECT_FALSE(md->Totaux.AvecInit);
}

// One expense for each outcome: number 1 is dated in the declared month of March, number 2 is
// outside it but carries a document number in DF_NUM, and number 3 has neither obstacle.
TEST_F(ListeAchats, ADeletionIsRefusedInADeclaredMonthAndOnARowMadeFromASalesDocument)
{
    declaration(QStringLiteral("Déclarée"));
    achat({1});
    achat({2, "F1", QDate(2025, 4, 2), 100, 20, "FOURN", QStringLiteral("FA-12")});
    achat({3, "F1", QDate(2025, 4, 3)});
    ouvrir();
    aller(1);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    aller(2);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    // Each refusal has its own text, in the order of the clicks, and the table still holds the
    // three rows.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Suppression de cette opération interdite, elle a été intégrée dans une déclaration de TVA, vous devez faire "
                                    "un régularisation sur votre prochaine déclaration via le passage d'une écriture comptable"),
            QStringLiteral("Suppression de cette opération interdite")}));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 3);
    aller(3);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE ID = 3")), 0);
    // The deletion also refreshes the displayed list, and DonneesModifiees tells the rest of the
    // application that data changed.
    EXPECT_EQ(liste->MdAchat->TblAchat.RecordCount(), 2);
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(ListeAchats, ADeletionAsksFirstWhenTheSettingWantsIt)
{
    // Set after SetUp, which had turned the question off.
    ParamGeneraux->SetOpeConfSupp(true);
    achat({1, "F1", QDate(2025, 4, 3)});
    ouvrir();
    // The answer is prepared before the click, because the question is asked during it. A "no"
    // must leave the row in the table.
    messages.answer(false);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
    messages.answer(true);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 0);
    // Both clicks asked: the first refusal does not silence the second question.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
}

TEST_F(ListeAchats, OnAReceiptRowTheActionsThatWriteAnExpenseAreOff)
{
    achat({1});
    recette();
    ouvrir();
    // The receipt of April comes first and the expense of March last, though both bear the number
    // 1; moving by position is what tells them apart here.
    liste->MdAchat->TblAchat.First();
    liste->MajBoutons();
    ASSERT_TRUE(liste->MdAchat->LigneRecette());
    for (QWidget* action : std::initializer_list<QWidget*>{liste->BtnModifier, liste->BtnDupliquer, liste->BtnSupprimer, liste->BtnPointe})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(liste->ActSupprimer->isEnabled());
    // Printing concerns the whole list, not the current row, so it stays available.
    EXPECT_TRUE(liste->BtnImprimer->isEnabled());
    // Even reached by its shortcut, the receipt's key never addresses the expense that bears it.
    liste->ActSupprimer->trigger();
    // The expense numbered 1 is still there: the receipt's number was not used to delete it.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
    liste->MdAchat->TblAchat.Last();
    liste->MajBoutons();
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
}

TEST_F(ListeAchats, TheReconciliationTogglesTheFlagAndIsRefusedInAClosedYear)
{
    achat({1});
    ouvrir();
    // Read back from the table after each click, to check the stored flag and not only the
    // display.
    const QString pointe = QStringLiteral("SELECT AC_POINTE FROM ACHAT WHERE ID = 1");
    ClickButton(liste.get(), QStringLiteral("BtnPointe"));
    EXPECT_EQ(valeur(pointe).toString(), QStringLiteral("T"));
    ClickButton(liste.get(), QStringLiteral("BtnPointe"));
    EXPECT_EQ(valeur(pointe).toString(), QStringLiteral("F"));

    // The year is closed while the window is open, so Charger() is needed for the buttons to take
    // the new state. TearDown puts the global back.
    ExerciceCourantCloture = true;
    liste->Charger();
    EXPECT_EQ(liste->BtnModifier->text(), QStringLiteral("Visualiser"));
    ClickButton(liste.get(), QStringLiteral("BtnPointe"));
    ClickButton(liste.get(), QStringLiteral("BtnDupliquer"));
    // One refusal for the reconciliation and one for the copy. The flag and the number of expenses
    // then show that neither wrote anything.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Opération interdite sur un exercice clôturé"), QStringLiteral("Opération interdite sur un exercice clôturé")}));
    EXPECT_EQ(valeur(pointe).toString(), QStringLiteral("F"));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
}

TEST_F(ListeAchats, ACancelledCopyLeavesTheBookUnchanged)
{
    // A true expense saved through the data module, because the copy needs detail lines, which
    // achat() does not write.
    nouvelle();
    ligne(1, 100);
    enregistrer();
    ouvrir();
    // The handler is registered before the click: the dialog is modal and holds the click until it
    // is closed. It checks that the copy is already filled in, then cancels it.
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        EXPECT_EQ(static_cast<TFrmAjoutModAchat2*>(fenetre)->EdacNature->text(), QStringLiteral("Papier"));
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnDupliquer"));
    // Neither a header nor a line was added, and the list still shows the single expense of 100 +
    // 20.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 1);
    EXPECT_EQ(liste->MdAchat->TblAchat.RecordCount(), 1);
    EXPECT_EQ(totaux()[2], QStringLiteral("120,00"));
}

} // namespace
