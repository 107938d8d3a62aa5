// The payments lists on a real database: the pending invoices and deposits with what was received
// of each, the invoices settled in the fiscal year and the receipts of deposits, both for one
// entity or all, the consistency check's screen, and the refresh of the main window on closing.
#include "ParametersFixture.h"

#include "FControleRecette.h"
#include "FListeReglement.h"
#include "FListeReglementEff_2.h"
#include "ChoixEntite.h"
#include "Globales.h"
#include "Grille.h"
#include "ImpressionQt.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "RafraichissementPrincipal.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// Each test writes its rows with the helpers, opens one or both windows on them and compares the
// displayed texts. The rows must be in place before a window is opened; a test that changes them
// later opens the window again. The helpers write straight to the tables, so a state such as paid
// or validated is just what the flags say, whatever receipts exist.
struct ListesReglements : ParametersFixture {
    std::unique_ptr<TFrmListeReglement> attente;
    std::unique_ptr<TFrmListeReglementEff_2> effectues;
    // Number of receipts written so far in the test; it supplies both their ID and their day in
    // April.
    int recettes = 0;

    void SetUp() override
    {
        ParametersFixture::SetUp();
        // Without this check the inserts would run on a base fixture that failed to start.
        if (HasFatalFailure())
            return;
        // IDs are the year less 2024, so 2025, 2026 and 2027 become 1, 2 and 3. Year 2 is the
        // current one, with a year on either side to test the limits of the lists.
        for (int annee : {2025, 2026, 2027})
            inserer(QStringLiteral("EXERCICES"),
                {{QStringLiteral("ID"), annee - 2024}, {QStringLiteral("DT_DEB_EX"), QDate(annee, 1, 1)},
                    {QStringLiteral("DT_FIN_EX"), QDate(annee, 12, 31)}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}});
        IdExerciceCourant = 2;
        DebutExerciceCourant = QDate(2026, 1, 1);
        FinExerciceCourant = QDate(2026, 12, 31);
        Entreprise->SetEntRaisoc(QStringLiteral("Atelier Brenvo"));
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), Client}});
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque")}});
    }
    void TearDown() override
    {
        // The windows are destroyed before the base fixture is torn down. The globals after them
        // outlive the test: the hook may refer to a test's local variable, and the entity or the
        // receipt flag would change how the next test starts.
        attente.reset();
        effectues.reset();
        OuvertureExercicePrincipale = nullptr;
        EntitePrincipale = ToutesEntites;
        RecetteEnregistree = false;
        ParametersFixture::TearDown();
    }

    // The apostrophe is deliberate test data: the name has to come through the queries and grids
    // unchanged.
    const QString Client = QStringLiteral("Dupont d'Arc");

    // An invoice entered including VAT, one line at its total; Etat gives DF_VALIDE, DF_REGLEE and
    // DF_ANNULEE.
    void facture(const QString& Num, int Exercice, double Total, const char* Etat = "TFF", const QString& Entite = QString())
    {
        // Etat is read by position, so it needs at least three letters: "TTF" is validated, paid
        // and not cancelled.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // The date follows the fiscal year, 10 February 2025 for year 1. A null entity is stored
        // as NULL rather than as an empty text. The settlement date is filled in when the second
        // flag is T, and it is 30 June 2026 even for an invoice of 2025, which lets a test tell a
        // filter on the fiscal year from one on that date.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), Exercice},
                {QStringLiteral("DF_DATE"), QDateTime(QDate(2024 + Exercice, 2, 10), QTime(11, 0))},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), Client},
                {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + Num}, {QStringLiteral("FACTURER_TTC"), QStringLiteral("T")},
                {QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("ENTITE_RAISOC"), Entite.isNull() ? QVariant() : QVariant(Entite)},
                {QStringLiteral("DF_DATE_REGLEE"),
                    drapeau(1) == QLatin1String("T") ? QVariant(QDateTime(QDate(2026, 6, 30), QTime())) : QVariant()}});
        // One unit at Total with no VAT code, which is why the lists show the whole amount before
        // tax and a VAT of 0,00.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("ART_QTE"), 1}, {QStringLiteral("ART_PU"), Total}});
    }
    // Facture is the invoice the deposit belongs to and Exercice the deposit's own year, which may
    // differ from the invoice's. The date stays 15 March 2026 whatever the year passed. The total
    // is the sum of the two amounts: 50 and 10 give 60.
    void acompte(const QString& Num, const QString& Facture, double Ht, double Tva, const char* Etat = "TFF", int Exercice = 2)
    {
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("DF_FACT_ASS"), Facture}, {QStringLiteral("DF_DATE_ACT"), QDate(2026, 3, 15)}, {QStringLiteral("DF_MONTANT_HT"), Ht},
                {QStringLiteral("DF_MONTANT_TVA"), Tva}, {QStringLiteral("DF_MONTANT"), Ht + Tva}, {QStringLiteral("DF_VALIDE"), drapeau(0)},
                {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)}});
    }
    // One receipt line including VAT, of kind FA for an invoice or AC for a deposit.
    void recette(const QString& Num, const char* Type, double Montant)
    {
        // Incremented before use, so the first receipt has ID 1 and is dated 1 April, the second 2
        // April. Call order therefore decides the order by date, and a test can write at most 30
        // receipts before the date becomes invalid.
        ++recettes;
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), recettes}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("RC_MONTANT"), Montant}, {QStringLiteral("RC_MONTANT_TVA"), 0},
                {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), QDateTime(QDate(2026, 4, recettes), QTime())},
                {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("RC_NATURE"), QStringLiteral("Règlement ") + Num}});
    }
    // Credite is the invoice being credited and Avoir the number of the credit note. Just the link
    // and its amount are written; the credit note gets no row of its own in FACTDEV.
    void avoir(const QString& Credite, const QString& Avoir, double Ttc)
    {
        inserer(QStringLiteral("CLI_AVOIR"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), Credite}, {QStringLiteral("DF_AVOIR"), Avoir},
                {QStringLiteral("MNT_AVOIR"), Ttc}, {QStringLiteral("MNT_REMBOURSE"), 0}, {QStringLiteral("DF_RBT"), QStringLiteral("F")},
                {QStringLiteral("MNT_AVOIR_TVA"), 0}, {QStringLiteral("MNT_REMBOURSE_TVA"), 0}});
    }
    // Turns on the handling of several entities, and must run before a window is opened for its
    // entity panel to show.
    void entites()
    {
        ParamGeneraux->SetMultiEntites(true);
        inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("L'Atelier")}});
    }

    void ouvrirAttente()
    {
        // The old window is destroyed before the new one is built. Assigning alone would build the
        // second while the first is still alive, and both would overlap on the shared
        // MdListeReglement.
        attente.reset();
        attente = std::make_unique<TFrmListeReglement>();
        // The unique_ptr owns the window; if Qt also deleted it on closing, it would be freed
        // twice.
        attente->setAttribute(Qt::WA_DeleteOnClose, false);
        attente->show();
    }
    void ouvrirEffectues()
    {
        // Same order and same ownership as in ouvrirAttente: the old window goes first, and
        // closing must not delete the new one.
        effectues.reset();
        effectues = std::make_unique<TFrmListeReglementEff_2>();
        effectues->setAttribute(Qt::WA_DeleteOnClose, false);
        effectues->show();
    }
    static QStringList ligne(QWidget* Fenetre, const QString& Grille, int Ligne)
    {
        // The row is gathered column by column from the displayed texts. A row that doesn't exist
        // yields empty cells instead of an invalid access, so the comparison fails with a readable
        // message.
        QStringList cellules;
        const int colonnes = Control<QTableView>(Fenetre, Grille)->model()->columnCount();
        for (int c = 0; c < colonnes; ++c)
            cellules << TextesColonne(Fenetre, Grille, c).value(Ligne);
        return cellules;
    }
    static QString texte(QWidget* Fenetre, const char* Nom) { return Control<QLabel>(Fenetre, QString::fromLatin1(Nom))->text(); }
    // Reads the enabled states in the order of Noms. It serves the deposits page, whose buttons
    // have names of their own, and gives a list that compares like that of EtatsNavigation.
    static QList<bool> navigation(QWidget* Page, const QStringList& Noms)
    {
        QList<bool> etats;
        for (const QString& nom : Noms)
            etats << Control<QPushButton>(Page, nom)->isEnabled();
        return etats;
    }
};

// First, previous, next, last: the expected lists of states rely on this order.
const QStringList BoutonsAcomptes
    = {QStringLiteral("BtnFirstAcpt"), QStringLiteral("BtnPrecAcpt"), QStringLiteral("BtnNextAcpt"), QStringLiteral("BtnLastAcpt")};

TEST_F(ListesReglements, ThePendingListHoldsTheUnpaidValidatedInvoicesUpToTheYearAndTheDepositsOfUnpaidOnes)
{
    // An earlier year still counts while the invoice is unpaid: 100 less 30 leaves 70 pending.
    facture(QStringLiteral("FA-2025-1"), 1, 100);
    recette(QStringLiteral("FA-2025-1"), "FA", 30);
    // What its deposit received counts for it too: 250 + 20 against 200.
    facture(QStringLiteral("FA-2026-1"), 2, 200);
    recette(QStringLiteral("FA-2026-1"), "FA", 250);
    // Received in full, not yet flagged paid.
    facture(QStringLiteral("FA-2026-2"), 2, 80);
    recette(QStringLiteral("FA-2026-2"), "FA", 80);
    // The next four are left out, for one reason each: a year after the current one, cancelled,
    // not validated, already paid.
    facture(QStringLiteral("FA-2027-1"), 3, 100);
    facture(QStringLiteral("FA-ANNULEE"), 2, 100, "TFT");
    facture(QStringLiteral("FA-BROUILLON"), 2, 100, "FFF");
    facture(QStringLiteral("FA-PAYEE"), 2, 100, "TTF");
    // Unpaid itself, but its invoice is paid, so it must not appear.
    acompte(QStringLiteral("AC-PAYEE"), QStringLiteral("FA-PAYEE"), 10, 2);
    // Whatever its own fiscal year.
    acompte(QStringLiteral("AC-2026-1"), QStringLiteral("FA-2026-1"), 50, 10, "TFF", 3);
    recette(QStringLiteral("AC-2026-1"), "AC", 20);
    // Both hang on a listed invoice and are left out by their own flags: the first isn't
    // validated, the second is already paid.
    acompte(QStringLiteral("AC-BROUILLON"), QStringLiteral("FA-2026-1"), 50, 10, "FFF");
    acompte(QStringLiteral("AC-REGLE"), QStringLiteral("FA-2026-1"), 50, 10, "TTF");

    ouvrirAttente();
    EXPECT_EQ(attente->windowTitle(), QStringLiteral("Liste des règlements en attente"));
    EXPECT_EQ(MdListeReglement, attente->Module);
    const QString grille = QStringLiteral("DbgFD");
    const QAbstractItemModel* modele = attente->DbgFD->model();
    QStringList titres;
    for (int c = 0; c < modele->columnCount(); ++c)
        titres << modele->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("Type"), QStringLiteral("Objet"),
            QStringLiteral("Raison sociale"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"), QStringLiteral("Réglé"),
            QStringLiteral("En attente")}));
    // Invoices come before deposits. Among the invoices the latest date is first, and the two of
    // 10 February 2026 are in descending order of number.
    EXPECT_EQ(TextesColonne(attente.get(), grille, 1),
        (QStringList{QStringLiteral("FA-2026-2"), QStringLiteral("FA-2026-1"), QStringLiteral("FA-2025-1"), QStringLiteral("AC-2026-1")}));
    // Received is 250 + 20 = 270 against 200, so the pending amount is negative and isn't cut to
    // zero.
    EXPECT_EQ(ligne(attente.get(), grille, 1),
        (QStringList{QStringLiteral("10/02/2026"), QStringLiteral("FA-2026-1"), QStringLiteral("Facture"), QStringLiteral("Objet FA-2026-1"), Client,
            QStringLiteral("200,00"), QStringLiteral("0,00"), QStringLiteral("200,00"), QStringLiteral("270,00"), QStringLiteral("- 70,00")}));
    // The paid flag decides, not the amounts: with 80 received of 80 the invoice stays listed with
    // nothing pending.
    EXPECT_EQ(ligne(attente.get(), grille, 0).mid(8), (QStringList{QStringLiteral("80,00"), QStringLiteral("0,00")}));
    // The deposit is compared with its own receipt alone: 60 less 20 leaves 40.
    EXPECT_EQ(ligne(attente.get(), grille, 3),
        (QStringList{QStringLiteral("15/03/2026"), QStringLiteral("AC-2026-1"), QStringLiteral("Acompte"),
            QStringLiteral("Facture acompte sur facture N° FA-2026-1"), Client, QStringLiteral("50,00"), QStringLiteral("10,00"),
            QStringLiteral("60,00"), QStringLiteral("20,00"), QStringLiteral("40,00")}));
    // The totals add up the four rows: 80 + 200 + 100 + 60 = 440 in all, 80 + 270 + 30 + 20 = 400
    // received, and 0 - 70 + 70 + 40 = 40 pending. The deposit's 20 counts in its own row and in
    // that of its invoice.
    EXPECT_EQ(texte(attente.get(), "LblMontant"), QStringLiteral("440,00"));
    EXPECT_EQ(texte(attente.get(), "LblRegle"), QStringLiteral("400,00"));
    EXPECT_EQ(texte(attente.get(), "LblEnAtt"), QStringLiteral("40,00"));
    // The cursor opens on the first row, so the two backward buttons are off; on the last row it
    // is the reverse.
    EXPECT_EQ(EtatsNavigation(attente.get()), (QList<bool>{false, false, true, true}));
    ClickButton(attente.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(attente->Module->CdsFactures.RecNo(), 4);
    EXPECT_EQ(EtatsNavigation(attente.get()), (QList<bool>{true, true, false, false}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListesReglements, WithNothingPendingTheListIsEmptyItsTotalsZeroAndItsButtonsOff)
{
    // A paid invoice keeps the table from being empty, so the empty list comes from the filter.
    facture(QStringLiteral("FA-PAYEE"), 2, 100, "TTF");
    ouvrirAttente();
    EXPECT_EQ(attente->DbgFD->model()->rowCount(), 0);
    for (const char* total : {"LblMontant", "LblRegle", "LblEnAtt"})
        EXPECT_EQ(texte(attente.get(), total), QStringLiteral("0,00")) << total;
    // With no row there is nowhere to move, so all four are off, unlike on the first row of a
    // filled list.
    EXPECT_EQ(EtatsNavigation(attente.get()), (QList<bool>{false, false, false, false}));
    // entites() wasn't called, so the choice of entity stays hidden.
    EXPECT_FALSE(attente->AdvPanelEntite->isVisibleTo(attente.get()));
}

TEST_F(ListesReglements, ThePendingColumnsFollowTheLongestNumberAndTheObjectEntry)
{
    // The number column widens with the length: 85 at 8, 100 at 10 and 13, 115 at 15. When the
    // object is hidden its width goes to the company name, as 130 + 145 = 275 at length 8. Length
    // 10 keeps the object column even with its entry turned off.
    const struct {
        int longueur;
        bool reference;
        int numero, objet, raisoc; // 0: hidden
    } cas[] = {
        {8, true, 85, 130, 145},
        {8, false, 85, 0, 275},
        {13, true, 100, 120, 140},
        {15, false, 115, 0, 245},
        {10, false, 100, 120, 140},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        SCOPED_TRACE(c.reference);
        // The deposit number is the longest in these cases, or equal to the others: invoices stay
        // at 8 and credit notes stop at 9. So c.longueur is the length that decides.
        Prefixe->SetLgNumFact(8);
        Prefixe->SetLgNumFactD(c.longueur);
        Prefixe->SetLgNumFactAV(std::min(c.longueur, 9));
        ParamGeneraux->SetSaisieReference(c.reference);
        // Opened again for each case, after the settings, so the widths read are those of a window
        // built with them.
        ouvrirAttente();
        const TGrille* g = attente->DbgFD;
        EXPECT_EQ(g->columnWidth(1), c.numero);
        EXPECT_EQ(g->isColumnHidden(3), c.objet == 0);
        if (c.objet != 0) {
            EXPECT_EQ(g->columnWidth(3), c.objet);
        }
        EXPECT_EQ(g->columnWidth(4), c.raisoc);
        // These columns keep their width whatever the settings.
        for (const auto& [col, largeur] : {std::pair{0, 80}, {2, 70}, {5, 80}, {9, 80}})
            EXPECT_EQ(g->columnWidth(col), largeur) << col;
    }
}

TEST_F(ListesReglements, PageVuvovudaSplitsWhatSettledEachInvoiceWithCreditNotesNegative)
{
    // Settled in three ways that add up to its total: 40 received directly, 30 through the deposit
    // and 50 by credit note make 120.
    facture(QStringLiteral("FA-1"), 2, 120, "TTF");
    recette(QStringLiteral("FA-1"), "FA", 40);
    acompte(QStringLiteral("AC-1"), QStringLiteral("FA-1"), 30, 0, "TTF");
    recette(QStringLiteral("AC-1"), "AC", 30);
    avoir(QStringLiteral("FA-1"), QStringLiteral("AV-1"), 50);
    // Cancelled by a credit note only: listed all the same.
    facture(QStringLiteral("FA-2"), 2, 70);
    avoir(QStringLiteral("FA-2"), QStringLiteral("AV-2"), 20);
    // Neither paid, received nor credited, so it is left out. The one after it is paid and has a
    // receipt, but belongs to year 1; its settlement date in 2026 isn't enough to list it.
    facture(QStringLiteral("FA-3"), 2, 90);
    facture(QStringLiteral("FA-2025"), 1, 90, "TTF");
    recette(QStringLiteral("FA-2025"), "FA", 90);

    ouvrirEffectues();
    EXPECT_EQ(effectues->windowTitle(), QStringLiteral("Liste des réglements effectués pour l'exercice du 01/01/2026 au 31/12/2026"));
    EXPECT_EQ(effectues->AdvLstRglt->currentIndex(), 0);
    EXPECT_EQ(effectues->AdvLstRglt->tabText(0), QStringLiteral("Vuvovuda"));
    EXPECT_EQ(effectues->AdvLstRglt->tabText(1), QStringLiteral("Acomptes"));
    const QString grille = QStringLiteral("DbgModePaiement");
    EXPECT_EQ(TextesColonne(effectues.get(), grille, 1), (QStringList{QStringLiteral("FA-1"), QStringLiteral("FA-2")}));
    // Direct receipts, deposits and credit notes have a column each, and the credit of 50 is shown
    // as negative.
    EXPECT_EQ(ligne(effectues.get(), grille, 0),
        (QStringList{QStringLiteral("30/06/2026"), QStringLiteral("FA-1"), Client, QStringLiteral("120,00"), QStringLiteral("40,00"),
            QStringLiteral("30,00"), QStringLiteral("- 50,00"), QStringLiteral("0,00")}));
    // FA-2 isn't flagged paid, so it has no settlement date and its first cell is empty.
    EXPECT_EQ(ligne(effectues.get(), grille, 1).mid(0, 1), QStringList{QString()});
    EXPECT_EQ(ligne(effectues.get(), grille, 1).mid(6), (QStringList{QStringLiteral("- 20,00"), QStringLiteral("0,00")}));
    // Both rows add up: 120 + 70 = 190 invoiced, and -50 - 20 = -70 credited. HCRegle_Avoir1 joins
    // the money received, 40 + 30 = 70, and HCTotal sets it against the credits, 70 - 70 = 0.
    const std::pair<const char*, const char*> totaux[] = {{"HCMntTotaux1", "190,00"}, {"HCMntTotaux2", "40,00"}, {"HCMntTotaux3", "30,00"},
        {"HCMntTotaux4", "- 70,00"}, {"HCMntTotaux5", "0,00"}, {"HCRegle_Avoir1", "70,00"}, {"HCRegle_Avoir2", "- 70,00"}, {"HCTotal", "0,00"}};
    for (const auto& [nom, attendu] : totaux)
        EXPECT_EQ(texte(effectues.get(), nom), QString::fromLatin1(attendu)) << nom;
    EXPECT_EQ(EtatsNavigation(effectues->PageReglements), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListesReglements, PageAcomptesListsTheReceiptsOfDepositsWhoseInvoiceIsUnpaid)
{
    // The paid invoice's deposit has a receipt too, so it is the invoice's flag that keeps it out.
    facture(QStringLiteral("FA-PAYEE"), 2, 100, "TTF");
    acompte(QStringLiteral("AC-PAYEE"), QStringLiteral("FA-PAYEE"), 40, 0, "TTF");
    recette(QStringLiteral("AC-PAYEE"), "AC", 40);
    facture(QStringLiteral("FA-OUVERTE"), 2, 300);
    acompte(QStringLiteral("AC-OUVERTE"), QStringLiteral("FA-OUVERTE"), 100, 0, "TTF");
    // Two receipts of one deposit give two rows. They are the second and third written in this
    // test, hence 2 and 3 April.
    recette(QStringLiteral("AC-OUVERTE"), "AC", 60);
    recette(QStringLiteral("AC-OUVERTE"), "AC", 40);

    ouvrirEffectues();
    const QString grille = QStringLiteral("DBAdvGrid1");
    // The latest receipt comes first, so row 0 is the 40 of 3 April. The 300 is the invoice's
    // total, not the deposit's.
    EXPECT_EQ(ligne(effectues.get(), grille, 0),
        (QStringList{QStringLiteral("03/04/2026"), QStringLiteral("FA-OUVERTE"), QStringLiteral("AC-OUVERTE"), Client,
            QStringLiteral("Règlement AC-OUVERTE"), QStringLiteral("300,00"), QStringLiteral("40,00")}));
    EXPECT_EQ(TextesColonne(effectues.get(), grille, 0), (QStringList{QStringLiteral("03/04/2026"), QStringLiteral("02/04/2026")}));
    // 60 + 40, without the 40 received for the paid invoice.
    EXPECT_EQ(texte(effectues.get(), "HCMntTotauxAcpt2"), QStringLiteral("100,00"));
    EXPECT_EQ(navigation(effectues->PageAcomptes, BoutonsAcomptes), (QList<bool>{false, false, true, true}));
    // With two rows, one step reaches the last and turns the forward buttons off.
    ClickButton(effectues.get(), QStringLiteral("BtnNextAcpt"));
    EXPECT_EQ(navigation(effectues->PageAcomptes, BoutonsAcomptes), (QList<bool>{true, true, false, false}));

    // Changed behind the window's back, so the window is opened again to read it. Paying the
    // invoice removes both receipts from the page although the deposit and its receipts are
    // untouched.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T' WHERE DF_NUM = 'FA-OUVERTE'"));
    ouvrirEffectues();
    EXPECT_EQ(effectues->DBAdvGrid1->model()->rowCount(), 0);
    EXPECT_EQ(texte(effectues.get(), "HCMntTotauxAcpt2"), QStringLiteral("0,00"));
    EXPECT_EQ(navigation(effectues->PageAcomptes, BoutonsAcomptes), (QList<bool>{false, false, false, false}));
}

TEST_F(ListesReglements, AnEntityWithAnApostropheFiltersBothListsAndToutesListsAll)
{
    entites();
    const QString atelier = QStringLiteral("L'Atelier");
    // Set before opening, because the windows take their initial choice from it.
    EntitePrincipale = atelier;
    // The two entities get the same set: an unpaid invoice partly received and a paid deposit with
    // its receipt. The deposits being paid, the pending list shows invoices alone, while the
    // partial receipts are enough to put the unpaid invoices on the settled page.
    facture(QStringLiteral("FA-ATELIER"), 2, 100, "TFF", atelier);
    acompte(QStringLiteral("AC-ATELIER"), QStringLiteral("FA-ATELIER"), 10, 0, "TTF");
    recette(QStringLiteral("AC-ATELIER"), "AC", 10);
    recette(QStringLiteral("FA-ATELIER"), "FA", 5);
    facture(QStringLiteral("FA-SOCIETE"), 2, 200, "TFF", QStringLiteral("Atelier Brenvo"));
    acompte(QStringLiteral("AC-SOCIETE"), QStringLiteral("FA-SOCIETE"), 20, 0, "TTF");
    recette(QStringLiteral("AC-SOCIETE"), "AC", 20);
    recette(QStringLiteral("FA-SOCIETE"), "FA", 7);

    // With both entities shown, the orders differ by list: pending invoices by descending number,
    // settled ones ascending, deposit receipts latest first, AC-SOCIETE being the third receipt
    // written and AC-ATELIER the first.
    const struct {
        const char* entite;
        QStringList attente, reglements, acomptes;
    } cas[] = {
        {"L'Atelier", {QStringLiteral("FA-ATELIER")}, {QStringLiteral("FA-ATELIER")}, {QStringLiteral("AC-ATELIER")}},
        {"TOUTES", {QStringLiteral("FA-SOCIETE"), QStringLiteral("FA-ATELIER")}, {QStringLiteral("FA-ATELIER"), QStringLiteral("FA-SOCIETE")},
            {QStringLiteral("AC-SOCIETE"), QStringLiteral("AC-ATELIER")}},
        {"Atelier Brenvo", {QStringLiteral("FA-SOCIETE")}, {QStringLiteral("FA-SOCIETE")}, {QStringLiteral("AC-SOCIETE")}},
    };
    ouvrirAttente();
    ouvrirEffectues();
    EXPECT_EQ(attente->EdEntite->currentText(), atelier);
    EXPECT_EQ(effectues->EdEntite->currentText(), atelier);
    EXPECT_TRUE(effectues->AdvPanelEntite->isVisibleTo(effectues.get()));
    // The first case is the entity already selected, so it checks the filter applied on opening;
    // the next ones check a change of choice, including the move from all entities back to one.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entite);
        attente->EdEntite->setCurrentText(QString::fromLatin1(c.entite));
        effectues->EdEntite->setCurrentText(QString::fromLatin1(c.entite));
        EXPECT_EQ(TextesColonne(attente.get(), QStringLiteral("DbgFD"), 1), c.attente);
        EXPECT_EQ(TextesColonne(effectues.get(), QStringLiteral("DbgModePaiement"), 1), c.reglements);
        EXPECT_EQ(TextesColonne(effectues.get(), QStringLiteral("DBAdvGrid1"), 2), c.acomptes);
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListesReglements, TheCheckShowsTheInvoicesWhoseReceiptsDoNotMatchOrSaysAllIsConsistent)
{
    // Paid with exactly its amount received: nothing to report, so a message appears and no
    // window.
    facture(QStringLiteral("FA-JUSTE"), 2, 100, "TTF");
    recette(QStringLiteral("FA-JUSTE"), "FA", 100);
    ControlerCoherenceRecettes();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune incohérence détectée")});

    facture(QStringLiteral("FA-ECART"), 2, 100, "TTF");
    // One cent short is enough to be reported.
    recette(QStringLiteral("FA-ECART"), "FA", 99.99);
    // Drops the message of the first check, so that the later test for no messages covers the
    // second check alone.
    messages.clear();
    QStringList titres, cellules;
    QList<bool> boutons;
    // Must be registered before the check is run: the modal window blocks the call until it is
    // closed, and this function is what closes it. The texts are copied out because the window is
    // gone by the time they are compared.
    OnNextModal(QStringLiteral("FrmControleRecette"), [&](QWidget* f) {
        EXPECT_EQ(f->windowTitle(),
            QStringLiteral("Facture(s) en erreur lors du controle de cohérence entre montant de la facture et le montant encaissé pour la facture"));
        const QAbstractItemModel* m = Control<QTableView>(f, QStringLiteral("DbgListe"))->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            titres << m->headerData(c, Qt::Horizontal).toString();
            cellules << m->index(0, c).data().toString();
        }
        // The consistent invoice FA-JUSTE must not be listed beside the faulty one.
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        boutons = EtatsNavigation(f);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ControlerCoherenceRecettes();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("Facture"), QStringLiteral("Client"), QStringLiteral("Référence"), QStringLiteral("Date facture"),
            QStringLiteral("Date règlement"), QStringLiteral("Mnt. Facture"), QStringLiteral("Montant Encaissé")}));
    EXPECT_EQ(cellules,
        (QStringList{QStringLiteral("FA-ECART"), Client, QStringLiteral("Objet FA-ECART"), QStringLiteral("10/02/2026"), QStringLiteral("30/06/2026"),
            QStringLiteral("100,00"), QStringLiteral("99,99")}));
    // They move on the query whatever its row.
    EXPECT_EQ(boutons, (QList<bool>{true, true, true, true}));
    // The global pointer must not be left on the closed window.
    EXPECT_EQ(FrmControleRecette, nullptr);
}

TEST_F(ListesReglements, ClosingAfterAReceiptWasSavedRefreshesTheMainWindowWhenCalculAutoIsOn)
{
    // Counts the calls to the main window's hook. The hook refers to this local variable, so
    // TearDown clears it.
    int rafraichissements = 0;
    OuvertureExercicePrincipale = [&] { ++rafraichissements; };
    // A refresh needs both a receipt saved and automatic calculation; the last two cases remove
    // one condition each.
    const struct {
        bool recette, calculAuto;
        int attendus;
    } cas[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.recette) + " " + std::to_string(c.calculAuto));
        ParamGeneraux->SetCalculAuto(c.calculAuto);
        // Runs each case on both windows, the pending list first and then the settled one.
        for (bool recue : {false, true}) {
            rafraichissements = 0;
            // Left over on purpose from before the window: opening must clear it, or an earlier
            // receipt would cause a refresh on closing.
            RecetteEnregistree = true;
            // The cast gives both branches the common type QDialog*, which the conditional needs.
            std::unique_ptr<QDialog> liste(recue ? static_cast<QDialog*>(new TFrmListeReglementEff_2) : new TFrmListeReglement);
            // The window must survive its closing, as its visibility is read afterwards and liste
            // frees it.
            liste->setAttribute(Qt::WA_DeleteOnClose, false);
            EXPECT_FALSE(RecetteEnregistree);
            liste->show();
            // Stands for a receipt saved, or not, while the window is open; it is set after
            // opening because the constructor resets it.
            RecetteEnregistree = c.recette;
            PressKey(liste.get(), Qt::Key_Escape);
            EXPECT_FALSE(liste->isVisible());
            EXPECT_EQ(rafraichissements, c.attendus);
            // Closing just hides the window here, so it is destroyed explicitly to check that the
            // shared module pointer is cleared with it.
            liste.reset();
            EXPECT_EQ(MdListeReglement, nullptr);
        }
    }
}

} // namespace
