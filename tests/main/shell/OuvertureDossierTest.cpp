/*
 * Opens a company's file through OuvertureDossierEntreprise and checks what that leaves in the
 * database, the settings, the backup folders and the globals. The fixture writes the starting
 * rows, and reouvrir replaces them between the cases of one test. The opening reaches its steps
 * through global function slots, which the tests fill with lambdas that log their name or throw,
 * so that order, conditions and failures can be seen. Slots, clock and rate tables are shared by
 * the whole process, so TearDown resets them.
 */
#include "AppSettings.h"
#include "Globales.h"
#include "Horloge.h"
#include "ParametersFixture.h"
#include "RegistreFenetres.h"
#include "RegistreRempli.h"
#include "TotauxDocument.h"
#include "UOuvertureDossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Kind = ScriptedMessages::Kind;

// The instant the ages of the backups are counted from: 31 days earlier is 13 February 2024 and 29
// days earlier is 15 February, since that year has a 29 February.
const QDateTime MaintenantOuverture(QDate(2024, 3, 15), QTime(10, 0));

// A company opened as the program opens it, the general parameters from the row the test writes.
struct OuvertureDossier : ParametersFixture {
    // Run as it stands by lignesDeDepart. This default row gives the ID alone and leaves the other
    // settings to the columns' own defaults; reouvrir puts another statement in its place.
    QString generaux = QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)");
    bool assujetti = false;

    void SetUp() override
    {
        // Fixed before the base set-up, so that anything dated there already sees the test's
        // instant.
        HorlogeProgramme = [] { return MaintenantOuverture; };
        ParametersFixture::SetUp();
    }
    void TearDown() override
    {
        // The slots may still hold lambdas that captured locals of the finished test by reference;
        // called later, they would touch dead objects. RafraichirTauxCotisations is a slot of its
        // own and is reset apart.
        Fenetres::Vider();
        RafraichirTauxCotisations = nullptr;
        HorlogeProgramme = nullptr;
        // Emptied so that a later test finding these tables filled knows its own opening filled
        // them; the last test also needs the VAT rates empty at the start.
        TabHauteurs = {};
        TabTauxTVA.clear();
        ParametersFixture::TearDown();
    }
    // Reads generaux and assujetti, so both must be set before it runs. It leaves one parameters
    // row, one company marked T or F for VAT, and fiscal year 1 for 2024.
    void lignesDeDepart() override
    {
        sql(generaux);
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ASSUJETTI_TVA) VALUES ('Atelier', :A)"),
            {{QStringLiteral("A"), assujetti ? QStringLiteral("T") : QStringLiteral("F")}});
        exercice(1, 2024);
    }
    // Replaces the starting rows and reads the parameters again, but does not open the company:
    // the test still calls OuvertureDossierEntreprise itself. The old rows go first, or year 1 and
    // parameters row 1 would be there twice. Other tables are not emptied here, which the backups
    // test relies on when it inserts its rows beforehand.
    void reouvrir(const QString& Generaux, bool Assujetti)
    {
        sql(QStringLiteral("DELETE FROM PARAM_GENE_APPLI"));
        sql(QStringLiteral("DELETE FROM ENTREPRISE"));
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        generaux = Generaux;
        assujetti = Assujetti;
        lignesDeDepart();
        relireParametres();
    }
    // The table's name is joined to the text because SQL cannot bind a name as a parameter.
    int compte(const QString& Table) { return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Table).toInt(); }
};

// Every slot the opening calls, recording its name.
void enregistrerEtapes(QStringList& Etapes)
{
    // The slots keep a reference to Etapes, so the list must live as long as an opening can call
    // them. This slot answers a bool, and false is given; the other five return nothing.
    Fenetres::AlerteStock = [&Etapes] {
        Etapes << QStringLiteral("stock");
        return false;
    };
    Fenetres::AlerteFactures = [&Etapes] { Etapes << QStringLiteral("factures"); };
    Fenetres::RecalculerComptabilite = [&Etapes] { Etapes << QStringLiteral("comptabilite"); };
    Fenetres::ImporterEcheances = [&Etapes] { Etapes << QStringLiteral("echeances"); };
    RafraichirTauxCotisations = [&Etapes] { Etapes << QStringLiteral("cotisations"); };
    Fenetres::SupprimerBrouillons = [&Etapes] { Etapes << QStringLiteral("brouillons"); };
}

} // namespace

// Each case sets three things: the parameters row, the VAT liability and whether a posting exists.
// The recorded list must match exactly, so a missing step, an extra one or a changed order all
// fail.
TEST_F(OuvertureDossier, TheStepsRunInTheirOrderWithTheirOwnConditions)
{
    const struct {
        const char* generaux;
        bool assujetti;
        bool ecritures;
        QStringList attendues;
    } cas[] = {
        // Not liable: never a recomputation; no due-documents alert unless the settings ask.
        {"INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)", false, false, {"stock", "echeances", "cotisations", "brouillons"}},
        {"INSERT INTO PARAM_GENE_APPLI (ID, APP_ALERTE_FACT) VALUES (1, 'T')", false, false,
            {"stock", "factures", "echeances", "cotisations", "brouillons"}},
        // Liable without any posting: the whole recomputation.
        {"INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)", true, false, {"stock", "comptabilite", "echeances", "cotisations", "brouillons"}},
        // Liable with postings: only when the settings ask for it at each opening.
        {"INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)", true, true, {"stock", "echeances", "cotisations", "brouillons"}},
        {"INSERT INTO PARAM_GENE_APPLI (ID, CALCUL_AUTO_COMPTA) VALUES (1, 'T')", true, true,
            {"stock", "comptabilite", "echeances", "cotisations", "brouillons"}},
    };
    // The third case, for example, is liable with no posting, so "comptabilite" comes between
    // "stock" and "echeances"; the fourth differs by one posting row and loses that step.
    for (const auto& c : cas) {
        reouvrir(QString::fromUtf8(c.generaux), c.assujetti);
        if (c.ecritures)
            inserer(
                QStringLiteral("TRANSFERT_COMPTA"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ORDER_ID"), 1}});
        QStringList etapes;
        enregistrerEtapes(etapes);
        // Cleared so that the 1 expected below comes from this opening and not from the case
        // before.
        IdExerciceCourant = 0;
        OuvertureDossierEntreprise();
        EXPECT_EQ(etapes, c.attendues) << c.generaux << " liable " << c.assujetti << " postings " << c.ecritures;
        EXPECT_EQ(IdExerciceCourant, 1);
        EXPECT_FALSE(TableauBordMasque);
        EXPECT_EQ(TabHauteurs, (std::array<int, 11>{8, 9, 11, 12, 13, 15, 16, 17, 19, 21, 22}));
        EXPECT_FALSE(TabTauxTVA.empty());
        // The row stood for any posting; it is none the books would hold.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

// One step throws in each case. The test expects a single error that names the step, and the five
// others run in their usual order.
TEST_F(OuvertureDossier, EachFailingStepIsShownWithItsNameAndTheOpeningGoesOn)
{
    // These settings make all six steps due: the alert is asked for, and a liable company without
    // postings gets the recomputation. The slots of this test write no posting, so that stays true
    // from one case to the next.
    reouvrir(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, APP_ALERTE_FACT) VALUES (1, 'T')"), true);
    const QStringList toutes{QStringLiteral("stock"), QStringLiteral("factures"), QStringLiteral("comptabilite"), QStringLiteral("echeances"),
        QStringLiteral("cotisations"), QStringLiteral("brouillons")};
    const struct {
        const char* etape;
        const char* nom;
        const char* remede;
    } cas[] = {
        {"stock", "alerte de stock", ""},
        {"factures", "factures et devis à échéance", ""},
        {"comptabilite", "calcul de la comptabilité", ""},
        {"echeances", "import des échéanciers",
            "\nCorrigez l'échéance ou la dépense en cause (menu Paramétrage Paiement, \"Echéancier de paiement\") : sans cela, cette erreur revient "
            "à chaque ouverture du dossier."},
        {"cotisations", "taux de cotisations", ""},
        {"brouillons", "suppression des documents abandonnés", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.etape);
        messages.clear();
        QStringList etapes;
        enregistrerEtapes(etapes);
        const QString enPanne = QString::fromUtf8(c.etape);
        // Throws before it records, so the failing step is missing from the list while the steps
        // before and after it still appear.
        const auto panne = [&enPanne, &etapes](const QString& Etape) {
            if (Etape == enPanne)
                throw std::runtime_error("table verrouillée");
            etapes << Etape;
        };
        Fenetres::AlerteStock = [&panne] {
            panne(QStringLiteral("stock"));
            return false;
        };
        Fenetres::AlerteFactures = [&panne] { panne(QStringLiteral("factures")); };
        Fenetres::RecalculerComptabilite = [&panne] { panne(QStringLiteral("comptabilite")); };
        Fenetres::ImporterEcheances = [&panne] { panne(QStringLiteral("echeances")); };
        RafraichirTauxCotisations = [&panne] { panne(QStringLiteral("cotisations")); };
        Fenetres::SupprimerBrouillons = [&panne] { panne(QStringLiteral("brouillons")); };
        OuvertureDossierEntreprise();
        // For "stock" this gives "(alerte de stock) : table verrouillée" and nothing more; only
        // "echeances" adds a second line that says what to mend. The one-element list also checks
        // that the error is shown once.
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList(QStringLiteral("Une erreur s'est produite à l'ouverture du dossier (%1) : table verrouillée").arg(QString::fromUtf8(c.nom))
                + QString::fromUtf8(c.remede)));
        // The expected list is the full order less the failing step, which shows that the
        // exception stopped none of the steps after it.
        QStringList suite = toutes;
        suite.removeOne(enPanne);
        EXPECT_EQ(etapes, suite);
    }
}

// Not liable, the expense is posted by the schedules' import; liable, by the recomputation first.
TEST_F(OuvertureDossier, AnExpenseThatCannotBePostedIsNamedAtEveryOpeningWithWhatToMend)
{
    // Held by name until the end of the test. Nothing else here fills the slots, and real postings
    // are expected from the steps.
    const TRegistreRempli registre;
    const QString remede = QString::fromUtf8(
        "Renseignez le compte comptable du poste de trésorerie SANS (menu Paramétrage général, \"Postes de trésorerie (Mes comptes bancaires)\") : "
        "sans lui, cette erreur revient à chaque ouverture du dossier.");
    const QString raison = QStringLiteral("Le compte bancaire SANS n'a pas de compte comptable");
    // The %1 is kept open here and filled with the step's name in each expected message.
    const QString ouverture = QStringLiteral("Une erreur s'est produite à l'ouverture du dossier (%1) : ");
    const struct {
        bool assujetti;
        // One text for each failing step, in the order they run. A liable company meets the same
        // expense twice, in the recomputation and then in the import, hence two messages.
        QStringList attendus;
    } cas[] = {
        {false, {ouverture.arg(QStringLiteral("import des échéanciers")) + raison + QLatin1Char('\n') + remede}},
        {true,
            {ouverture.arg(QStringLiteral("calcul de la comptabilité"))
                    + QStringLiteral("La comptabilisation de la dépense n° 1 du 01/03/2024 a échoué :\n") + raison + QLatin1Char('\n') + remede,
                ouverture.arg(QStringLiteral("import des échéanciers")) + raison + QLatin1Char('\n') + remede}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.assujetti);
        reouvrir(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA) VALUES (1, 'D', 'F')"), c.assujetti);
        // The case before ends with expense 1 posted, so it is removed and written anew as not
        // posted. The detail lines go before the expense they belong to.
        sql(QStringLiteral("DELETE FROM ACHAT_DETAIL"));
        sql(QStringLiteral("DELETE FROM ACHAT"));
        sql(QStringLiteral("DELETE FROM BANQUE"));
        // The missing CODE_COMPTA is what makes the posting fail; everything else about the
        // expense is complete.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('SANS', NULL, 'BQ')"));
        // BASCULE_COMPTA at F marks the expense as still to be posted. Its amount of 120 agrees
        // with the detail line below, 100 before tax plus 20 of VAT.
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_REF"), QStringLiteral("F-1")}, {QStringLiteral("AC_NATURE"), QStringLiteral("Fournitures")},
                {QStringLiteral("AC_MONTANT"), 120.0}, {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")},
                {QStringLiteral("AC_DATE"), QDate(2024, 3, 1)}, {QStringLiteral("RBA_NOM"), QStringLiteral("SANS")},
                {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")}});
        inserer(QStringLiteral("ACHAT_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("COMPTE"), QStringLiteral("6064000000")}, {QStringLiteral("MONTANT_HT"), 100.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MONTANT_TVA"), 20.0}, {QStringLiteral("MONTANT_TTC"), 120.0},
                {QStringLiteral("RECUP_TVA"), QStringLiteral("T")}, {QStringLiteral("TAUX_RECUP_TVA"), 100.0}});
        // Opened twice because the error must come back for as long as the account is missing: the
        // failed posting leaves the expense at F, so the next opening tries it again.
        for (int fois = 1; fois <= 2; ++fois) {
            messages.clear();
            OuvertureDossierEntreprise();
            EXPECT_EQ(messages.textsOf(Kind::Erreur), c.attendus) << fois << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
            // The rest of the opening went on.
            EXPECT_EQ(IdExerciceCourant, 1) << fois;
            EXPECT_FALSE(TabTauxTVA.empty()) << fois;
        }
        EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = 1")).toString(), QStringLiteral("F"));

        // Mended, the next opening posts it and says nothing.
        sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = '5121000000' WHERE RBA_NOM = 'SANS'"));
        // Clears the errors of the failed openings, so that the empty list checked below speaks
        // for the mended one alone.
        messages.clear();
        OuvertureDossierEntreprise();
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = 1")).toString(), QStringLiteral("T"));
        // A posting left here would reach the liable case, where the recomputation runs only when
        // there is none, as these settings do not ask for it at each opening. Its first expected
        // message would then be missing.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
    }
}

// A number below 256 is raised and a missing value is written as 256, while a larger number such
// as 512 is left alone. Text that is no number, "abc", is kept as it is.
TEST_F(OuvertureDossier, TheEngineFileHandlesAreRaisedTo256)
{
    const struct {
        const char* stocke;
        QString attendu;
    } cas[] = {{"512", QStringLiteral("512")}, {"100", QStringLiteral("256")}, {"abc", QStringLiteral("abc")}, {nullptr, QStringLiteral("256")}};
    for (const auto& c : cas) {
        auto registre = OuvrirRegistre();
        // A null pointer stands for a setting that was never written: the key is removed, since
        // the case before left a value in it.
        if (c.stocke)
            registre->setValue(QStringLiteral("Moteur de base de données/MAXFILEHANDLES"), QString::fromLatin1(c.stocke));
        else
            registre->remove(QStringLiteral("Moteur de base de données/MAXFILEHANDLES"));
        // Writes the pending change out before the opening reads the settings through an object of
        // its own.
        registre->sync();
        OuvertureDossierEntreprise();
        EXPECT_EQ(OuvrirRegistre()->value(QStringLiteral("Moteur de base de données/MAXFILEHANDLES")).toString(), c.attendu)
            << (c.stocke ? c.stocke : "none");
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(OuvertureDossier, ThePrintersListIsReplacedByTheMachinesPrinters)
{
    // A printer the machine does not have; without this row the count of 0 would prove nothing.
    inserer(QStringLiteral("LISTE_IMPRIMANTES"), {{QStringLiteral("IMPRIMANTE"), QStringLiteral("Imprimante retirée")}});
    OuvertureDossierEntreprise();
    // The test machine has no printer: the list is left empty, without an error.
    EXPECT_EQ(compte(QStringLiteral("LISTE_IMPRIMANTES")), 0);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(OuvertureDossier, OldBackupsLoseTheirFileAndRowOnlyInsideTheBackupFolders)
{
    const QString dossier = DossierDonnees();
    QDir().mkpath(home.path() + QStringLiteral("/ailleurs"));
    const QString ailleurs = home.path() + QStringLiteral("/ailleurs/");
    // A name that climbs out of the data folder.
    const QString echappe = QDir(dossier).relativeFilePath(ailleurs + QStringLiteral("RAVOZEZU-echappe.fbk"));
    // At 31 days both file and row go; at 29 both stay. Rows 3 and 6 point outside the folder, one
    // by its path and one by its name, and row 4 has another extension: their files stay. Row 5
    // leads back into the folder through "sous/..", so its file goes. Row 7 has no file, and its
    // row goes all the same.
    const struct {
        int id;
        int jours;
        QString chemin;
        QString nom;
        bool fichierReste;
        bool ligneReste;
    } cas[] = {
        {1, 31, dossier, QStringLiteral("RAVOZEZU-31.fbk"), false, false},
        {2, 29, dossier, QStringLiteral("RAVOZEZU-29.fbk"), true, true},
        {3, 40, ailleurs, QStringLiteral("RAVOZEZU-ailleurs.fbk"), true, false},
        {4, 40, dossier, QStringLiteral("RAVOZEZU.GDB.copie"), true, false},
        {5, 40, dossier + QStringLiteral("sous/../"), QStringLiteral("RAVOZEZU-40.fbk"), false, false},
        {6, 40, dossier, echappe, true, false},
        {7, 40, dossier, QStringLiteral("RAVOZEZU-disparue.fbk"), false, false},
    };
    // The folder must exist for the path "sous/../" of row 5 to resolve on disk.
    QDir().mkpath(dossier + QStringLiteral("sous"));
    for (const auto& c : cas) {
        const QString fichier = QDir(c.chemin).filePath(c.nom);
        // Row 7 is the backup whose file has already disappeared, so none is created for it.
        if (c.id != 7) {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << fichier.toStdString();
        }
        inserer(QStringLiteral("SAUVEGARDE"),
            {{QStringLiteral("ID"), c.id}, {QStringLiteral("DATE_SVG"), MaintenantOuverture.addDays(-c.jours)}, {QStringLiteral("CHEMIN"), c.chemin},
                {QStringLiteral("NOM_FIC"), c.nom}});
    }
    // Sets the limit only now, after the backup rows are in; reouvrir leaves those rows in place.
    reouvrir(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, SVG_LIMIT, SVG_LIMIT_JOURS) VALUES (1, 'T', 30)"), false);
    OuvertureDossierEntreprise();
    for (const auto& c : cas) {
        EXPECT_EQ(QFileInfo::exists(QDir(c.chemin).filePath(c.nom)), c.fichierReste) << c.id;
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE WHERE ID = :ID"), {{QStringLiteral("ID"), c.id}}).toInt(), c.ligneReste ? 1 : 0)
            << c.id;
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(OuvertureDossier, WithoutALimitNoBackupIsRemoved)
{
    // Inside the data folder and with the .fbk ending, so only the absence of a limit can keep
    // this file.
    const QString fichier = DossierDonnees() + QStringLiteral("RAVOZEZU-vieille.fbk");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Closed by hand because f lives to the end of the test, past the opening.
    f.close();
    inserer(QStringLiteral("SAUVEGARDE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_SVG"), MaintenantOuverture.addYears(-3)}, {QStringLiteral("CHEMIN"), DossierDonnees()},
            {QStringLiteral("NOM_FIC"), QStringLiteral("RAVOZEZU-vieille.fbk")}});
    OuvertureDossierEntreprise();
    EXPECT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(compte(QStringLiteral("SAUVEGARDE")), 1);
}

// Fills only what is empty: a receipt takes DF_DEBOURS from its document, and a deposit takes its
// customer from the invoice it is attached to. Values already there are kept.
TEST_F(OuvertureDossier, ReceiptsAndDepositsGetTheValuesTheyLack)
{
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FD-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("T")}});
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA-2")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00002")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}});
    // Receipt 1 takes T from FD-1 and receipt 2 takes F from FA-2. Receipt 3 names no document and
    // gets F. Receipt 4 already holds F and keeps it, although its document FD-1 says T.
    const struct {
        int id;
        QString document;
        QVariant debours;
        QString attendu;
    } recettes[] = {{1, QStringLiteral("FD-1"), QVariant(), QStringLiteral("T")}, {2, QStringLiteral("FA-2"), QVariant(), QStringLiteral("F")},
        {3, QString(), QVariant(), QStringLiteral("F")}, {4, QStringLiteral("FD-1"), QStringLiteral("F"), QStringLiteral("F")}};
    for (const auto& r : recettes)
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), r.id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("DF_NUM"), r.document}});
    // The column's default F stands for every receipt written today: older rows lack it.
    sql(QStringLiteral("UPDATE RECETTE SET DF_DEBOURS = NULL WHERE ID < 4"));
    // AC-1 has an invoice but no customer, and must receive CL00002 from FA-2. AC-2 has its own
    // customer, and AC-3 has no invoice to take one from.
    inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-2")}});
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC-2")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-2")},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00009")}});
    inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-3")}});

    OuvertureDossierEntreprise();
    for (const auto& r : recettes)
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_DEBOURS FROM RECETTE WHERE ID = :ID"), {{QStringLiteral("ID"), r.id}}).toString(), r.attendu)
            << r.id;
    // Returns the QVariant itself, so that AC-3 can be checked as null and not merely as an empty
    // text.
    const auto client = [this](const char* numero) {
        return valeur(QStringLiteral("SELECT CLI_CODE FROM FACTACT WHERE DF_NUM = :N"), {{QStringLiteral("N"), QString::fromLatin1(numero)}});
    };
    EXPECT_EQ(client("AC-1").toString(), QStringLiteral("CL00002"));
    EXPECT_EQ(client("AC-2").toString(), QStringLiteral("CL00009"));
    EXPECT_TRUE(client("AC-3").isNull());
}

// The order is seen from inside the contributions' slot: when it is called, the current year is
// already set and the VAT rates are still empty.
TEST_F(OuvertureDossier, TheYearIsSettledBeforeTheContributionsWhichComeBeforeTheVatRates)
{
    sql(QStringLiteral("DELETE FROM EXERCICES"));
    // Neither year holds the fixed date of March 2024, so the opening has to settle on the one
    // marked as default, year 2.
    exercice(1, QDate(2020, 1, 1), QDate(2020, 12, 31));
    exercice(2, QDate(2021, 1, 1), QDate(2021, 12, 31), ParDefaut);
    std::vector<int> rafraichissements;
    RafraichirTauxCotisations = [&rafraichissements] {
        EXPECT_TRUE(TabTauxTVA.empty());
        rafraichissements.push_back(IdExerciceCourant);
    };
    OuvertureDossierEntreprise();
    // One element means one call, and its value is the year that was current during that call.
    EXPECT_EQ(rafraichissements, std::vector<int>{2});
    // Rounded to hundredths of a percent to compare whole numbers: 20 % gives 2000 and 5.5 % gives
    // 550. The rates must be loaded by now, though the slot saw none.
    EXPECT_EQ(qRound(TauxTVACode(QStringLiteral("03")) * 100), 2000);
    EXPECT_EQ(qRound(TauxTVACode(QStringLiteral("01")) * 100), 550);
}
