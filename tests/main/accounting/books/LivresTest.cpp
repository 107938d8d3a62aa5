// The receipts book and the purchases register on a real database: their lines as the user reads
// them on paper (order, signs, formats, débours, entity), the opening amounts and totals, the
// empty period, and the PDF twins under their preview codes.
#include "ParametersFixture.h"

#include "EditionsAutres.h"
#include "EditionsLivresPDF.h"
#include "OutilsDonnees.h"
#include "Sorties.h"
#include "UClassesPDF.h"
#include "FERecette.h"
#include "FSelectionDate.h"
#include "FSelectionDateAC.h"
#include "Globales.h"
#include "ImprimanteCourante.h"
#include "Livres.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "RapportImprime.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

// Inserts receipts, purchases and credit-note refunds, prints the two books to a PDF and compares
// the text with the lines and totals expected. SetUp makes 2025 the current year, recette, achat
// and remboursement add rows whose defaults a test can override, and recettes or achats then drive
// the selection window through imprimer, which writes to papier. Other tests go round the window:
// they open a book's data directly to read its amounts, or build a report on data already opened.
// Rows must be in place before a book is opened, and their dates come from here, always in 2025.
QDateTime Le(int Mois, int Jour, QTime Heure = QTime(0, 0))
{
    return QDateTime(QDate(2025, Mois, Jour), Heure);
}

struct Livres : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // A fatal failure in the base SetUp does not stop this one by itself.
        if (HasFatalFailure())
            return;
        inserer(S("EXERCICES"),
            {{S("ID"), 1}, {S("DT_DEB_EX"), QDate(2025, 1, 1).startOfDay()}, {S("DT_FIN_EX"), QDate(2025, 12, 31).startOfDay()},
                {S("EX_CLOTURE"), S("F")}, {S("EX_DEFAULT"), S("T")}});
        // These globals must agree with the EXERCICES row just inserted, and with the ID_EXERCICE
        // of 1 that the insert helpers write.
        IdExerciceCourant = 1;
        DebutExerciceCourant = QDate(2025, 1, 1);
        FinExerciceCourant = QDate(2025, 12, 31);
        // Only CHEQUE and VIR have a label. Tests use other codes to see how a line with an
        // unlisted payment mode is printed.
        inserer(S("TYPE_PAIEMENT"), {{S("CODE"), S("CHEQUE")}, {S("LIBELLE"), S("Chèque")}});
        inserer(S("TYPE_PAIEMENT"), {{S("CODE"), S("VIR")}, {S("LIBELLE"), S("Virement")}});
        inserer(S("CLIENT"), {{S("CLI_CODE"), S("C1")}, {S("CLI_RAISOC"), S("Dupont d'Arc")}});
        papier = home.path() + S("/livre.pdf");
    }
    void TearDown() override
    {
        // imprimer points the current printer at a file, which must not carry over to later tests.
        RetablirImprimanteParDefaut();
        NombrePagesDocument = 0;
        ParametersFixture::TearDown();
    }

    // By default a cheque receipt from client C1, not a disbursement, for the entity Atelier.
    // Autres replaces or adds columns by name. The three amounts are stored as given, with no
    // check that TTC equals HT + TVA.
    void recette(int Id, const QDateTime& Date, const char* Ref, double TTC, double HT, double TVA, const ParametresSql& Autres = {})
    {
        ParametresSql c = {{S("ID_EXERCICE"), 1}, {S("ID"), Id}, {S("ORDER_ID"), 1}, {S("TYPE_DF"), S("FA")}, {S("RC_CLI_CODE"), S("C1")},
            {S("RC_MONTANT"), TTC}, {S("RC_MONTANT_HT"), HT}, {S("RC_MONTANT_TVA"), TVA}, {S("RC_PAIEMENT"), S("CHEQUE")}, {S("RC_DATE"), Date},
            {S("RC_TYP_REC"), S("RECETTE")}, {S("DF_NUM"), S(Ref)}, {S("RC_REF"), S(Ref)}, {S("RC_NATURE"), S("Règlement ") + S(Ref)},
            {S("DF_DEBOURS"), S("F")}, {S("ENTITE_RAISOC"), S("Atelier")}};
        remplacer(c, Autres);
        inserer(S("RECETTE"), c);
    }
    // Type goes into AC_TYPE_DEP and decides how the books treat the expense. No supplier is set
    // by default, so that column prints blank unless Autres gives one.
    void achat(int Id, const QDateTime& Date, const char* Ref, const char* Type, double TTC, double HT, double TVA, const ParametresSql& Autres = {})
    {
        ParametresSql c = {{S("ID_EXERCICE"), 1}, {S("ID"), Id}, {S("ORDER_ID"), 1}, {S("AC_TYPE_DEP"), S(Type)}, {S("AC_DATE"), Date},
            {S("AC_REF"), S(Ref)}, {S("AC_NATURE"), S("Achat ") + S(Ref)}, {S("AC_MONTANT"), TTC}, {S("AC_MONTANT_HT"), HT},
            {S("AC_MONTANT_TVA"), TVA}, {S("AC_PAIEMENT"), S("VIR")}, {S("DF_NUM_RBT"), S("")}, {S("ENTITE_RAISOC"), S("Atelier")}};
        remplacer(c, Autres);
        inserer(S("ACHAT"), c);
    }
    // A credit note refunded by an expense line of kind AVOIR, its document a disbursement or not.
    void remboursement(int Id, const QDateTime& Date, const char* Avoir, double TTC, double HT, double TVA, bool Debours = false)
    {
        // The refund needs two rows tied by the same DF_NUM: the credit note, which holds the
        // client and the disbursement flag, and the expense that pays it back. Amounts are stored
        // positive and the receipts book turns them negative.
        inserer(S("FACTDEV"),
            {{S("DF_NUM"), S(Avoir)}, {S("DF_TYPE"), S("AV")}, {S("ID_EXERCICE"), 1}, {S("CLI_CODE"), S("C1")}, {S("CLI_RAISOC"), S("Dupont d'Arc")},
                {S("DF_DEBOURS"), Debours ? S("T") : S("F")}});
        achat(Id, Date, Avoir, "AVOIR", TTC, HT, TVA, {{S("DF_NUM"), S(Avoir)}});
    }
    // Overrides are written over the column already in the list, because an INSERT that named a
    // column twice would be rejected. Unknown names are appended.
    static void remplacer(ParametresSql& c, const ParametresSql& Autres)
    {
        for (const auto& [nom, v] : Autres) {
            bool remplace = false;
            for (auto& [n, w] : c)
                if (n == nom) {
                    w = v;
                    remplace = true;
                }
            if (!remplace)
                c.push_back({nom, v});
        }
    }

    // The book of the period printed from its window, on paper as a PDF file; "Hors débours" as said.
    void imprimer(
        void (*Afficher)(QWidget*), const QString& Fenetre, const char* Debut, const char* Fin, bool HorsDebours = false, bool Annuler = false)
    {
        // Registered before Afficher is called, because that call returns only once the modal
        // window has closed.
        OnNextModal(Fenetre, [=, this](QWidget* w) {
            TypeText(w, S("EdDateDebut"), S(Debut), AfterTyping::Leave);
            TypeText(w, S("EdDateFin"), S(Fin), AfterTyping::Leave);
            if (HorsDebours)
                ClickButton(w, S("CbxHorsDebours"));
            // The print choice is expected only if no message was raised and the test awaits a
            // book. For an empty period that dialog never opens, and a step left waiting would
            // fail the check at the end.
            if (messages.calls().empty() && livreAttendu)
                OnNextModal(S("FrmImpAper"), [=, this](QWidget* c) {
                    // The output goes to the file before the choice is made, so that nothing
                    // reaches an actual printer.
                    ImprimanteCourante().setOutputFileName(papier);
                    ClickButton(c, Annuler ? S("BtnAnnuler") : S("RgChoixImpression0"));
                    if (!Annuler)
                        ClickButton(c, S("BtnValider"));
                });
            // This comes after the inner step is registered, since the click opens the print
            // choice and waits for it.
            ClickButton(w, S("BtnOui"));
            EXPECT_FALSE(w->isVisible());
        });
        Afficher(nullptr);
        // Fails the test if an expected window never opened, as its checks would then have been
        // skipped in silence.
        ExpectModalStepsDone();
    }
    void recettes(const char* Debut, const char* Fin, bool HorsDebours = false)
    {
        imprimer(AfficherSelectionLivreRecettes, S("FrmSelectionDate"), Debut, Fin, HorsDebours);
    }
    void achats(const char* Debut, const char* Fin, bool HorsDebours = false)
    {
        imprimer(AfficherSelectionLivreAchats, S("FrmSelectionDateAC"), Debut, Fin, HorsDebours);
    }
    // The printed lines that hold one of the texts, spaces squeezed.
    QStringList lignes(const QString& Texte, const QString& Motif)
    {
        QStringList l;
        // The pattern is tried on the raw line and the spaces are squeezed afterwards, so a
        // pattern anchored at the start must allow for leading spaces.
        for (const QString& ligne : Texte.split(QLatin1Char('\n')))
            if (ligne.contains(QRegularExpression(Motif)))
                l << ligne.simplified();
        return l;
    }

    // The printer writes here and the tests read here, so the file also shows whether anything was
    // printed.
    QString papier;
    // Set to false by a test whose period is empty, so that imprimer does not wait for the print
    // choice.
    bool livreAttendu = true;
};

TEST_F(Livres, TheReceiptsBookListsItsLinesByDateWithRefundsNegativeAndRoundedTotals)
{
    // Keys against the dates; the last day counts whatever its hour; an amount rounding to 0 prints "-".
    recette(3, Le(1, 10), "FA-3", 40.004, 33.337, 6.667);
    // At 17:45 on the last day, this receipt is later than midnight of the end date and must still
    // be included.
    recette(1, Le(3, 31, QTime(17, 45)), "FA-1", 120, 100, 20);
    // The payment mode has no label, so the line is printed with nothing after its amounts.
    // Inserted after FA-3, it is nevertheless listed before it on the same day.
    recette(2, Le(1, 10), "FA-2", 0.004, 0.003, 0.001, {{S("RC_PAIEMENT"), S("INCONNU")}});
    recette(4, Le(4, 1), "FA-4", 500, 500, 0);
    // Dated inside the period but left out because of its kind, whereas FA-4 is left out by its
    // date.
    recette(5, Le(2, 1), "GD-5", 70, 70, 0, {{S("RC_TYP_REC"), S("GAINSDIV")}});
    remboursement(1, Le(2, 14), "AV-1", 24, 20, 4);
    recettes("01/01/2025", "31/03/2025");
    EXPECT_TRUE(messages.calls().empty());
    const QString texte = PdfTexte(papier);
    EXPECT_EQ(lignes(texte, S("FA-|AV-|GD-")),
        (QStringList{S("10/01/2025 FA-2 Dupont d'Arc Règlement FA-2 - - -"), S("10/01/2025 FA-3 Dupont d'Arc Règlement FA-3 33,34 6,67 40,00 Chèque"),
            S("14/02/2025 AV-1 Dupont d'Arc Achat AV-1 -20,00 -4,00 -24,00 Virement"),
            S("31/03/2025 FA-1 Dupont d'Arc Règlement FA-1 100,00 20,00 120,00 Chèque")}))
        << texte.toStdString();
    // 33.337 + 0.003 - 20 + 100 = 113.34; 6.667 + 0.001 - 4 + 20 = 22.668 → 22.67; 40.004 + 0.004 - 24 + 120 = 136.008.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Total\\s+113,34\\s+22,67\\s+136,01")))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(S("Montant initial sur la période")));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Période sélectionnée du :\\s+01/01/2025\\s+au 31/03/2025"))));
    for (const char* attendu : {"Livre des recettes", "Avec débours", "Edité le ", "Page n°"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Date\\s+Référence de la pièce\\s+Client\\s+Nature\\s+HT\\s+TVA\\s+TTC\\s+Règlement"))));
}

TEST_F(Livres, APeriodOfRefundsOnlyPrintsThemAsNegativeCreditNoteLines)
{
    // With no receipt at all, the refunds alone must keep the period from being taken as empty.
    // The totals are -50 - 10 = -60, -10 - 2 = -12 and -60 - 12 = -72.
    remboursement(1, Le(5, 2), "AV-1", 60, 50, 10);
    remboursement(2, Le(5, 3), "AV-2", 12, 10, 2);
    recettes("01/05/2025", "31/05/2025");
    const QString texte = PdfTexte(papier);
    EXPECT_EQ(lignes(texte, S("AV-")),
        (QStringList{S("02/05/2025 AV-1 Dupont d'Arc Achat AV-1 -50,00 -10,00 -60,00 Virement"),
            S("03/05/2025 AV-2 Dupont d'Arc Achat AV-2 -10,00 -2,00 -12,00 Virement")}));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Total\\s+-60,00\\s+-12,00\\s+-72,00")))) << texte.toStdString();
}

TEST_F(Livres, HorsDeboursLeavesOutDisbursementsFromBothBooks)
{
    recette(1, Le(6, 1), "FA-1", 120, 100, 20);
    recette(2, Le(6, 2), "DB-2", 80, 80, 0, {{S("DF_DEBOURS"), S("T")}});
    // The flag is on the credit note, not on the expense line, so the book has to look at the
    // document to drop AV-3 and keep AV-4.
    remboursement(1, Le(6, 3), "AV-3", 24, 20, 4, true);
    remboursement(2, Le(6, 4), "AV-4", 12, 10, 2);
    achat(3, Le(6, 5), "AC-5", "ACHAT", 60, 50, 10);
    achat(4, Le(6, 6), "AC-6", "DEBOURS", 30, 30, 0);
    // Neither credit note is expected among the purchases, with or without disbursements: refunds
    // belong to the receipts book.
    struct Cas {
        bool horsDebours;
        QStringList recettes, achats;
        const char* mention;
    } const cas[] = {{false, {S("FA-1"), S("DB-2"), S("AV-3"), S("AV-4")}, {S("AC-5"), S("AC-6")}, "Avec débours"},
        {true, {S("FA-1"), S("AV-4")}, {S("AC-5")}, "Hors débours"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mention);
        for (bool livreRecettes : {true, false}) {
            // Removed before each print, so that a print that fails cannot pass by reading the
            // previous book.
            QFile::remove(papier);
            if (livreRecettes)
                recettes("01/06/2025", "30/06/2025", c.horsDebours);
            else
                achats("01/06/2025", "30/06/2025", c.horsDebours);
            const QString texte = PdfTexte(papier);
            QStringList refs;
            // Detail lines are those that begin with a June date. Once squeezed, their second word
            // is the reference.
            for (const QString& l : lignes(texte, S("^\\s*\\d\\d/06/2025")))
                refs << l.section(QLatin1Char(' '), 1, 1);
            EXPECT_EQ(refs, livreRecettes ? c.recettes : c.achats) << texte.toStdString();
            EXPECT_TRUE(texte.contains(S(c.mention)));
        }
    }
}

TEST_F(Livres, ThePurchasesRegisterListsEveryExpenseByDateWithRawTotals)
{
    inserer(S("FOURNISSEUR"), {{S("FOU_CODE"), S("F1")}, {S("FOU_RAISOC"), S("Papeterie L'Encre")}});
    // Amounts below a cent separate the printed figures from the sums: 0.005 prints 0,01 and 0.001
    // prints 0,00, while the totals keep them in full.
    achat(2, Le(2, 3), "AC-2", "ACHAT", 0.006, 0.005, 0.001, {{S("AC_FOU_CODE"), S("F1")}});
    achat(1, Le(2, 3), "AC-1", "ACHAT", 120, 100, 20, {{S("AC_FOU_CODE"), S("F1")}});
    // A payment mode no longer listed still leaves the expense in the register.
    achat(3, Le(1, 28, QTime(9, 0)), "AC-3", "ACHAT", 18, 15, 3, {{S("AC_PAIEMENT"), S("DISPARU")}});
    remboursement(4, Le(2, 1), "AV-4", 24, 20, 4);
    achat(5, Le(3, 1), "AC-5", "ACHAT", 99, 99, 0);
    achats("01/01/2025", "28/02/2025");
    const QString texte = PdfTexte(papier);
    EXPECT_EQ(lignes(texte, S("AC-|AV-")),
        (QStringList{S("28/01/2025 AC-3 Achat AC-3 15,00 3,00 18,00"), S("03/02/2025 AC-1 Papeterie L'Encre Achat AC-1 100,00 20,00 120,00 Virement"),
            S("03/02/2025 AC-2 Papeterie L'Encre Achat AC-2 0,01 0,00 0,01 Virement")}))
        << texte.toStdString();
    // 15 + 100 + 0.005 = 115.005, 3 + 20 + 0.001 = 23.001 and 18 + 120 + 0.006 = 138.006, each
    // rounded only when printed.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Total\\s+115,01\\s+23,00\\s+138,01")))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Date\\s+Réf. de la pièce\\s+Fournisseur\\s+Nature\\s+HT\\s+TVA\\s+TTC\\s+Règlement"))));
    EXPECT_TRUE(texte.contains(S("Livre des achats")));

    // The register's totals are the raw sums, the receipts book's are rounded.
    TMontantsLivre m;
    ASSERT_TRUE(OuvrirLivreAchats({QDate(2025, 1, 1), QDate(2025, 2, 28)}, m));
    EXPECT_DOUBLE_EQ(m.TotalTTC, 138.006);
    recette(1, Le(2, 3), "FA-1", 0.006, 0.005, 0.001);
    ASSERT_TRUE(OuvrirLivreRecettes({QDate(2025, 2, 1), QDate(2025, 2, 28)}, m));
    // The receipt of 0.006 less the refund AV-4 of 24 gives -23.994, rounded to -23.99. The same m
    // is reused, so opening the second book must overwrite the totals of the first.
    EXPECT_DOUBLE_EQ(m.TotalTTC, -23.99);
}

TEST_F(Livres, AnEmptyPeriodTellsSoAndClosesTheWindow)
{
    // Both tables hold a July row, so it is the period that is empty and not the tables.
    recette(1, Le(7, 1), "FA-1", 10, 10, 0);
    achat(1, Le(7, 1), "AC-1", "ACHAT", 10, 10, 0);
    livreAttendu = false;
    recettes("01/08/2025", "31/08/2025");
    achats("01/08/2025", "31/08/2025");
    EXPECT_EQ(
        messages.textsOf(Kind::Info), (QStringList{S("Aucune recette pour la période définie"), S("Aucun achat réalisé sur la période définie")}));
    // No book may be printed after the message, not even one without lines.
    EXPECT_FALSE(QFile::exists(papier));
}

TEST_F(Livres, ACancelledPrintChoicePrintsNothing)
{
    recette(1, Le(7, 1), "FA-1", 10, 10, 0);
    // The printer already points at papier when the choice is cancelled, so a missing file does
    // mean that nothing was printed.
    imprimer(AfficherSelectionLivreRecettes, S("FrmSelectionDate"), "01/07/2025", "31/07/2025", false, true);
    EXPECT_FALSE(QFile::exists(papier));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Livres, TheOpeningLineShowsWhenAnyOfItsAmountsIsNotZero)
{
    recette(1, Le(1, 5), "FA-1", 120, 100, 20);
    TMontantsLivre m;
    // Opened once: every report in the loop prints these same lines, while its opening amounts are
    // passed to the constructor and need not exist in the database.
    ASSERT_TRUE(OuvrirLivreRecettes({QDate(2025, 1, 1), QDate(2025, 1, 31)}, m));
    // In "VAT alone" the TTC is 0 because -2.5 and 2.5 cancel out, yet the line is due, so each
    // amount must be tested and not just the total. A null ligne means that no opening line is
    // expected.
    struct Cas {
        const char* nom;
        double ttc, ht, tva;
        const char* ligne;
    } const cas[] = {{"none", 0, 0, 0, nullptr}, {"VAT alone", 0, -2.5, 2.5, "Montant initial sur la période -2,50 2,50 0,00"},
        {"all", 240, 200, 40, "Montant initial sur la période 200,00 40,00 240,00"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFrmERecette e(QDate(2025, 1, 1), QDate(2025, 1, 31), true, false, c.ttc, c.ht, c.tva, 120 + c.ttc, 100 + c.ht, 20 + c.tva);
        const QString fichier = home.path() + S("/initial.pdf");
        RapportEnPdf(e.QrRecette, home.path() + S("/"), S("initial.pdf"));
        const QString texte = PdfTexte(fichier);
        const QStringList initial = lignes(texte, S("Montant initial"));
        EXPECT_EQ(initial, c.ligne == nullptr ? QStringList() : QStringList{S(c.ligne)}) << texte.toStdString();
        // With nothing to carry in, the label must be absent from the report and not merely blank.
        EXPECT_EQ(e.QrRecette.Composant<TQRLabel>(S("LblInitTVA")) != nullptr, c.ligne != nullptr);
        EXPECT_EQ(e.QrRecette.Bande(S("QrBandColonnes"))->Color, QColor(Qt::white));
        QFile::remove(fichier);
    }
}

TEST_F(Livres, TheOpeningAmountsAndLinesFollowTheEntityBoundAsItStands)
{
    // The apostrophes would break a query that pasted the name into its text.
    const QString entite = S("L'Atelier d'en face");
    recette(1, Le(1, 5), "FA-1", 120, 100, 20, {{S("ENTITE_RAISOC"), entite}});
    recette(2, Le(1, 6), "FA-2", 60, 50, 10);
    inserer(S("INIT_CA"), {{S("ANNEE"), 2025}, {S("ENTITE_RAISOC"), entite}, {S("BIENS_01"), 100.0}, {S("BIENS_01_TVA"), 20.0}});
    inserer(S("INIT_CA"), {{S("ANNEE"), 2025}, {S("ENTITE_RAISOC"), S("Atelier")}, {S("SERV_01"), 1000.0}, {S("SERV_01_TVA"), 200.0}});
    // For the one entity, 100 + 20 = 120 is carried in, and its receipt of 120 makes 240. TOUTES
    // takes in both entities: 120 + 1200 = 1320, then the receipts 120 + 60 bring it to 1500.
    struct Cas {
        QString entite;
        double initTTC, initTVA, totalTTC;
    } const cas[] = {{entite, 120, 20, 240}, {S("TOUTES"), 1320, 220, 1500}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entite.toStdString());
        TMontantsLivre m;
        ASSERT_TRUE(OuvrirLivreRecettes({QDate(2025, 1, 1), QDate(2025, 1, 31), false, c.entite}, m));
        EXPECT_DOUBLE_EQ(m.InitTTC, c.initTTC);
        EXPECT_DOUBLE_EQ(m.InitTVA, c.initTVA);
        EXPECT_DOUBLE_EQ(m.InitHT, c.initTTC - c.initTVA);
        EXPECT_DOUBLE_EQ(m.TotalTTC, c.totalTTC);
    }
}

TEST_F(Livres, ThePreviewExportsBothBooksUnderTheirCodes)
{
    DefinirEditionsLivresPDF();
    recette(1, Le(1, 5), "FA-1", 120, 100, 20);
    achat(1, Le(1, 6), "AC-1", "ACHAT", 60, 50, 10);
    TMontantsLivre m;
    // Both books are opened first because the reports built below print the lines of data already
    // open. The amounts returned in m are not used.
    ASSERT_TRUE(OuvrirLivreRecettes({QDate(2025, 1, 1), QDate(2025, 1, 31)}, m));
    ASSERT_TRUE(OuvrirLivreAchats({QDate(2025, 1, 1), QDate(2025, 1, 31)}, m));
    for (const char* code : {"R", "A"}) {
        SCOPED_TRACE(code);
        const TEditionAutre* edition = EditionAutre(S(code));
        ASSERT_NE(edition, nullptr);
        ASSERT_TRUE(edition->Exportable());
        TValeursEdition v;
        v.Code = S(code);
        v.DateDebut = QDate(2025, 1, 1);
        v.DateFin = QDate(2025, 1, 31);
        v.Debours = true;
        // Opening TTC, HT and TVA, then the totals in the same order; on paper they come out as
        // HT, TVA, TTC. They differ from the sums of the rows, which shows that the report prints
        // what it is given.
        v.Montants = {12, 10, 2, 132, 110, 22};
        QString texte;
        edition->Construire(v, false, [&](TQuickRep& Rapport) {
            RapportEnPdf(Rapport, home.path() + S("/"), S("livre.pdf"));
            // papier is the very path written on the line above. It is read at once because the
            // next code overwrites it.
            texte = PdfTexte(papier);
        });
        // The pattern accepts either reference, so exactly one match means that each book lists
        // its own row and not the other's.
        EXPECT_EQ(lignes(texte, S("FA-1|AC-1")).size(), 1) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QRegularExpression(S("Montant initial sur la période\\s+10,00\\s+2,00\\s+12,00")))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QRegularExpression(S("Total\\s+110,00\\s+22,00\\s+132,00"))));
        EXPECT_TRUE(texte.contains(S("Hors débours")));
    }
}

} // namespace
