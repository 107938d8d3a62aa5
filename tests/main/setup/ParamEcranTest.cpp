// The wizard's data module on a real database: the first values of a new company, its one-
// transaction save with the first fiscal year, a failed save that writes nothing and can be tried
// again, and the postcode and town searches.
#include "BaseSetup.h"
#include "MParamEcran.h"
#include "UClassesParam.h"

namespace {

using Kind = ScriptedMessages::Kind;

// Leaves each test with a company record being edited but not yet saved: the two fields set here
// reach the database only through Enregistrer.
class ParamEcran : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        md = std::make_unique<TMdParamEcran>();
        md->OuvrirDonnees();
        md->OuvrirEdition();
        TSQuery& e = md->TblEntreprise;
        e.FieldByName(QStringLiteral("ENT_RAISOC")).SetAsString(QStringLiteral("Atelier Durand"));
        // A postcode in 67 is what makes the defaults test expect ENT_ALSACE at T.
        e.FieldByName(QStringLiteral("ENT_CP")).SetAsString(QStringLiteral("67000"));
    }
    void TearDown() override
    {
        md.reset();
        BaseSetup::TearDown();
    }

    std::unique_ptr<TMdParamEcran> md;
};

// One expected column value. The QVariant carries the type as well: ACTIVITE is expected as the
// number -1, but CIV_DIRIGEANT as the text "-1".
struct Attendu {
    const char* table;
    const char* colonne;
    QVariant valeur;
};

} // namespace

TEST_F(ParamEcran, ANewCompanyGetsEveryDefault)
{
    // A start in a past year serves two expectations: ANNEE_SSI takes its year, 2019, and the
    // fiscal year still opens on 1 January of the current year.
    md->TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).SetAsDateTime(QDateTime(QDate(2019, 2, 1), QTime(0, 0)));
    // The argument ends up in PER_CALC of the fiscal year: T here, M in the next test.
    ASSERT_TRUE(md->Enregistrer(QStringLiteral("T")));
    EXPECT_TRUE(messages.calls().empty());
    const Attendu attendus[] = {
        {"ENTREPRISE", "ENT_RAISOC", QStringLiteral("Atelier Durand")},
        {"ENTREPRISE", "ENT_AUTO_ENTREPRENEUR", QStringLiteral("T")},
        {"ENTREPRISE", "PREV_LIB", QStringLiteral("F")},
        {"ENTREPRISE", "ENT_ALSACE", QStringLiteral("T")},
        {"ENTREPRISE", "ACTIVITE", -1},
        {"ENTREPRISE", "CIV_DIRIGEANT", QStringLiteral("-1")},
        {"ENTREPRISE", "ANNEE_SSI", 2019},
        {"PARAM_GENE_APPLI", "NL_TX_PEN", 11.0},
        {"PARAM_GENE_APPLI", "POURC_ACOMPTE", 30.0},
        {"PARAM_GENE_APPLI", "CHARTTYPE", QStringLiteral("CtBar")},
        {"PARAM_GENE_APPLI", "PREF_CLI_NB", -1},
        {"PARAM_GENE_APPLI", "NUM_DEP_CLI", 1},
        {"PARAM_GENE_APPLI", "TAUX_MARGE", 20.0},
        {"PARAM_GENE_APPLI", "ART_MARQUE_DEFAUT", 16.67},
        {"PARAM_GENE_APPLI", "CHOIX_PERIODE", QStringLiteral("E")},
        {"PARAM_GENE_APPLI", "FONT_NAME", QStringLiteral("Arial")},
        {"PARAM_GENE_APPLI", "CALCUL_AUTO_COMPTA", QStringLiteral("T")},
        {"PARAM_GENE_APPLI", "PER_TVA_GL", QStringLiteral("Exercice en cours")},
        {"PREFIXE", "PREF_FACT", QStringLiteral("FA-AAAA-")},
        {"PREFIXE", "PREF_CONTRAT", QStringLiteral("CO-AAAA-")},
        {"PREFIXE", "DF_DUR_VAL_DEV", 30},
        {"PREFIXE", "DOC_HEIGHT_BDC", 26},
        {"PARAM_EDT", "TOP_MARGIN", 5.0},
        {"PARAM_EDT", "ASS_PRO", QStringLiteral("T")},
        {"PARAM_EDT", "PRE_IMPRIME", QStringLiteral("F")},
        {"PARAM_TAILLE_LOGO", "LOGO_WIDTH", 150},
        {"PARAM_TAILLE_LOGO", "LOGO_HEIGHT", 300},
        {"EXERCICES", "PER_CALC", QStringLiteral("T")},
        {"EXERCICES", "EX_CLOTURE", QStringLiteral("F")},
    };
    // The queries have no WHERE clause, which works because the save leaves a single row to read
    // in these tables. The streamed text names the column that failed, as the loop shares one line
    // for all of them.
    for (const Attendu& a : attendus)
        EXPECT_EQ(valeur(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(a.colonne), QLatin1String(a.table))), a.valeur)
            << a.table << "." << a.colonne;
    // The year is taken from the clock, since the wizard opens the fiscal year of the day it is
    // run and not that of the 2019 start.
    const int annee = QDate::currentDate().year();
    EXPECT_EQ(valeur(QStringLiteral("SELECT DT_DEB_EX FROM EXERCICES")).toDate(), QDate(annee, 1, 1));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DT_FIN_EX FROM EXERCICES")).toDate(), QDate(annee, 12, 31));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT SP_ATTESTATION || SP_DESCRIPTION_SAP || SP_AGR_SIMPLE FROM SERV_PERS")).toString(), QStringLiteral("TTF"));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Nombre(QStringLiteral("IMPRESSION")) + Nombre(QStringLiteral("PARAM_MEP_EDT")), 0);
    // Nombre accepts a condition after the table name, so only the thresholds of the current year
    // are counted.
    EXPECT_EQ(Nombre(QStringLiteral("SEUILS_TVA WHERE ANNEE = EXTRACT(YEAR FROM CURRENT_DATE)")), 1);

    // Nothing is reloaded here: a successful save must itself refresh the shared parameter
    // objects.
    EXPECT_EQ(Entreprise->WEntRaisoc(), QStringLiteral("Atelier Durand"));
    // A prefix such as "FA-AAAA-" has 8 characters, and the 5 of the number itself bring the
    // length to 13.
    for (int longueur : {Prefixe->WLgNumFact(), Prefixe->WLgNumDev(), Prefixe->WLgNumFactD(), Prefixe->WLgNumFactAV(), Prefixe->WLgNumFactAA(),
             Prefixe->WLgNumBdC(), Prefixe->WLgNumBdCFou(), Prefixe->WLgNumContrat()})
        EXPECT_EQ(longueur, 13);
    EXPECT_DOUBLE_EQ(ParamGeneraux->WNlTxPen(), 11.0);
    EXPECT_DOUBLE_EQ(ParamGeneraux->WPourcAcompte(), 30.0);
}

TEST_F(ParamEcran, AStartOfActivityDuringTheYearOpensTheFiscalYearThatDay)
{
    // 1 December of the current year always differs from the default 1 January, whatever day the
    // test is run.
    const QDate debut(QDate::currentDate().year(), 12, 1);
    md->TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).SetAsDateTime(QDateTime(debut, QTime(0, 0)));
    ASSERT_TRUE(md->Enregistrer(QStringLiteral("M")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DT_DEB_EX FROM EXERCICES")).toDate(), debut);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PER_CALC FROM EXERCICES")).toString(), QStringLiteral("M"));
}

TEST_F(ParamEcran, AFailedSaveWritesNothingAndCanBeTriedAgain)
{
    sql(QStringLiteral("INSERT INTO PARAM_EDT (ID) VALUES (1)")); // behind the wizard's back: its insert will clash
    // The clash is reported by a false result and a message; no exception reaches the caller.
    EXPECT_FALSE(md->Enregistrer(QStringLiteral("T")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Une erreur s'est produite lors de l'enregistrement de vos données")});
    // PARAM_EDT is left out of the list because it holds the row planted above. The others must be
    // empty, whether their insert came before or after the clash.
    for (const char* table : {"ENTREPRISE", "PREFIXE", "PARAM_GENE_APPLI", "EXERCICES", "PARAM_TAILLE_LOGO"})
        EXPECT_EQ(Nombre(QLatin1String(table)), 0) << table;
    // The objects in memory follow the database: a failed save must not leave them with a company
    // that was never stored.
    EXPECT_EQ(Entreprise->WEntRaisoc(), QString());

    sql(QStringLiteral("DELETE FROM PARAM_EDT"));
    // The same module is used without reopening it or typing the values again, so the failed
    // attempt must have kept the record as it was entered.
    ASSERT_TRUE(md->Enregistrer(QStringLiteral("T")));
    // Exactly one row: the retry must not add to anything left by the first attempt.
    EXPECT_EQ(Nombre(QStringLiteral("ENTREPRISE")), 1);
    EXPECT_EQ(Nombre(QStringLiteral("EXERCICES")), 1);
    EXPECT_EQ(Entreprise->WEntRaisoc(), QStringLiteral("Atelier Durand"));
}

// Each search fills the query it is given and returns the number of rows found, so the results are
// read from that same query.
TEST_F(ParamEcran, TownSearchesTakeTheTypedTextAsItIs)
{
    // The beginning of the name is enough and case does not matter: "L'Isle-Ad" finds
    // "L'ISLE-ADAM". The apostrophe must go through as plain text and not end an SQL string.
    EXPECT_EQ(md->RechercherParVille(md->QrListeVille, QStringLiteral("L'Isle-Ad")), 1);
    EXPECT_EQ(md->QrListeVille.FieldByName(QStringLiteral("CODE_POSTAL")).AsString(), QStringLiteral("95290"));
    EXPECT_EQ(md->RechercherParCodePostal(md->QrRechCP, QStringLiteral("95290")), 1);
    EXPECT_EQ(md->QrRechCP.FieldByName(QStringLiteral("VILLE")).AsString(), QStringLiteral("L'ISLE-ADAM"));
    EXPECT_EQ(md->RechercherParVille(md->QrListeVille, QStringLiteral("%")), 0); // no wildcard of the user's
    // A postcode can be partial too: three digits bring back several towns, where the full 95290
    // gave one.
    EXPECT_GT(md->RechercherParCodePostal(md->QrCodePostaux, QStringLiteral("750")), 1);
}
