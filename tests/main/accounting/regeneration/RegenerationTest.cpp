// The regeneration of a closed year's documents on a real database: one PDF per settled document
// of the year in its kind's folder, the three books in the results folder, the layout each
// document takes, the lines and the treasury it prepares, the wait window, and a failure midway.
#include "FAttenteCloture.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MRegeneration.h"
#include "MTreso.h"
#include "MentionsFixture.h"
#include "RegenerationDocuments.h"
#include "RegistreFenetres.h"
#include "TotauxDocument.h"
#include "UClassesParam.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>

namespace {

using Kind = ScriptedMessages::Kind;

// The bounds are repeated as text in resultat, which builds the books' file names, so a change
// here must be made there too.
const QDate Debut(2025, 1, 1), Fin(2025, 12, 31);
// Compared as a whole with the message shown, including the year's ID, 3, which SetUp inserts.
const QString FinMessage = QStringLiteral("La regénération des documents l'exercice N°3 s'est effectuée correctement");

QDateTime Le(int Mois, int Jour)
{
    return QDateTime(QDate(2025, Mois, Jour), QTime(0, 0));
}

// What the wait window shows when the final message comes: it lives until then.
struct EtatAttente {
    // Stays false when no wait window is found, so a test must check it before trusting the rest.
    // The other defaults are the opposite of what the wait window test expects, so a value that
    // was not read makes it fail.
    bool Vue = false;
    bool TitreAAActif = true, BarreAAVisible = true, FacturesFaites = false, TresoFaite = false;
    QString CompteurFactures;
    int BarreFactures = 0;
};

// Uses the final information message as the moment to look at the wait window, which can no longer
// be inspected once the run has returned. It copies plain values into Etat rather than keeping
// pointers to widgets that are about to go.
class MessagesObserves : public ScriptedMessages {
public:
    bool MessageDlgInfo(const QString& Messages) override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFrmAttenteCloture*>(w)) {
                Etat.Vue = true;
                Etat.TitreAAActif = f->findChild<QLabel*>(QStringLiteral("LblTitreAvoirsAA"))->isEnabled();
                // isHidden tells whether the widget itself was hidden, whatever the state of its
                // parents; isVisible would also depend on the window being on screen.
                Etat.BarreAAVisible = !f->PBAvoirsAA->isHidden();
                Etat.FacturesFaites = !f->ImageFacturesOK->isHidden();
                Etat.TresoFaite = !f->ImageTresoOK->isHidden();
                Etat.CompteurFactures = f->LblFactures->text();
                Etat.BarreFactures = f->PBFactures->value();
            }
        // The base class still receives the message, so textsOf and callsOf keep working on this
        // object.
        return ScriptedMessages::MessageDlgInfo(Messages);
    }
    EtatAttente Etat;
};

} // namespace

// Menuiserie Dupont's closed year 2025 (ID 3): its settled invoice FA-2025-00001 of 10/03/2025,
// 2 × 60.00 at 20 % to Durand SARL, and, when a test asks for them, other documents, a bank
// account with its movements and expenses. Each kind goes to its own folder under HOME.
struct Regeneration : Mentions {
    static inline const QString NumFacture = QStringLiteral("FA-2025-00001");

    void SetUp() override
    {
        Mentions::SetUp();
        // A fatal assertion in the base SetUp only leaves that function; without this test the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The year starts open so that each test can still add its rows; regenerer closes it just
        // before the run.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 3}, {QStringLiteral("DT_DEB_EX"), Debut}, {QStringLiteral("DT_FIN_EX"), Fin},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
        // The current year held in these globals must match the row inserted above.
        IdExerciceCourant = 3;
        DebutExerciceCourant = Debut;
        FinExerciceCourant = Fin;
        // One folder per kind, so a document written to the wrong place is missed where the test
        // looks for it.
        Chemins->SetChemFacture(dossier("Factures"));
        Chemins->SetChemAcompte(dossier("Acomptes"));
        Chemins->SetChemAvoir(dossier("Avoirs"));
        Chemins->SetChemAAcompte(dossier("Avoirs Acomptes"));
        Chemins->SetChemResultat(dossier("Résultats"));
        // Starting point of each test: existing files are not replaced and invoices have no
        // subtotals. Tests that need otherwise set it themselves before regenerer.
        ParamGeneraux->SetReplaceFichier(false);
        ParamGeneraux->SetSousTotFact(false);
        // Two units at 60.00 net and 72.00 with tax make 120.00 net and 144.00 with tax, the
        // amount of the receipt in the first test.
        reglee(NumFacture, QStringLiteral("FA"), {{2, 60, 72}}, Le(3, 10));
    }
    void TearDown() override
    {
        // The lines sit in a global data module that outlives the test, so they are emptied before
        // the base class takes its own part down.
        CdsVide();
        Mentions::TearDown();
    }
    static void CdsVide()
    {
        // A test may end without the module having been created or its dataset opened, hence both
        // checks.
        if (MdBaseFactDev != nullptr && MdBaseFactDev->CdsLigFact.Active())
            MdBaseFactDev->CdsLigFact.EmptyDataSet();
    }

    // The trailing slash is part of the result: callers append the file name directly.
    QString dossier(const QString& Nom) const { return home.path() + QLatin1Char('/') + Nom + QLatin1Char('/'); }

    // A validated and settled document of the year.
    void reglee(const QString& Num, const QString& Type, const std::vector<TLigneStockee>& Lignes, const QDateTime& Date, ParametresSql Autres = {})
    {
        // These are defaults that Autres overrides before the row is written. Passing DF_REGLEE =
        // F, for instance, gives a validated but unsettled invoice.
        ParametresSql entete
            = {{QStringLiteral("DF_DATE"), Date}, {QStringLiteral("DF_DATE_ECHEANCE"), Date}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), Date}};
        remplacer(entete, Autres);
        facture(Num, Type, Lignes, entete);
    }
    // A validated and settled deposit of the customer on the invoice.
    void acompte(const QString& Num, const QString& Facture, const QString& Client, double Montant)
    {
        // Montant includes 20 % VAT: 60 is stored as 50 net and 10 of tax. The date is the same
        // for each deposit, 20/02/2025, inside the year.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("ID_EXERCICE"), 3}, {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_FACT_ASS"), Facture},
                {QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("DF_DATE_ACT"), QDate(2025, 2, 20)}, {QStringLiteral("DF_MONTANT"), Montant},
                {QStringLiteral("DF_MONTANT_HT"), Montant / 1.2}, {QStringLiteral("DF_MONTANT_TVA"), Montant - Montant / 1.2},
                {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), Montant}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 0.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("Chèque")},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CREATION"), QStringLiteral("M")},
                {QStringLiteral("DESCRIPTION"), QStringLiteral("Acompte ") + Num}, {QStringLiteral("CIVILITE"), 0},
                {QStringLiteral("CLI_ADR_FACT"), 0}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Menuiserie Dupont")}});
    }
    // SoldeInitial may be negative, for an account that starts overdrawn.
    void compte(const QString& Nom, double SoldeInitial)
    {
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), Nom}, {QStringLiteral("RBA_LIB"), QStringLiteral("Compte ") + Nom},
                {QStringLiteral("SOLDE_INITIAL"), SoldeInitial}, {QStringLiteral("RBA_DEFAUT"), QStringLiteral("F")}});
    }
    // A receipt of the year, or of the year before (made when first needed) when dated before it.
    void recette(int Id, const QDateTime& Date, double Montant, const QString& Nature, const QString& Compte = QStringLiteral("BQ1"))
    {
        // A receipt of 30/12/2024 goes to year 2, one of 03/02/2025 to year 3.
        const int exercice = Date.date() < Debut ? 2 : 3;
        // Year 2 is made once and reused by later receipts. Its bounds derive from Debut:
        // 01/01/2024 to 31/12/2024.
        if (exercice == 2 && valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES WHERE ID = 2")).toInt() == 0)
            inserer(QStringLiteral("EXERCICES"),
                {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), Debut.addYears(-1)}, {QStringLiteral("DT_FIN_EX"), Debut.addDays(-1)},
                    {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
        // Montant includes 20 % VAT, so 144 is split into 120 and 24. The receipt names the
        // fixture's invoice and customer whatever its amount or account.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("DF_NUM"), NumFacture},
                {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("RC_MONTANT"), Montant},
                {QStringLiteral("RC_MONTANT_HT"), Montant / 1.2}, {QStringLiteral("RC_MONTANT_TVA"), Montant - Montant / 1.2},
                {QStringLiteral("RC_DATE"), Date}, {QStringLiteral("RC_TYP_REC"), QStringLiteral("RECETTE")}, {QStringLiteral("RC_NATURE"), Nature},
                {QStringLiteral("RBA_NOM"), Compte}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}});
    }
    // Expenses belong to year 3 and to account BQ1, which the test creates with compte. They carry
    // no VAT, so the net amount equals Montant. Passing DEBOURS as the type makes a disbursement.
    void depense(int Id, const QDateTime& Date, double Montant, const QString& Nature, const QString& Type = QStringLiteral("ACHAT"))
    {
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 3}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("AC_TYPE_DEP"), Type},
                {QStringLiteral("AC_DATE"), Date}, {QStringLiteral("AC_REF"), QStringLiteral("F%1").arg(Id)}, {QStringLiteral("AC_NATURE"), Nature},
                {QStringLiteral("AC_MONTANT"), Montant}, {QStringLiteral("AC_MONTANT_HT"), Montant}, {QStringLiteral("AC_MONTANT_TVA"), 0.0},
                {QStringLiteral("RBA_NOM"), QStringLiteral("BQ1")}, {QStringLiteral("DF_NUM_RBT"), QString()}});
    }

    // The year is closed once its rows are written, as the closing leaves it.
    void regenerer()
    {
        // Setting the flag again does no harm, so a test may call regenerer several times in a
        // loop.
        sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 3"));
        RegenererDocuments(nullptr, 3, Debut, Fin);
    }
    QString resultat(const char* Livre) const
    {
        return dossier("Résultats") + QString::fromUtf8(Livre) + QStringLiteral(" du 01-01-2025 au 31-12-2025.pdf");
    }
    // Runs of spaces and line breaks become one space, so an expected phrase matches even when the
    // layout spreads it over columns or lines.
    static QString texte(const QString& Pdf) { return PdfTexte(Pdf).simplified(); }
};

TEST_F(Regeneration, EverySettledDocumentOfTheYearAndTheThreeBooksAreWrittenAgain)
{
    // Validated and dated in the year but not settled: it must leave no PDF.
    reglee(QStringLiteral("FA-2025-00002"), QStringLiteral("FA"), {{1, 10, 12}}, Le(4, 2), {{QStringLiteral("DF_REGLEE"), QStringLiteral("F")}});
    acompte(QStringLiteral("AC-2025-00001"), NumFacture, QStringLiteral("CL00001"), 60);
    reglee(QStringLiteral("AV-2025-00001"), QStringLiteral("AV"), {{1, 100, 120}}, Le(5, 5));
    // This credit note has no lines, so its totals are given in the header: 50 net, 10 of tax, 60
    // in all.
    reglee(QStringLiteral("AA-2025-00001"), QStringLiteral("AA"), {}, Le(5, 6),
        {{QStringLiteral("DF_MONTANT"), 50.0}, {QStringLiteral("DF_MONTANT_TVA"), 10.0}, {QStringLiteral("DF_MONTANT_TTC"), 60.0}});
    compte(QStringLiteral("BQ1"), 1000);
    recette(1, Le(3, 12), 144, QStringLiteral("Règlement Durand"));
    depense(1, Le(3, 20), 60, QStringLiteral("Fournitures bois"));
    depense(2, Le(3, 21), 25, QStringLiteral("Timbres pour Durand"), QStringLiteral("DEBOURS"));

    MessagesObserves observes;
    regenerer();

    EXPECT_EQ(observes.textsOf(Kind::Info), QStringList{FinMessage});
    EXPECT_TRUE(observes.callsOf(Kind::Erreur).empty());
    const QString facture = dossier("Factures") + NumFacture + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(facture));
    EXPECT_TRUE(texte(facture).contains(QStringLiteral("Durand SARL")));
    EXPECT_TRUE(texte(facture).contains(NumFacture));
    // Neither the unsettled invoice nor the invoice of 2024.
    EXPECT_EQ(QDir(dossier("Factures")).entryList(QDir::Files), QStringList{NumFacture + QStringLiteral(".pdf")});
    const QString pdfs[][2] = {{dossier("Acomptes"), QStringLiteral("AC-2025-00001")}, {dossier("Avoirs"), QStringLiteral("AV-2025-00001")},
        {dossier("Avoirs Acomptes"), QStringLiteral("AA-2025-00001")}};
    for (const auto& [dossierGenre, numero] : pdfs) {
        SCOPED_TRACE(numero.toStdString());
        const QString fichier = dossierGenre + numero + QStringLiteral(".pdf");
        ASSERT_TRUE(QFile::exists(fichier));
        EXPECT_TRUE(texte(fichier).contains(numero));
    }
    // The global keeps the kind of the last document handled, which shows that the deposit credit
    // notes come last.
    EXPECT_EQ(TypeDFCourant, QStringLiteral("AA"));
    // The credit note entered before VAT prints its line and its VAT table of its own amounts.
    const QString avoir = texte(dossier("Avoirs") + QStringLiteral("AV-2025-00001.pdf"));
    EXPECT_TRUE(avoir.contains(QStringLiteral("Ligne 1 1,00 100,00 20,00% 100,00"))) << avoir.toStdString();
    EXPECT_TRUE(avoir.contains(QStringLiteral("20,00% 100,00 € 20,00 €")));

    // The books list every line, disbursements included, and say so.
    const QString achats = texte(resultat("Achats"));
    EXPECT_TRUE(achats.contains(QStringLiteral("Fournitures bois"))) << achats.toStdString();
    EXPECT_TRUE(achats.contains(QStringLiteral("Timbres pour Durand")));
    EXPECT_TRUE(achats.contains(QStringLiteral("Avec débours")));
    const QString recettes = texte(resultat("Recette"));
    EXPECT_TRUE(recettes.contains(QStringLiteral("Règlement Durand"))) << recettes.toStdString();
    EXPECT_TRUE(recettes.contains(QStringLiteral("Avec débours")));
    const QString treso = texte(resultat("Livre de trésorerie"));
    // The balances follow the movements in date order: 1,000 at opening, 1,144 after the receipt
    // of 144, 1,084 after the purchase of 60.
    for (const char* attendu : {"Solde du compte au 01/01/2025", "Règlement Durand", "Fournitures bois", "1 000,00", "1 144,00", "1 084,00"})
        EXPECT_TRUE(treso.contains(QString::fromUtf8(attendu))) << attendu << "\n" << treso.toStdString();
}

TEST_F(Regeneration, SeveralLanguagesAreAskedOnceForTheRun)
{
    reglee(QStringLiteral("FA-2025-00002"), QStringLiteral("FA"), {{1, 10, 12}}, Le(4, 2));
    reglee(QStringLiteral("AV-2025-00001"), QStringLiteral("AV"), {{1, 100, 120}}, Le(5, 5));
    // Each language gets its own invoice title, so the text of the PDF shows which one was used.
    for (const char* code : {"EN", "DE"})
        inserer(QStringLiteral("LANGUAGE"),
            {{QStringLiteral("CODE_LANG"), QString::fromLatin1(code)},
                {QStringLiteral("NOM_FACTURE"), QString::fromLatin1(code) + QStringLiteral(" INVOICE")}});
    ParamGeneraux->SetMultiLingue(true);
    int questions = 0;
    // Takes the place of the language window: it counts the calls and answers DE, and returning
    // true accepts the choice.
    Fenetres::ChoisirLangue = [&](QString& Code) {
        ++questions;
        Code = QStringLiteral("DE");
        return true;
    };
    // The hook captures locals of this test by reference, so it must be removed on each way out, a
    // failed assertion included, or a later call would use dead variables.
    const auto vider = qScopeGuard([] { Fenetres::Vider(); });
    regenerer();
    // Two invoices and a credit note are printed, two kinds in all, yet the question comes once.
    EXPECT_EQ(questions, 1);
    for (const QString& numero : {NumFacture, QStringLiteral("FA-2025-00002")}) {
        SCOPED_TRACE(numero.toStdString());
        EXPECT_TRUE(texte(dossier("Factures") + numero + QStringLiteral(".pdf")).contains(QStringLiteral("DE INVOICE")));
    }
    // The languages were given no credit note title, so the test checks just that the file exists.
    EXPECT_TRUE(QFile::exists(dossier("Avoirs") + QStringLiteral("AV-2025-00001.pdf")));
}

TEST_F(Regeneration, AnExistingFileIsKeptUnderACounterUnlessReplaceFichierIsOn)
{
    for (const bool remplacer : {false, true}) {
        SCOPED_TRACE(remplacer ? "REPLACE_FICHIER" : "sans REPLACE_FICHIER");
        // The folder is emptied at each pass; otherwise the "(1)" file left by the first would be
        // found by the second.
        QDir(dossier("Factures")).removeRecursively();
        QDir().mkpath(dossier("Factures"));
        const QString existant = dossier("Factures") + NumFacture + QStringLiteral(".pdf");
        {
            QFile f(existant);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A marker that is not a PDF: the first bytes of the file later tell whether it was
            // kept or overwritten.
            f.write("ancien");
        }
        ParamGeneraux->SetReplaceFichier(remplacer);
        regenerer();
        const QString compteur = dossier("Factures") + NumFacture + QStringLiteral("(1).pdf");
        // With the option off, the new PDF takes the "(1)" name and the old file keeps its text.
        // With it on, there is no "(1)" and the old name now holds a PDF.
        EXPECT_EQ(QFile::exists(compteur), !remplacer);
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().startsWith("%PDF"), remplacer);
    }
}

TEST_F(Regeneration, TheVatStartDateAndTheGroupedModelChooseEachInvoiceLayout)
{
    // AvecTVA and Regroupe are the expected results, the other members the settings. The day
    // liability starts already counts as liable, and subtotals alone do not bring the grouped
    // model: activity 5 keeps the plain layout, activity 6 gets the grouped one.
    struct Cas {
        const char* Nom;
        QDateTime Date;
        bool SousTotaux;
        int Activite;
        bool AvecTVA, Regroupe;
    } cas[] = {
        {"30 juin, avant l'assujettissement", Le(6, 30), false, 3, false, false},
        {"1er juillet, assujettie", Le(7, 1), false, 3, true, false},
        {"sous-totaux, activité 5", Le(7, 1), true, 5, true, false},
        {"sous-totaux, activité 6", Le(7, 1), true, 6, true, true},
    };
    assujetti(QDate(2025, 7, 1));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The same invoice is moved to another date at each pass, so nothing but the settings
        // differs between the cases.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE = :D WHERE DF_NUM = :N"), {{QStringLiteral("D"), c.Date}, {QStringLiteral("N"), NumFacture}});
        ParamGeneraux->SetSousTotFact(c.SousTotaux);
        Entreprise->SetActivite(c.Activite);
        // Without replacement the second pass would write a "(1)" file, and the text read below
        // would still be that of the first.
        ParamGeneraux->SetReplaceFichier(true);
        regenerer();
        const QString t = texte(dossier("Factures") + NumFacture + QStringLiteral(".pdf"));
        EXPECT_EQ(t.contains(QStringLiteral("TVA non applicable")), !c.AvecTVA) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Sous-Total")), c.Regroupe) << t.toStdString();
    }
}

TEST_F(Regeneration, TheWaitWindowGreysAnEmptyGroupAndMarksTheFinishedOnes)
{
    // This object, rather than the fixture's messages, has to be the one that looks at the window,
    // so it is created before the run.
    MessagesObserves observes;
    regenerer();
    const EtatAttente& e = observes.Etat;
    ASSERT_TRUE(e.Vue);
    // The fixture holds a single invoice and no deposit credit note: that group is greyed and its
    // bar hidden, while the invoices reach 1/1 and 100.
    EXPECT_FALSE(e.TitreAAActif);
    EXPECT_FALSE(e.BarreAAVisible);
    EXPECT_TRUE(e.FacturesFaites);
    EXPECT_EQ(e.CompteurFactures, QStringLiteral("1/1"));
    EXPECT_EQ(e.BarreFactures, 100);
    EXPECT_TRUE(e.TresoFaite);
    // No document of those kinds: the books are written all the same.
    for (const char* livre : {"Achats", "Recette", "Livre de trésorerie"})
        EXPECT_TRUE(QFile::exists(resultat(livre))) << livre;
}

TEST_F(Regeneration, TwoDepositsOfTwoCustomersEachPrintTheirOwn)
{
    client(QStringLiteral("CL00002"), QStringLiteral("Martin Charpente"));
    // Both the code and the company name are overridden, as the header otherwise describes the
    // fixture's usual customer.
    reglee(QStringLiteral("FA-2025-00003"), QStringLiteral("FA"), {{1, 500, 600}}, Le(4, 1),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00002")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Martin Charpente")}});
    acompte(QStringLiteral("AC-2025-00001"), NumFacture, QStringLiteral("CL00001"), 60);
    acompte(QStringLiteral("AC-2025-00002"), QStringLiteral("FA-2025-00003"), QStringLiteral("CL00002"), 240);
    regenerer();
    const QString premier = texte(dossier("Acomptes") + QStringLiteral("AC-2025-00001.pdf"));
    const QString second = texte(dossier("Acomptes") + QStringLiteral("AC-2025-00002.pdf"));
    EXPECT_TRUE(premier.contains(QStringLiteral("Durand SARL")));
    EXPECT_FALSE(premier.contains(QStringLiteral("Martin Charpente")));
    EXPECT_TRUE(premier.contains(QStringLiteral("60,00")));
    EXPECT_TRUE(second.contains(QStringLiteral("Martin Charpente")));
    EXPECT_FALSE(second.contains(QStringLiteral("Durand SARL")));
    EXPECT_TRUE(second.contains(QStringLiteral("240,00")));
    // Together with the name checks, this shows that nothing of the first deposit remains when the
    // second is printed.
    EXPECT_FALSE(second.contains(QStringLiteral("Acompte AC-2025-00001")));
}

TEST_F(Regeneration, LinesCarryTheDiscountOfTheirEntryModeAndTheirOwnVatBreakdown)
{
    // The line is worth 100 net or 120 with tax, and the discount applies to the amount of the
    // entry mode. Ten percent gives 120 - 12 = 108 when entered with tax, 100 - 10 = 90 when
    // entered net; a fixed 15 gives 100 - 15 = 85. Despite their names, HtRemise and LigneTTC both
    // hold the amount in that mode.
    struct Cas {
        const char* Type;
        const char* FacturerTTC;
        const char* TypeRemise;
        double Remise;
        long long HtRemise, MontantRemise, LigneTTC; // cents
    } cas[] = {
        {"FA", "T", "P", 10, 10800, 1200, 10800},
        {"FA", "F", "P", 10, 9000, 1000, 9000},
        {"FA", "F", "M", 15, 8500, 1500, 8500},
        {"FA", "T", "A", 0, 12000, 0, 12000},
        // A credit note counts in its own entry mode too: its stored amount less the discount.
        {"AV", "F", "M", 15, 8500, 1500, 8500},
        {"AV", "T", "P", 10, 10800, 1200, 10800},
    };
    // One module serves all the cases, so a line left over from the previous document would show
    // in the record count.
    TMdRegeneration md;
    // Numbers run from 00011 to 00016, clear of the fixture's FA-2025-00001. The pattern supplies
    // three zeros, so n must keep two digits.
    int n = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Type << " TTC " << c.FacturerTTC << " " << c.TypeRemise);
        const QString num = QStringLiteral("%1-2025-000%2").arg(QLatin1String(c.Type)).arg(++n);
        TLigneStockee ligne{2, 50, 60};
        ligne.TypeRemise = c.TypeRemise;
        ligne.Remise = c.Remise;
        reglee(num, QString::fromLatin1(c.Type), {ligne}, Le(3, 1), {{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(c.FacturerTTC)}});
        // The VAT table is a global. A foreign entry is planted in it so that the size and code
        // checked below prove that it is rebuilt for the document.
        TabTVA.assign(1, TStructTVA{QStringLiteral("99"), 7, QStringLiteral("reste d'un document précédent")});
        // The document must be open before its lines are prepared; the lines are then read from
        // the shared MdBaseFactDev.
        md.OuvrirDocument(num, QString::fromLatin1(c.Type));
        md.PreparerLignes();
        TClientDataSet& l = MdBaseFactDev->CdsLigFact;
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_EQ(cents(l.FieldByName(QStringLiteral("DF_MNT_HT_REMISE")).AsFloat()), c.HtRemise);
        EXPECT_EQ(cents(l.FieldByName(QStringLiteral("DF_MNT_REMISE")).AsFloat()), c.MontantRemise);
        EXPECT_EQ(cents(l.FieldByName(QStringLiteral("DF_MNT_LIG_TTC")).AsFloat()), c.LigneTTC);
        // cents multiplies the rate as well, so 20 % reads 2000.
        EXPECT_EQ(cents(l.FieldByName(QStringLiteral("DF_TAUX_TVA")).AsFloat()), 2000);
        ASSERT_EQ(TabTVA.size(), 1u);
        EXPECT_EQ(TabTVA[0].CodeTVA, QStringLiteral("03"));
    }
}

TEST_F(Regeneration, ANegativeOpeningBalanceIsAnExpenseOnTheOpeningLine)
{
    compte(QStringLiteral("BQ1"), 1000);
    compte(QStringLiteral("CCP"), -200);
    recette(1, Le(2, 3), 50, QStringLiteral("Règlement CCP"), QStringLiteral("CCP"));
    // Dated before the year, this receipt gets no line of its own but counts in the opening
    // balance: -200 + 30 = -170.
    recette(2, QDateTime(QDate(2024, 12, 30), QTime()), 30, QStringLiteral("Avant l'exercice"), QStringLiteral("CCP"));
    TMdTreso treso;
    const TTotauxTresorerie totaux = treso.RemplirLivre(Debut, Fin);
    QStringList lignes;
    TClientDataSet& cds = treso.CdsTreso;
    // Each row becomes account rank, account, line number, month, receipt, expense and balance,
    // with the amounts in cents so that they compare exactly.
    for (cds.First(); !cds.Eof(); cds.Next())
        lignes << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(cds.FieldByName(QStringLiteral("NUM_BANQUE")).AsInteger())
                      .arg(cds.FieldByName(QStringLiteral("RBA_NOM")).AsString())
                      .arg(cds.FieldByName(QStringLiteral("ID")).AsInteger())
                      .arg(cds.FieldByName(QStringLiteral("MOIS_LIBAN")).AsString())
                      .arg(cents(cds.FieldByName(QStringLiteral("RECETTE")).AsFloat()))
                      .arg(cents(cds.FieldByName(QStringLiteral("DEPENSE")).AsFloat()))
                      .arg(cents(cds.FieldByName(QStringLiteral("SOLDE")).AsFloat()));
    // The line number and the running balance start again with each account. CCP opens with an
    // expense of 170.00, then the receipt of 50.00 brings it from -170.00 to -120.00.
    EXPECT_EQ(lignes,
        (QStringList{QStringLiteral("1 BQ1 1 2025-01 100000 0 100000"), QStringLiteral("2 CCP 1 2025-01 0 17000 -17000"),
            QStringLiteral("2 CCP 2 2025-02 5000 0 -12000")}));
    // Opening balances count in the totals: receipts are 1,000 + 50, expenses 170. The last
    // balance is that of CCP, the last account listed, not the sum of both.
    EXPECT_EQ(cents(totaux.Recettes), 105000);
    EXPECT_EQ(cents(totaux.Depenses), 17000);
    EXPECT_EQ(cents(totaux.DernierSolde), -12000);
    // The second row is CCP's opening line, which keeps the opening label although it is an
    // expense.
    cds.First();
    cds.Next();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("RC_NATURE")).AsString(), QStringLiteral("Solde du compte au 01/01/2025"));
}

TEST_F(Regeneration, AFailedWriteStopsTheRoutineAndKeepsTheFilesWritten)
{
    // The results folder is a file: no book can be written there.
    const QString bloque = home.path() + QStringLiteral("/bloque");
    {
        QFile f(bloque);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A path below a regular file cannot be opened for writing, so the failure comes with the
    // books, after the invoice has been written.
    Chemins->SetChemResultat(bloque + QStringLiteral("/"));
    regenerer();
    // A failed run must report one error and no success message.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    ASSERT_EQ(messages.callsOf(Kind::Erreur).size(), 1u);
    EXPECT_TRUE(QFile::exists(dossier("Factures") + NumFacture + QStringLiteral(".pdf")));
    // The wait window must be gone after a failure too, or it would stay over the application.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmAttenteCloture*>(w), nullptr);
}

TEST_F(Regeneration, AYearAcrossTwoCalendarYearsKeepsItsMonthsInOrder)
{
    compte(QStringLiteral("BQ1"), 0);
    // January is inserted first and with the lower ID, so the expected order cannot come from the
    // insertion or the ID.
    recette(1, QDateTime(QDate(2025, 1, 15), QTime()), 20, QStringLiteral("Janvier"));
    recette(2, QDateTime(QDate(2024, 12, 15), QTime()), 10, QStringLiteral("Décembre"));
    TMdTreso treso;
    // The book gets its own bounds here. The two receipts are stored under different years, 3 and
    // 2, and both are listed, so the dates select them.
    treso.RemplirLivre(QDate(2024, 7, 1), QDate(2025, 6, 30));
    QStringList mois;
    TClientDataSet& cds = treso.CdsTreso;
    for (cds.First(); !cds.Eof(); cds.Next())
        mois << cds.FieldByName(QStringLiteral("MOIS_LIBAN")).AsString() + QLatin1Char(' ')
                + QString::number(cents(cds.FieldByName(QStringLiteral("SOLDE")).AsFloat()));
    // The year comes before the month in the key, so December 2024 sorts ahead of January 2025.
    // The opening line appears even at zero, and the balance then runs 0, 10.00, 30.00.
    EXPECT_EQ(mois, (QStringList{QStringLiteral("2024-07 0"), QStringLiteral("2024-12 1000"), QStringLiteral("2025-01 3000")}));
}
