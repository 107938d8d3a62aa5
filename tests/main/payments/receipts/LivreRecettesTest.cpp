// The receipts book and the entry of a receipt by hand: what the book lists and sums over a
// period, its filters, its row actions, and the checks, amount rules and storing of an entry, on a
// real database.
#include "RecettesFixture.h"

#include "ChoixEntite.h"
#include "FAjoutModRec.h"
#include "FRecette.h"
#include "FSelection.h"
#include "Globales.h"
#include "Grille.h"
#include "LectureListe.h"
#include "MBaseFactDev.h"
#include "MRecette.h"
#include "ModalDriver.h"
#include "FenetresDocuments.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The company's name, set in SetUp and carried by default by the receipts and refunds below, so
// that they belong to the company and not to another entity.
const QString societe = QStringLiteral("Ma Société");

// Drives the receipts book in two ways: through its window, opened by ouvrir() once the rows are
// written, or through a TMdRecette of the test's own when only the lists, amounts or checks
// matter.
struct LivreRecettes : RecettesFixture {
    // Null until ouvrir(), and in the tests that use the module alone.
    std::unique_ptr<TFrmRecette> livre;

    void SetUp() override
    {
        RecettesFixture::SetUp();
        Entreprise->SetEntRaisoc(societe);
        Entreprise->SetBanqueDefaut(QStringLiteral("BANQUE"));
        // The one type added here; the creation test expects it to be the only choice offered.
        inserer(QStringLiteral("TYPE_RECETTE"),
            {{QStringLiteral("CODE_TYP_REC"), QStringLiteral("LOC")}, {QStringLiteral("LIB_TYP_REC"), QStringLiteral("Location")},
                {QStringLiteral("SUPP_POSS"), QStringLiteral("T")}});
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque")}});
        // The third name holds an apostrophe so that the name filter can be tried with a quote in
        // it.
        for (const auto& [code, nom] : {std::pair{"CL1", "Dupont SA"}, {"CL2", "Martin"}, {"CL3", "Atelier d'Yves"}})
            inserer(QStringLiteral("CLIENT"),
                {{QStringLiteral("CLI_CODE"), QString::fromLatin1(code)}, {QStringLiteral("CLI_RAISOC"), QString::fromUtf8(nom)}});
    }
    void TearDown() override
    {
        // The window goes before the base fixture it was built on. The main entity is a global
        // that one test changes, so it is put back for the next.
        livre.reset();
        EntitePrincipale = ToutesEntites;
        RecettesFixture::TearDown();
    }

    // By default the payment of an invoice: 120 including 20 of VAT, on 10 March 2025. The amounts
    // are stored as given, with nothing derived, so a test that changes montant must set ht and
    // tva to match. Designated initializers must follow the order of these fields.
    struct Recette {
        int id;
        int ordre = 1;
        QDate date = QDate(2025, 3, 10);
        // FA is a receipt of an invoice; SA is one entered by hand.
        const char* typeDf = "FA";
        const char* type = "RECETTE";
        const char* client = "CL1";
        double montant = 120;
        QVariant ht = 100.0;
        // A QVariant, like ht and debours, so that a test can store a null, which the book treats
        // differently from a value.
        QVariant tva = 20.0;
        QString entite = societe;
        QVariant debours = QStringLiteral("F");
        const char* ref = "REF";
    };
    // A receipt of its own date's year: 2025 is year 1, another calendar year is made when first needed.
    void recette(const Recette& r)
    {
        // 2024 becomes year 24 and 2026 year 26, which keeps them apart from the current year, 1.
        const int exercice = r.date.year() == 2025 ? 1 : r.date.year() - 2000;
        // The count keeps a second receipt of the same calendar year from writing its year again.
        if (exercice != 1 && valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES WHERE ID = :ID"), {{QStringLiteral("ID"), exercice}}).toInt() == 0)
            inserer(QStringLiteral("EXERCICES"),
                {{QStringLiteral("ID"), exercice}, {QStringLiteral("DT_DEB_EX"), QDate(r.date.year(), 1, 1)},
                    {QStringLiteral("DT_FIN_EX"), QDate(r.date.year(), 12, 31)}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")},
                    {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
        // The date is stored at 09:00, not midnight, so a receipt of the period's last day is
        // found only if the search covers that whole day. The invoice number follows from the id,
        // FA-4 for 4, and no invoice row is written for it.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), r.id}, {QStringLiteral("ORDER_ID"), r.ordre},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(r.typeDf)}, {QStringLiteral("RC_CLI_CODE"), QString::fromLatin1(r.client)},
                {QStringLiteral("RC_MONTANT"), r.montant}, {QStringLiteral("RC_MONTANT_HT"), r.ht}, {QStringLiteral("RC_MONTANT_TVA"), r.tva},
                {QStringLiteral("RC_DATE"), r.date.startOfDay().addSecs(9 * 3600)}, {QStringLiteral("RC_TYP_REC"), QString::fromLatin1(r.type)},
                {QStringLiteral("RC_REF"), QString::fromLatin1(r.ref)}, {QStringLiteral("RC_NATURE"), QStringLiteral("Paiement")},
                {QStringLiteral("RC_POINTE"), QStringLiteral("F")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-%1").arg(r.id)},
                {QStringLiteral("ENTITE_RAISOC"), r.entite}, {QStringLiteral("DF_DEBOURS"), r.debours}});
    }
    // A credit note of Dupont refunded by an expense of 30 (25 excluding VAT), in two rows.
    void remboursement(const QString& Entite = societe, const QString& Debours = QStringLiteral("F"))
    {
        // The customer and the disbursement flag are on the credit note alone: the expense rows
        // below carry neither, so the book has to reach them through DF_NUM.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("AV-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AV")},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL1")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont SA")}, {QStringLiteral("DF_DEBOURS"), Debours}});
        // Both rows share ID 7 and differ by ORDER_ID; each is worth 15, that is 12.5 and 2.5 of
        // VAT, so the book shows two lines for one refund.
        for (int ordre : {1, 2})
            inserer(QStringLiteral("ACHAT"),
                {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 7}, {QStringLiteral("ORDER_ID"), ordre},
                    {QStringLiteral("AC_DATE"), QDate(2025, 4, 2).startOfDay()}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")},
                    {QStringLiteral("AC_REF"), QStringLiteral("RBT")}, {QStringLiteral("AC_NATURE"), QStringLiteral("Remboursement")},
                    {QStringLiteral("DF_NUM"), QStringLiteral("AV-1")}, {QStringLiteral("AC_MONTANT"), 15.0}, {QStringLiteral("AC_MONTANT_HT"), 12.5},
                    {QStringLiteral("AC_MONTANT_TVA"), 2.5}, {QStringLiteral("ENTITE_RAISOC"), Entite}});
    }
    void ouvrir(const QDate& Debut = QDate(2025, 1, 1), const QDate& Fin = QDate(2025, 12, 31))
    {
        // Without a parent window, so that livre is its sole owner. The rows must be written
        // before this call, or the book has to be loaded again.
        livre = std::make_unique<TFrmRecette>(nullptr, Debut, Fin);
        // Shown because a child of a hidden window reports itself as not visible, and the tests
        // ask for visibility.
        livre->show();
    }
    // The tests read the reference in column 1, the customer in 2, the amount including VAT in 6
    // and the reconciliation box in 7.
    QStringList colonne(int Colonne) { return TextesColonne(livre.get(), QStringLiteral("DbgRecette"), Colonne); }
    // The order is excluding VAT, VAT, including VAT, as the texts stand on the screen.
    QStringList totaux() { return {livre->LblMontantHT->text(), livre->LblMontantTVA->text(), livre->LblMontantTTC->text()}; }
    QStringList references(const TFiltresLivre& Filtres)
    {
        // A module of its own, without a window, so that the filters alone decide the result.
        TMdRecette module;
        module.ChargerRecettes(Filtres);
        QStringList refs;
        for (module.TblRecette.First(); !module.TblRecette.Eof(); module.TblRecette.Next())
            refs << module.TblRecette.FieldByName(QStringLiteral("RC_REF")).AsString();
        // Sorted so that callers compare which rows are kept and not their order; a refund counts
        // twice, once per row.
        refs.sort();
        return refs;
    }
    // With the keys, as the user does: each one chooses the item it reaches.
    static void choisir(QComboBox* Liste, const QString& Code)
    {
        const int index = Liste->findText(Code);
        // A failed assertion leaves this function only; the calling test goes on with the list
        // unchanged.
        ASSERT_GE(index, 0) << Code.toStdString();
        Liste->setFocus();
        if (Liste->currentIndex() < 0)
            QTest::keyClick(Liste, Qt::Key_Down);
        // One key at a time from whichever side the current item lies: from index 3 to index 1 it
        // presses Up twice.
        while (Liste->currentIndex() != index)
            QTest::keyClick(Liste, Liste->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    // All of 2025, all entities, no name and disbursements left out; the filter tests start from
    // it and change one field at a time.
    static TFiltresLivre annee() { return {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QString(), true}; }
    // The hand receipt's mandatory fields, as the entry form fills them.
    static void remplir(TMdRecette& Module, double Montant)
    {
        // Expects a module already in creation. The bank account is not filled, because the
        // creation has already put the company's default one.
        TSQuery& r = Module.TblRecette;
        r.FieldByName(QStringLiteral("RC_DATE")).SetAsDateTime(QDate(2025, 5, 5).startOfDay());
        r.FieldByName(QStringLiteral("RC_TYP_REC")).SetAsString(QStringLiteral("LOC"));
        r.FieldByName(QStringLiteral("RC_REF")).SetAsString(QStringLiteral("Loyer mai"));
        r.FieldByName(QStringLiteral("RC_NATURE")).SetAsString(QStringLiteral("Location du local"));
        r.FieldByName(QStringLiteral("RC_PAIEMENT")).SetAsString(QStringLiteral("CHQ"));
        // The VAT goes before the amount: entering the amount computes the one excluding VAT from
        // it, here Montant - 0. In the other order the VAT would recompute the amount.
        r.FieldByName(QStringLiteral("RC_MONTANT_TVA")).SetAsFloat(0);
        r.FieldByName(QStringLiteral("RC_MONTANT")).SetAsFloat(Montant);
    }
};

} // namespace

TEST_F(LivreRecettes, AnEmptyPeriodShowsTheOpeningTurnoverAloneAndADoubleClickCreates)
{
    // March 2025: 1000 of goods with 200 of VAT, 500 of services with 100 of VAT.
    inserer(QStringLiteral("INIT_CA"),
        {{QStringLiteral("ANNEE"), 2025}, {QStringLiteral("BIENS_03"), 1000.0}, {QStringLiteral("BIENS_03_TVA"), 200.0},
            {QStringLiteral("SERV_03"), 500.0}, {QStringLiteral("SERV_03_TVA"), 100.0}});
    // Opened after the insert, since the opening figures are read when the book loads.
    ouvrir();
    EXPECT_EQ(livre->windowTitle(), QStringLiteral("Recettes"));
    EXPECT_EQ(livre->BtnStatsRecette->toolTip(), QStringLiteral("Afficher les statistiques"));
    EXPECT_TRUE(colonne(0).isEmpty());
    // Including VAT: goods and services with their VAT; excluding VAT: without it.
    EXPECT_EQ(totaux(), (QStringList{QStringLiteral("1 500,00"), QStringLiteral("300,00"), QStringLiteral("1 800,00")}));
    EXPECT_TRUE(livre->LblMontantInit->isVisible());
    EXPECT_EQ(livre->LblMntInitHT->text(), QStringLiteral("1 500,00"));
    EXPECT_EQ(livre->LblMntInitTTC->text(), QStringLiteral("1 800,00"));
    // These actions work on a current row, and the grid has none.
    for (QWidget* action : std::initializer_list<QWidget*>{livre->BtnModifier, livre->BtnPointe, livre->BtnImprimer, livre->BtnStatsRecette,
             livre->BtnNumeriser, livre->BtnAjouterDoc, livre->BtnVisuDoc})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(livre->ActModifier->isEnabled());
    EXPECT_EQ(EtatsNavigation(livre.get()), (QList<bool>{false, false, false, false}));

    bool ouverte = false;
    // Set before the double click: the entry window is modal, so the click returns only once this
    // handler has closed it.
    OnNextModal(QStringLiteral("FrmAjoutModRec"), [&](QWidget* fenetre) {
        ouverte = true;
        auto* saisie = static_cast<TFrmAjoutModRec*>(fenetre);
        EXPECT_EQ(saisie->Creation, 1);
        EXPECT_EQ(MdRecette->TblRecette.State(), dsInsert);
        // Creation offers the user's types only.
        QStringList types;
        for (int i = 0; i < saisie->EdRcTypRec->count(); ++i)
            types << saisie->EdRcTypRec->itemText(i);
        EXPECT_EQ(types, QStringList{QStringLiteral("LOC")});
        EXPECT_EQ(saisie->LblExercice->text(), QStringLiteral("Exercice du 01/01/2025 au 31/12/2025"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    // The grid is empty, so the point falls on no row and the double click creates instead of
    // modifying.
    QTest::mouseDClick(livre->DbgRecette->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // Without this flag the checks inside the handler would go unnoticed if the window never
    // opened.
    EXPECT_TRUE(ouverte);
    // Closing the window without saving leaves nothing in the table.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RECETTE")).toInt(), 0);
}

TEST_F(LivreRecettes, TheOpeningRowShowsOnlyWhenOneOfItsAmountsIsNotZero)
{
    // No opening row is stored yet, so all the amounts are zero.
    ouvrir();
    EXPECT_FALSE(livre->LblMontantInit->isVisible());
    EXPECT_FALSE(livre->LblMntInitTTC->isVisible());
    EXPECT_EQ(totaux(), (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    livre.reset();
    // VAT alone is enough to show it: excluding VAT = B + S - BT - ST.
    inserer(QStringLiteral("INIT_CA"), {{QStringLiteral("ANNEE"), 2025}, {QStringLiteral("SERV_02_TVA"), 10.0}});
    ouvrir();
    EXPECT_TRUE(livre->LblMontantInit->isVisible());
    // The VAT is added on top of the base: 0 and 10 make 10 including VAT, as 1 500 and 300 made 1
    // 800 in the test above.
    EXPECT_EQ(livre->LblMntInitHT->text(), QStringLiteral("0,00"));
    EXPECT_EQ(livre->LblMntInitTVA->text(), QStringLiteral("10,00"));
    EXPECT_EQ(livre->LblMntInitTTC->text(), QStringLiteral("10,00"));
}

TEST_F(LivreRecettes, TheBookListsReceiptsAndRefundsButNeverGainsLossesOrUnknownTypes)
{
    recette({.id = 1, .ref = "A-FACTURE"});
    // The null VAT is the point of this row: its 50 must still reach the total excluding VAT.
    recette({.id = 2, .typeDf = "SA", .type = "LOC", .client = "", .montant = 50, .ht = 50.0, .tva = QVariant(), .ref = "B-SANS-TVA"});
    // This receipt and the next two are dated inside the period, so only their type can keep them
    // out.
    recette({.id = 3, .type = "GAINSDIV", .ref = "GAINS"});
    recette({.id = 4, .type = "PERTE", .ref = "PERTE"});
    recette({.id = 5, .type = "INCONNU", .ref = "INCONNU"});
    // One day before the period, where the receipt below falls on its last day at 09:00: together
    // they test both ends.
    recette({.id = 6, .date = QDate(2024, 12, 31), .ref = "AVANT"});
    recette({.id = 8, .date = QDate(2025, 12, 31), .ref = "C-DERNIER-JOUR"});
    remboursement();
    // An expense already refunded by another document is no refund of a credit note any more.
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 9}, {QStringLiteral("AC_DATE"), QDate(2025, 4, 3).startOfDay()},
            {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")}, {QStringLiteral("AC_REF"), QStringLiteral("RBT-AUTRE")},
            {QStringLiteral("DF_NUM"), QStringLiteral("AV-1")}, {QStringLiteral("DF_NUM_RBT"), QStringLiteral("AV-2")},
            {QStringLiteral("AC_MONTANT"), 99.0}});
    // The expense of 99 must reach no total: excluding VAT 100 + 50 + 100 - 25 = 225, and VAT 20 +
    // 20 - 5 = 35.
    ouvrir();
    QStringList refs = colonne(1);
    refs.sort();
    EXPECT_EQ(refs,
        (QStringList{QStringLiteral("A-FACTURE"), QStringLiteral("B-SANS-TVA"), QStringLiteral("C-DERNIER-JOUR"), QStringLiteral("RBT"),
            QStringLiteral("RBT")}));
    // Receipts 120 + 50 + 120, refunds 2 x -15; the receipt without VAT counts its stored 50
    // excluding VAT though its columns show 0.
    EXPECT_EQ(totaux(), (QStringList{QStringLiteral("225,00"), QStringLiteral("35,00"), QStringLiteral("260,00")}));
    // Looked up again in the grid's own order, because refs has been sorted and its positions no
    // longer match the rows.
    const int sansTva = colonne(1).indexOf(QStringLiteral("B-SANS-TVA"));
    EXPECT_EQ(colonne(4).value(sansTva), QStringLiteral("0,00"));
    EXPECT_EQ(colonne(5).value(sansTva), QStringLiteral("0,00"));
    EXPECT_EQ(colonne(6).value(sansTva), QStringLiteral("50,00"));
    const int rbt = colonne(1).indexOf(QStringLiteral("RBT"));
    // The name comes from the credit note's row, as the expense has no customer.
    EXPECT_EQ(colonne(2).value(rbt), QStringLiteral("Dupont SA"));
    // Stored as 15 in the expenses, a refund takes the opposite sign in the book.
    EXPECT_EQ(colonne(6).value(rbt), QStringLiteral("- 15,00"));
    EXPECT_EQ(colonne(8).value(rbt), QStringLiteral("-"));
    EXPECT_FALSE(livre->LblMontantInit->isVisible());
}

// The grid lists the receipts of the period by date, those of one day by their key, whatever order
// they were written in, and the refunds after them.
TEST_F(LivreRecettes, TheBookListsTheReceiptsByDateAndKeyThenTheRefunds)
{
    // Written out of order on purpose, so that neither the order of the inserts nor that of the
    // ids gives the expected list.
    recette({.id = 3, .date = QDate(2025, 6, 1), .ref = "C"});
    recette({.id = 5, .ordre = 2, .date = QDate(2025, 3, 10), .ref = "B2"});
    recette({.id = 1, .date = QDate(2025, 2, 1), .ref = "A"});
    // Same day and same ID as B2, so ORDER_ID alone puts B1 first.
    recette({.id = 5, .ordre = 1, .date = QDate(2025, 3, 10), .ref = "B1"});
    recette({.id = 2, .date = QDate(2024, 12, 31), .ref = "AVANT"});
    recette({.id = 4, .date = QDate(2026, 1, 1), .ref = "APRES"});
    // Dated 2 April, before receipt C of 1 June, yet expected after it: the refunds are not merged
    // into the dates.
    remboursement();
    ouvrir();
    EXPECT_EQ(colonne(1), QStringList({"A", "B1", "B2", "C", "RBT", "RBT"}));
}

TEST_F(LivreRecettes, TheFiltersTakeTheirTextsAsTheyAreTyped)
{
    recette({.id = 1, .client = "CL1", .ref = "DUPONT"});
    recette({.id = 2, .client = "CL2", .ref = "MARTIN"});
    recette({.id = 3, .client = "CL3", .entite = QStringLiteral("L'Atelier"), .ref = "ATELIER"});
    recette({.id = 4, .client = "CL2", .debours = QStringLiteral("T"), .ref = "DEBOURS"});
    // A null flag is not F: with disbursements left out, this receipt is missing from the list
    // just as the T one is.
    recette({.id = 5, .client = "CL2", .debours = QVariant(), .ref = "SANS-DRAPEAU"});
    remboursement(QStringLiteral("L'Atelier"));

    TFiltresLivre filtres = annee();
    EXPECT_EQ(references(filtres),
        (QStringList{QStringLiteral("ATELIER"), QStringLiteral("DUPONT"), QStringLiteral("MARTIN"), QStringLiteral("RBT"), QStringLiteral("RBT")}));
    // Now nothing is left out: five receipts and the two refund rows make 7.
    filtres.HorsDebours = false;
    EXPECT_EQ(references(filtres).size(), 7);

    filtres = annee();
    // Lower case finds the name whatever its case, and the refunds come with it through the
    // customer of their credit note.
    filtres.Nom = QStringLiteral("dup");
    EXPECT_EQ(references(filtres), (QStringList{QStringLiteral("DUPONT"), QStringLiteral("RBT"), QStringLiteral("RBT")}));
    // The quote is part of the text searched; it must not end the text in the query.
    filtres.Nom = QStringLiteral("d'y");
    EXPECT_EQ(references(filtres), QStringList{QStringLiteral("ATELIER")});
    // Taken as a plain character, which no name contains; as a wildcard it would list everything.
    filtres.Nom = QStringLiteral("%");
    EXPECT_TRUE(references(filtres).isEmpty());

    // The entity with its quote filters the receipts and the refunds alike.
    filtres = annee();
    filtres.Entite = QStringLiteral("L'Atelier");
    EXPECT_EQ(references(filtres), (QStringList{QStringLiteral("ATELIER"), QStringLiteral("RBT"), QStringLiteral("RBT")}));
    TMdRecette module;
    module.ChargerRecettes(filtres);
    // One receipt of 120 less two refund rows of 15 gives 90: the totals follow the same filter as
    // the list.
    EXPECT_EQ(module.Totaux.TTC, 90.0);
}

TEST_F(LivreRecettes, ADisbursementCreditNoteLeavesItsRefundsOutOfTheBook)
{
    // The flag is on the credit note, and both expense rows follow it.
    remboursement(societe, QStringLiteral("T"));
    EXPECT_TRUE(references(annee()).isEmpty());
    TFiltresLivre tous = annee();
    tous.HorsDebours = false;
    EXPECT_EQ(references(tous).size(), 2);
}

TEST_F(LivreRecettes, TheSearchRefusesAnInvalidPeriodAndKeepsTheList)
{
    recette({.id = 1, .date = QDate(2025, 2, 1), .ref = "FEVRIER"});
    recette({.id = 2, .date = QDate(2025, 3, 1), .ref = "MARS"});
    ouvrir();
    struct Cas {
        const char* debut;
        const char* fin;
        const char* message;
    };
    // The two dates are set for each case, so none inherits the text of the one before.
    for (const Cas& c : {Cas{"", "31/12/2025", "La date de début de période est obligatoire, veuillez vérifier votre saisie"},
             Cas{"01/01/2025", "", "La date de fin de période est obligatoire, veuillez vérifier votre saisie"},
             Cas{"02/03/2025", "01/03/2025", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"}}) {
        messages.clear();
        livre->EdDateDebut->setText(QString::fromLatin1(c.debut));
        livre->EdDateFin->setText(QString::fromLatin1(c.fin));
        livre->BtnRechercherClick();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        // Both rows are still there: a refused search neither empties nor reloads the grid with
        // the wrong dates.
        EXPECT_EQ(colonne(1).size(), 2);
    }
    messages.clear();
    // The same day at both ends is a valid period, and it must include the receipt stored at 09:00
    // that day.
    livre->EdDateDebut->setText(QStringLiteral("01/03/2025"));
    livre->EdDateFin->setText(QStringLiteral("01/03/2025"));
    livre->BtnRechercherClick();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(1), QStringList{QStringLiteral("MARS")});
}

TEST_F(LivreRecettes, TheDocumentsOfAReceiptGoToTheirWindowsWithItsYearAndNumber)
{
    // Records the calls to the document windows as texts, compared at the end of the test.
    TFenetresDocuments documents;
    recette({.id = 4});
    ouvrir();
    for (QPushButton* b : {livre->BtnNumeriser, livre->BtnAjouterDoc, livre->BtnVisuDoc}) {
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Only the viewing needs a document to exist, so of the three clicks it alone gives a message
    // and leaves no call.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Aucun document rattaché à cette recette")});
    inserer(QStringLiteral("DOCUMENTS"), {{QStringLiteral("DF_TYPE"), 7}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID_RECETTE"), 4}});
    // The book has to be loaded again to see the document just attached.
    livre->Charger();
    QTest::mouseClick(livre->BtnVisuDoc, Qt::LeftButton);
    // In each call 1 is the year and 4 the receipt's number; 7 is the document type also stored in
    // the row above.
    EXPECT_EQ(documents.Appels,
        (QStringList{QStringLiteral("numeriser 7  1 0 4"), QStringLiteral("rattacher 7  1 0 4"), QStringLiteral("visualiser 7  1 0 4")}));
}

TEST_F(LivreRecettes, ARefundRowIsNeitherModifiedNorReconciledAsAReceipt)
{
    // No receipt is written, so the current row is bound to be a refund.
    remboursement();
    ouvrir();
    ASSERT_EQ(colonne(1).size(), 2);
    EXPECT_FALSE(livre->BtnModifier->isEnabled());
    EXPECT_FALSE(livre->ActModifier->isEnabled());
    EXPECT_TRUE(livre->BtnPointe->isEnabled());
    // Called directly, past the disabled button: the action itself must also leave the row alone,
    // which the browse state shows.
    livre->ActModifierExecute();
    EXPECT_EQ(livre->Module->TblRecette.State(), dsBrowse);

    // One click marks both rows of the expense, ORDER_ID 1 and 2, and writes them in ACHAT, not in
    // RECETTE.
    QTest::mouseClick(livre->BtnPointe, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT AC_POINTE FROM ACHAT ORDER BY ORDER_ID")), (QList<QVariantList>{{QStringLiteral("T")}, {QStringLiteral("T")}}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RECETTE")).toInt(), 0);
    EXPECT_EQ(TextesColonne(livre.get(), QStringLiteral("DbgRecette"), 7, Qt::CheckStateRole),
        (QStringList{QString::number(Qt::Checked), QString::number(Qt::Checked)}));
}

TEST_F(LivreRecettes, AReconciliationFlagsTheReceiptOnceAndARefusedOneLeavesItAsItWas)
{
    recette({.id = 1, .ref = "DANS-L-ANNEE"});
    ouvrir();
    // The second call must not undo the first: the flag stays T and no message is shown.
    livre->BtnPointeClick();
    livre->BtnPointeClick();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT RC_POINTE FROM RECETTE WHERE ID = 1")).toString(), QStringLiteral("T"));

    // A receipt of another year cannot be reconciled from the book.
    livre.reset();
    recette({.id = 2, .date = QDate(2024, 6, 1), .ref = "ANNEE-PASSEE"});
    // The period shown is 2024 while the current year is still 2025, so the receipt is listed but
    // its date lies outside the year.
    ouvrir(QDate(2024, 1, 1), QDate(2024, 12, 31));
    livre->BtnPointeClick();
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date de recette doit être comprise dans la période de l'exercice comptable")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT RC_POINTE FROM RECETTE WHERE ID = 2")).toString(), QStringLiteral("F"));
    EXPECT_EQ(livre->Module->TblRecette.State(), dsBrowse);
    // The refused change must not wait in the dataset, or the next save would write it.
    EXPECT_FALSE(livre->Module->TblRecette.UpdatesPending());
}

TEST_F(LivreRecettes, AClosedYearRefusesTheCreationAndTheModification)
{
    recette({.id = 1});
    // Set before the opening, then put back by the test itself, as this fixture's TearDown does
    // not touch it.
    ExerciceCourantCloture = true;
    ouvrir();
    livre->ActCreerExecute();
    // There is a receipt to modify, so the refusal can only come from the closed year.
    livre->ActModifierExecute();
    ExerciceCourantCloture = false;
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Opération interdite sur un exercice clôturé"), QStringLiteral("Opération interdite sur un exercice clôturé")}));
    EXPECT_EQ(livre->Module->TblRecette.State(), dsBrowse);
}

TEST_F(LivreRecettes, EachAmountEnteredRecomputesExactlyOneOther)
{
    TMdRecette module;
    module.ChargerRecettes(annee());
    module.Creer();
    TSQuery& r = module.TblRecette;
    // Compared in whole cents, as the fields hold floating-point amounts.
    const auto cents = [&r](const char* Champ) { return qRound(r.FieldByName(QLatin1String(Champ)).AsFloat() * 100); };
    r.FieldByName(QStringLiteral("RC_MONTANT_TVA")).SetAsFloat(20);
    // The amount drives the one excluding VAT: 120 - 20 = 100.
    r.FieldByName(QStringLiteral("RC_MONTANT")).SetAsFloat(120);
    EXPECT_EQ(cents("RC_MONTANT_HT"), 10000);
    // A new VAT keeps the base and moves the total: 100 + 25 = 125.
    r.FieldByName(QStringLiteral("RC_MONTANT_TVA")).SetAsFloat(25);
    EXPECT_EQ(cents("RC_MONTANT"), 12500);
    EXPECT_EQ(cents("RC_MONTANT_HT"), 10000);
    // A new base keeps the VAT and moves the total: 90 + 25 = 115. A rule that recomputed two
    // fields would break one of these checks.
    r.FieldByName(QStringLiteral("RC_MONTANT_HT")).SetAsFloat(90);
    EXPECT_EQ(cents("RC_MONTANT"), 11500);
    EXPECT_EQ(cents("RC_MONTANT_TVA"), 2500);
    // The entry was only there for its amounts and is dropped without being stored.
    r.Cancel();
}

TEST_F(LivreRecettes, AnEntryIsRefusedWithTheMessageOfItsFirstFault)
{
    TMdRecette module;
    module.ChargerRecettes(annee());
    // Each case spoils one field, champ, of an otherwise valid entry; nom only labels the failure.
    struct Cas {
        const char* nom;
        const char* champ;
        QVariant valeur;
        const char* message;
    };
    const char* hors = "La date de recette doit être comprise dans la période de l'exercice comptable";
    // The two dates are the nearest days outside 2025, so a limit wrong by one day shows. A text
    // made of spaces counts as empty, like the null or empty ones.
    const Cas cas[] = {
        {"no date", "RC_DATE", QVariant(), "Le champ \"<B>Date</B>\" est obligatoire"},
        {"the day before the year", "RC_DATE", QDate(2024, 12, 31).startOfDay(), hors},
        {"the day after the year", "RC_DATE", QDate(2026, 1, 1).startOfDay(), hors},
        {"no type", "RC_TYP_REC", QStringLiteral("  "), "Le champ \"<B>RC_TYP_REC</B>\" est obligatoire"},
        {"no reference", "RC_REF", QString(), "Le champ \"<B>Référence</B>\" est obligatoire"},
        {"no nature", "RC_NATURE", QStringLiteral(" "), "Le champ \"<B>Nature</B>\" est obligatoire"},
        {"no account", "RBA_NOM", QString(), "Le champ \"<B>Compte bancaire</B>\" est obligatoire"},
        {"no payment mode", "RC_PAIEMENT", QString(), "Le champ \"<B>RC_PAIEMENT</B>\" est obligatoire"},
        {"an amount of 0", "RC_MONTANT", 0.0, "Le champ \"<B>RC_MONTANT</B>\" est obligatoire"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        module.Creer();
        // Filled in full first, then one field is spoiled, so the message can have no other cause.
        remplir(module, 120);
        module.TblRecette.FieldByName(QLatin1String(c.champ)).SetValue(c.valeur);
        EXPECT_ANY_THROW(module.TblRecette.Post());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        // A refused save leaves the entry open with what was typed, so it has to be cancelled
        // before the next creation.
        EXPECT_EQ(module.TblRecette.State(), dsInsert);
        module.TblRecette.Cancel();
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RECETTE")).toInt(), 0);
}

// An entry given up, or refused, draws no number: the next receipt saved takes the one after the
// highest stored.
TEST_F(LivreRecettes, AHandReceiptTakesItsNumberAtItsSaveAndAnEntryGivenUpLeavesNoHole)
{
    // The highest number stored is 4, so the next receipts must take 5, then 6.
    recette({.id = 4, .ref = "EXISTANTE"});
    TMdRecette module;
    module.ChargerRecettes(annee());
    module.Creer();
    remplir(module, 120);
    // No number is shown during the entry, since another one could be saved first.
    EXPECT_TRUE(module.TblRecette.FieldByName(QStringLiteral("ID")).IsNull());
    module.TblRecette.Cancel();
    module.Creer();
    // An amount of 0 is refused at the save, which is later than the cancelled entry above and
    // must still use no number.
    remplir(module, 0);
    EXPECT_ANY_THROW(module.TblRecette.Post());
    EXPECT_EQ(module.TblRecette.FieldByName(QStringLiteral("ID")).AsInteger(), 0);
    module.TblRecette.Cancel();
    // If either abandoned entry had taken a number, the first one here would be 6 or 7.
    for (int attendu : {5, 6}) {
        module.Creer();
        remplir(module, 120);
        module.TblRecette.Post();
        EXPECT_EQ(module.TblRecette.FieldByName(QStringLiteral("ID")).AsInteger(), attendu);
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID, ' ') FROM (SELECT ID FROM RECETTE ORDER BY ID)")).toString(), QStringLiteral("4 5 6"));
}

TEST_F(LivreRecettes, AHandReceiptIsStoredAsTheCompanysNonDisbursementReceiptAndListed)
{
    recette({.id = 4, .ref = "EXISTANTE"});
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModRec"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModRec*>(fenetre);
        // Filled in by the creation from the company's default bank.
        EXPECT_EQ(saisie->EdRbaNom->currentText(), QStringLiteral("BANQUE"));
        saisie->EdRcDate->setText(QStringLiteral("05/05/2025"));
        choisir(saisie->EdRcTypRec, QStringLiteral("LOC"));
        EXPECT_EQ(saisie->LblTypRec->text(), QStringLiteral("Location"));
        TypeText(saisie->EdReference, QStringLiteral("Loyer mai"), AfterTyping::Enter);
        TypeText(saisie->EdRcNature, QStringLiteral("Location du local"), AfterTyping::Enter);
        choisir(saisie->EdModePaiement, QStringLiteral("CHQ"));
        // The VAT is typed before the total, so the amount excluding VAT comes out as -120 - (-20)
        // = -100.
        TypeText(saisie->EdRCMontantTVA, QStringLiteral("-20"), AfterTyping::Enter);
        TypeText(saisie->EdRcMontant, QStringLiteral("-120"), AfterTyping::Enter);
        EXPECT_EQ(saisie->EdRcMontantHT->text(), QStringLiteral("- 100,00"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        // The window closes only when the save is accepted.
        EXPECT_FALSE(fenetre->isVisible());
    });
    livre->ActCreerExecute();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(RecetteEnregistree);
    // A negative amount is accepted; a receipt entered by hand settles nothing and is the company's.
    EXPECT_EQ(lignes(QStringLiteral("SELECT ID, ORDER_ID, TYPE_DF, RC_TYP_REC, CAST(RC_DATE AS DATE), RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, "
                                    "RBA_NOM, DF_NUM, RC_POINTE, RC_DETAIL, ENTITE_RAISOC, DF_DEBOURS FROM RECETTE WHERE TYPE_DF = 'SA'")),
        (QList<QVariantList>{{5, 1, QStringLiteral("SA"), QStringLiteral("LOC"), QDate(2025, 5, 5), -120.0, -100.0, -20.0, QStringLiteral("BANQUE"),
            QString(), QStringLiteral("F"), QStringLiteral("F"), societe, QStringLiteral("F")}}));
    // The disbursement filter is on, so the new receipt appears only because it was stored with
    // the flag F; a null flag would have hidden it.
    EXPECT_TRUE(livre->CbxHorsDebours->isChecked());
    EXPECT_TRUE(colonne(1).contains(QStringLiteral("Loyer mai")));
    // The save of a hand receipt from the book writes no posting.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 0);
}

TEST_F(LivreRecettes, ANewReceiptTakesTheEntityOfTheMainWindowAndAClearedOtherEntityTheCompany)
{
    ParamGeneraux->SetMultiEntites(true);
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")}});
    // Set before the opening, as a user would choose it in the main window; TearDown puts it back.
    EntitePrincipale = QStringLiteral("Boutique");
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModRec"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModRec*>(fenetre);
        EXPECT_TRUE(saisie->PnlEntite->isVisible());
        EXPECT_TRUE(saisie->CbxEntite->isChecked());
        EXPECT_EQ(saisie->EdAideEntite->text(), QStringLiteral("Boutique"));
        // Clicked near the left edge, on the box itself, rather than in the middle of the control.
        QTest::mouseClick(saisie->CbxEntite, Qt::LeftButton, {}, QPoint(6, saisie->CbxEntite->height() / 2));
        EXPECT_FALSE(saisie->BtnAideEntite->isEnabled());
        // Clearing the box writes the company's name in the field at once, without waiting for a
        // save.
        EXPECT_EQ(MdRecette->TblRecette.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString(), societe);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    livre->ActCreerExecute();
}

TEST_F(LivreRecettes, AModificationOfAPaymentShowsItsSystemTypeAndAReconciledOneLocksItsFields)
{
    recette({.id = 1, .ref = "PAYEE"});
    // Marked directly in the table, because recette() writes its rows unreconciled.
    sql(QStringLiteral("UPDATE RECETTE SET RC_POINTE = 'T'"));
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModRec"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModRec*>(fenetre);
        EXPECT_EQ(saisie->Creation, 0);
        // This type is not offered in creation, but the list must hold it here or the receipt
        // would lose its type when saved.
        EXPECT_EQ(saisie->EdRcTypRec->currentText(), QStringLiteral("RECETTE"));
        for (QWidget* champ : std::initializer_list<QWidget*>{saisie->EdRcDate, saisie->EdReference, saisie->EdRcMontant, saisie->EdModePaiement,
                 saisie->EdRcNature, saisie->EdRbaNom, saisie->BtnAjoutBanque})
            EXPECT_FALSE(champ->isEnabled()) << champ->objectName().toStdString();
        EXPECT_TRUE(saisie->CbxPointe->isEnabled());
        // On its box, as the user clicks it.
        QTest::mouseClick(saisie->CbxPointe, Qt::LeftButton, {}, QPoint(6, saisie->CbxPointe->height() / 2));
        // Once the mark is cleared, these fields open without the receipt having to be saved and
        // reopened.
        for (QWidget* champ : std::initializer_list<QWidget*>{saisie->EdModePaiement, saisie->EdRcNature, saisie->EdRbaNom, saisie->EdReferencePAi})
            EXPECT_TRUE(champ->isEnabled()) << champ->objectName().toStdString();
        // These stay locked even without the mark: the receipt is the payment of an invoice, whose
        // date, amount and type are not changed here.
        for (QWidget* champ : std::initializer_list<QWidget*>{saisie->EdRcDate, saisie->EdRcMontant, saisie->EdRcTypRec})
            EXPECT_FALSE(champ->isEnabled()) << champ->objectName().toStdString();
        TypeText(saisie->EdRcNature, QStringLiteral("Règlement facture"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    livre->ActModifierExecute();
    EXPECT_TRUE(messages.calls().empty());
    // The time of 09:00 is still there: saving another field must not cut the date back to
    // midnight.
    EXPECT_EQ(lignes(QStringLiteral("SELECT RC_POINTE, RC_NATURE, TYPE_DF, RC_DATE FROM RECETTE")),
        (QList<QVariantList>{
            {QStringLiteral("F"), QStringLiteral("Règlement facture"), QStringLiteral("FA"), QDate(2025, 3, 10).startOfDay().addSecs(9 * 3600)}}));
}

TEST_F(LivreRecettes, ThePrintKeepsTheNamesStartingWithTheTextInDateOrder)
{
    recette({.id = 1, .date = QDate(2025, 6, 1), .client = "CL1", .ref = "JUIN"});
    recette({.id = 2, .date = QDate(2025, 2, 1), .client = "CL1", .ref = "FEVRIER"});
    recette({.id = 3, .date = QDate(2025, 3, 1), .client = "CL3", .ref = "ATELIER"});
    // The refund of 2 April is expected between February and June: unlike the grid, the print
    // merges the refunds into the dates.
    remboursement();
    TMdRecette module;
    TFiltresLivre filtres = annee();
    filtres.Nom = QStringLiteral("dup");
    TTotauxLivre totaux;
    // Fills both the shared query read below and the totals, and returns whether there is anything
    // to print.
    ASSERT_TRUE(module.PreparerImpression(filtres, totaux));
    TQuery& impression = MdBaseFactDev->QrERecette;
    QStringList refs;
    for (impression.First(); !impression.Eof(); impression.Next())
        refs << impression.FieldByName(QStringLiteral("RC_REF")).AsString();
    EXPECT_EQ(refs, (QStringList{QStringLiteral("FEVRIER"), QStringLiteral("RBT"), QStringLiteral("RBT"), QStringLiteral("JUIN")}));
    // 120 + 120 - 30 = 210 including VAT, and 100 + 100 - 25 = 175 excluding it; the receipt of
    // the third customer is in neither.
    EXPECT_EQ(qRound(totaux.TTC * 100), 21000);
    EXPECT_EQ(qRound(totaux.HT * 100), 17500);
    // The query is shared, so it is closed before the next preparation uses it.
    impression.Close();

    // "telier" is in a name but starts none: the list shows it, the print has nothing.
    filtres.Nom = QStringLiteral("telier");
    EXPECT_EQ(references(filtres), QStringList{QStringLiteral("ATELIER")});
    EXPECT_FALSE(module.PreparerImpression(filtres, totaux));
    ouvrir();
    // The text is typed without launching a search: the print reads the filter from the window and
    // reports an empty result as information, not as an error.
    livre->EdRechRef->setText(QStringLiteral("telier"));
    livre->BtnImprimerClick();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune recette pour la période définie")});
}
