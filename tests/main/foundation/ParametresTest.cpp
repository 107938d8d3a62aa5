// The parameter objects read from a real database: the values of empty tables, the conversions
// of stored rows, the document folders of the settings store, and the protected client secret.
#include "AppSettings.h"
#include "BaseFixture.h"
#include "Globales.h"
#include "ProtectionSecret.h"
#include "UClassesParam.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;
using Colonnes = std::vector<std::pair<QString, QVariant>>;

// Compared word for word with the error shown when a stored secret cannot be read, so a change of
// wording has to be made here too.
const QString MessageSecretIllisible = QStringLiteral("Le client-secret URSSAF enregistré ne peut pas être déchiffré sur ce poste.<br>"
                                                      "Veuillez le saisir à nouveau dans le paramétrage des services à la personne.");

// The colours of the named choices 0 to 4 ("Bleu", "Rose", "Orange", "Vert", "Gris").
constexpr TColor Bleu = 242 << 16 | 194 << 8 | 0;
constexpr TColor Rose = 20 << 16 | 76 << 8 | 232;
// The low byte is red, the middle one green and the high one blue: this one is red 244, green 152,
// blue 56.
constexpr TColor Orange = 56 << 16 | 152 << 8 | 244;
constexpr TColor Vert = 70 << 16 | 219 << 8 | 204;
// Its value is 228 * 65536 + 227 * 256 + 226 = 15000546, the plain number expected elsewhere when
// a colour identifier has no row.
constexpr TColor Gris = 228 << 16 | 227 << 8 | 226;

// A value read and the value expected, both as QVariant so that texts, numbers, flags and dates
// fit in one table. The getter has already been called when the table is built, so later changes
// to the object do not show in it.
struct CasParametre {
    const char* nom;
    QVariant lu;
    QVariant attendu;
};

// The check does not stop at the first difference: a single run reports each wrong value under its
// name.
void Verifier(const std::vector<CasParametre>& cas)
{
    for (const CasParametre& c : cas)
        EXPECT_EQ(c.lu, c.attendu) << c.nom;
}

// Without a time the result is midnight, which is also how a date read without its time is
// compared.
QDateTime Moment(int a, int m, int j, int h = 0, int mi = 0)
{
    return QDateTime(QDate(a, m, j), QTime(h, mi));
}

// The parameter objects read the database in their constructors. A test therefore prepares its
// rows first and creates the object afterwards; to see a later change it has to create another
// one.
struct Parametres : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        // Creating tables makes no sense when the base setup failed, and its fatal assertion does
        // not stop this function by itself.
        if (HasFatalFailure())
            return;
        TablesVoisines();
    }

    // The company object also reads the banks and the fiscal years, whose tables belong to their
    // own subsystems; a stand-in with the columns read here until those exist.
    void TablesVoisines()
    {
        // The names are in capitals because Firebird records unquoted identifiers that way, and
        // they are compared with its catalogue below.
        const std::pair<const char*, const char*> tables[] = {
            {"BANQUE", "RBA_NOM VARCHAR(20) NOT NULL PRIMARY KEY, RBA_DEFAUT CHAR(1)"},
            {"EXERCICES", "ID INTEGER NOT NULL PRIMARY KEY, DT_DEB_EX TIMESTAMP, DT_FIN_EX TIMESTAMP, EX_CLOTURE CHAR(1), EX_DEFAULT CHAR(1)"},
        };
        for (const auto& [table, colonnes] : tables) {
            TQuery q;
            q.SetDatabase(&base());
            // Asking the system catalogue first means a table that already exists keeps its own
            // definition; only a missing one is created.
            q.SetSQL(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
            q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(table));
            q.Open();
            if (q.IsEmpty())
                base().Attachment().executeDdl(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), QLatin1String(colonnes)));
        }
    }

    // Changes the column in every row, for there is no WHERE clause; the tests use it on tables
    // holding one row. Table and column names go into the text of the statement, the value is
    // bound.
    void Modifier(const QString& table, const QString& colonne, const QVariant& valeur)
    {
        base().ExecSQL(QStringLiteral("UPDATE %1 SET %2 = :V").arg(table, colonne), {{QStringLiteral("V"), valeur}});
    }
};

} // namespace

// A new database has no settings rows, so each object must supply its values itself. They are not
// simply zero or false: several flags start as true, the number lengths are 5 and the logo
// measures 150 by 300.
TEST_F(Parametres, EmptySettingsTablesGiveTheDefaults)
{
    // The flags are global and already false in a fresh program. Raising them first proves that
    // building the objects really resets them, and that nothing is left over from an earlier
    // reading.
    for (bool* drapeau : {&WSaisieManuelleFA, &WSaisieManuelleDV, &WSaisieManuelleAC, &WSaisieManuelleAV, &WSaisieManuelleAA, &WSaisieManuelleBC,
             &WSaisieManuelleCF, &WSaisieManuelleCO, &WSaisieManuelleCodeClient})
        *drapeau = true;
    const TEntreprise e;
    const TParamEdt edt;
    const TParamGeneraux g;
    const TPrefixe p;
    const TChemins ch;
    const TParamImp imp;
    const TParamMEP mep;
    const TParamTailleLogo logo;
    const TParamScan scan;
    // With no folder section in the settings store, the document folders checked below fall back
    // on this data folder.
    const QString dossier = DossierDonnees();
    Verifier({
        {"WTVADefault", e.WTVADefault(), QStringLiteral("03")},
        {"WActivite", e.WActivite(), -1},
        {"WPrevLib", e.WPrevLib(), true},
        {"WEntAutoEntrepreneur", e.WEntAutoEntrepreneur(), false},
        {"WEntRaisoc", e.WEntRaisoc(), QString()},
        {"WDtDebutAct", e.WDtDebutAct(), QDateTime()},
        {"WAssujettiTVA", e.WAssujettiTVA(), false},
        {"WDateAssujettiTVA", e.WDateAssujettiTVA(), QDateTime()},
        {"WBanqueDefaut", e.WBanqueDefaut(), QString()},
        {"WExerciceDefaut", e.WExerciceDefaut(), QString()},
        {"WSpDescriptionSAP", e.WSpDescriptionSAP(), true},
        {"WSpJourFacturation", e.WSpJourFacturation(), 1},
        {"WSPAgrement", e.WSPAgrement(), false},
        {"WSpConnexionURSSAF", e.WSpConnexionURSSAF(), false},
        {"WClientSecret", e.WClientSecret(), QString()},
        {"WImpRIBIBAN", edt.WImpRIBIBAN(), true},
        {"WTopMargin", edt.WTopMargin(), 0.0},
        {"WPreImprime", edt.WPreImprime(), false},
        {"WCharttype", g.WCharttype(), 3},
        {"WAppBulleAide", g.WAppBulleAide(), false},
        {"WNlTxPen", g.WNlTxPen(), 0.0},
        {"WFontName", g.WFontName(), QString()},
        {"WSvgDateDernSvg", g.WSvgDateDernSvg(), QDateTime()},
        // identifier 0 is the first named choice
        {"WCouleurFact", g.WCouleurFact(), Bleu},
        {"WCouleurBdCFou", g.WCouleurBdCFou(), Bleu},
        {"WSaisieManuelleCodeClient", WSaisieManuelleCodeClient, false},
        {"WLgNumFact", p.WLgNumFact(), 5},
        {"WLgNumDev", p.WLgNumDev(), 5},
        {"WLgNumFactD", p.WLgNumFactD(), 5},
        {"WLgNumFactAV", p.WLgNumFactAV(), 5},
        {"WLgNumFactAA", p.WLgNumFactAA(), 5},
        {"WLgNumBdC", p.WLgNumBdC(), 5},
        {"WLgNumBdCFou", p.WLgNumBdCFou(), 5},
        {"WLgNumContrat", p.WLgNumContrat(), 5},
        {"WDureeValDevis", p.WDureeValDevis(), 0},
        {"WSaisieManuelleFA", WSaisieManuelleFA, false},
        {"WSaisieManuelleDV", WSaisieManuelleDV, false},
        {"WSaisieManuelleAC", WSaisieManuelleAC, false},
        {"WSaisieManuelleAV", WSaisieManuelleAV, false},
        {"WSaisieManuelleAA", WSaisieManuelleAA, false},
        {"WSaisieManuelleBC", WSaisieManuelleBC, false},
        {"WSaisieManuelleCF", WSaisieManuelleCF, false},
        {"WSaisieManuelleCO", WSaisieManuelleCO, false},
        {"WChemDevis", ch.WChemDevis(), dossier},
        {"WChemFacture", ch.WChemFacture(), dossier},
        {"WChemContrat", ch.WChemContrat(), dossier},
        {"WImpValDef", imp.WImpValDef(), QStringLiteral("P")},
        {"WPDFMentions", imp.WPDFMentions(), true},
        {"WImpEnvoiMail", imp.WImpEnvoiMail(), false},
        {"WMEPPoliceHeader", mep.WMEPPoliceHeader(), true},
        {"WMEPTableau", mep.WMEPTableau(), false},
        {"WMEPChoix", mep.WMEPChoix(), 0},
        {"WForcerTaille", logo.WForcerTaille(), false},
        {"WLogoWidth", logo.WLogoWidth(), 150},
        {"WLogoHeight", logo.WLogoHeight(), 300},
        {"WDPI", scan.WDPI(), 300},
        {"WIntent", scan.WIntent(), 0},
    });
    // Missing rows are a normal state: they are replaced in silence, with no error shown to the
    // user.
    EXPECT_TRUE(messages.calls().empty());
}

// A flag is true only for a capital "T": the "t" stored in ACCRE reads as false, and so does NULL.
// Once the row exists, a NULL column gives an empty value instead of the default of an empty
// table.
TEST_F(Parametres, CompanyRowIsReadWithTheFlagAndDateRules)
{
    // PREV_LIB is stored as "F" because its empty-table value is true; a reading that skipped the
    // column would be noticed. Columns such as ENT_MGR, ENT_SIREN and the default VAT are left out
    // on purpose to be read as NULL.
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Martin")}, {QStringLiteral("ENT_AUTO_ENTREPRENEUR"), QStringLiteral("T")},
            {QStringLiteral("ACCRE"), QStringLiteral("t")}, {QStringLiteral("PREV_LIB"), QStringLiteral("F")},
            {QStringLiteral("DT_DEBUT_ACT"), Moment(2021, 3, 15, 10, 30)}, {QStringLiteral("ENT_MAIL"), QStringLiteral("contact@atelier.fr")},
            {QStringLiteral("ACTIVITE"), 12}, {QStringLiteral("ENT_DOM"), QStringLiteral("T")},
            {QStringLiteral("ENT_SIRET"), QStringLiteral("73282932000074")}, {QStringLiteral("ENT_NAF"), QStringLiteral("9511Z")},
            {QStringLiteral("ENT_CAPE_DATE_FIN"), Moment(2022, 6, 30)}, {QStringLiteral("NUM_RCS"), QStringLiteral("RCS Lyon 732 829 320")},
            {QStringLiteral("ENT_ASS_ADR"), QStringLiteral("12 rue des Assureurs, 69002 Lyon")}, {QStringLiteral("ENT_MOSELLE"), QStringLiteral("T")},
            {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}, {QStringLiteral("DATE_ASSUJETTI_TVA"), Moment(2022, 4, 1)},
            {QStringLiteral("NUM_TVA"), QStringLiteral("FR44732829320")}});
    const TEntreprise e;
    Verifier({
        {"WEntRaisoc", e.WEntRaisoc(), QStringLiteral("Atelier Martin")},
        {"WEntAutoEntrepreneur", e.WEntAutoEntrepreneur(), true},
        {"WAccre ('t' is not 'T')", e.WAccre(), false},
        {"WPrevLib", e.WPrevLib(), false},
        {"WDtDebutAct", e.WDtDebutAct(), Moment(2021, 3, 15, 10, 30)},
        {"WEntMail", e.WEntMail(), QStringLiteral("contact@atelier.fr")},
        {"WActivite", e.WActivite(), 12},
        {"WEntDom", e.WEntDom(), true},
        {"WEntMgr (NULL)", e.WEntMgr(), false},
        {"WEntSIRET", e.WEntSIRET(), QStringLiteral("73282932000074")},
        {"WEntSIREN (NULL)", e.WEntSIREN(), QString()},
        {"WEntNAF", e.WEntNAF(), QStringLiteral("9511Z")},
        {"WEntCapeDateFin", e.WEntCapeDateFin(), Moment(2022, 6, 30)},
        {"WNumRCS", e.WNumRCS(), QStringLiteral("RCS Lyon 732 829 320")},
        {"WEntAssAdr", e.WEntAssAdr(), QStringLiteral("12 rue des Assureurs, 69002 Lyon")},
        {"WEntMoselle", e.WEntMoselle(), true},
        {"WAssujettiTVA", e.WAssujettiTVA(), true},
        {"WDateAssujettiTVA", e.WDateAssujettiTVA(), Moment(2022, 4, 1)},
        {"WNumTVA", e.WNumTVA(), QStringLiteral("FR44732829320")},
        // the "03" default is only that of a missing company
        {"WTVADefault (NULL)", e.WTVADefault(), QString()},
    });

    // 30 December 1899 is day zero of TDateTime and stands for "no date". That day and any earlier
    // one, such as 1850, come back as a null date, while the very next day is kept as a real one.
    const std::pair<QDateTime, QDateTime> dates[] = {
        {Moment(1899, 12, 30), QDateTime()},
        {Moment(1850, 1, 1), QDateTime()},
        {Moment(1899, 12, 31), Moment(1899, 12, 31)},
    };
    for (const auto& [stockee, lue] : dates) {
        Modifier(QStringLiteral("ENTREPRISE"), QStringLiteral("DATE_ASSUJETTI_TVA"), stockee);
        // A new object for each stored date, since the values are taken at construction. The date
        // is printed on failure to tell the three apart.
        EXPECT_EQ(TEntreprise().WDateAssujettiTVA(), lue) << stockee.toString(Qt::ISODate).toStdString();
    }
}

// The default bank and the default year are read independently of the company row, which does not
// exist here.
TEST_F(Parametres, DefaultBankAndYearComeFromTheirOwnTables)
{
    inserer(QStringLiteral("BANQUE"), {{QStringLiteral("RBA_NOM"), QStringLiteral("CCP")}, {QStringLiteral("RBA_DEFAUT"), QStringLiteral("F")}});
    // The default bank is the second row, so taking just the first one would give the wrong name.
    inserer(QStringLiteral("BANQUE"), {{QStringLiteral("RBA_NOM"), QStringLiteral("LCL")}, {QStringLiteral("RBA_DEFAUT"), QStringLiteral("T")}});
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), Moment(2023, 1, 1)}, {QStringLiteral("DT_FIN_EX"), Moment(2023, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    // Its identifier is 7, not 2, to tell the identifier apart from a row position. The getter
    // returns it as text, hence the comparison with "7".
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 7}, {QStringLiteral("DT_DEB_EX"), Moment(2024, 1, 1)}, {QStringLiteral("DT_FIN_EX"), Moment(2024, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
    // No company row: the empty-table values, and still the bank and the year.
    const TEntreprise e;
    EXPECT_EQ(e.WBanqueDefaut(), QStringLiteral("LCL"));
    EXPECT_EQ(e.WExerciceDefaut(), QStringLiteral("7"));
    EXPECT_EQ(e.WActivite(), -1);
}

// A detail is kept only if its switch is on. The number and date of the simple approval are stored
// but its flag is "F", so both read as empty; the client identifier likewise depends on the
// connection switch.
TEST_F(Parametres, PersonalServicesRowKeepsOnlyWhatItsSwitchesAllow)
{
    // SP_DESCRIPTION_SAP and SP_JOUR_FACTURATION are left out, so that their NULL can be told from
    // their empty-table values.
    inserer(QStringLiteral("SERV_PERS"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("SP_AGR_SIMPLE"), QStringLiteral("F")},
            {QStringLiteral("SP_NUM_AGR_SIMPLE"), QStringLiteral("SAP111111111")}, {QStringLiteral("SP_DATE_AGR_SIMPLE"), Moment(2020, 2, 3, 9, 15)},
            {QStringLiteral("SP_AGR_QUALITE"), QStringLiteral("T")}, {QStringLiteral("SP_NUM_AGR_QUALITE"), QStringLiteral("SAP222222222")},
            {QStringLiteral("SP_DATE_AGR_QUALITE"), Moment(2021, 5, 6, 17, 45)}, {QStringLiteral("SP_INTERVENANT"), QStringLiteral("INT01")},
            {QStringLiteral("SP_CONNEXION_URSSAF"), QStringLiteral("F")},
            {QStringLiteral("CLIENT_ID"), QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
            {QStringLiteral("SP_FACTURATION_MENS"), QStringLiteral("T")}, {QStringLiteral("SP_COOPERATIVE_SAP"), QStringLiteral("T")}});
    const TEntreprise e;
    // One approval out of the two is enough for WSPAgrement to be true. The quality approval loses
    // its time of day: 17:45 on 6 May 2021 is read as midnight of that day.
    Verifier({
        {"WSPAgrement", e.WSPAgrement(), true},
        {"WSpAgrSimple", e.WSpAgrSimple(), false},
        {"WSpNumAgrSimple", e.WSpNumAgrSimple(), QString()},
        {"WSpDateAgrSimple", e.WSpDateAgrSimple(), QDateTime()},
        {"WSpAgrQualite", e.WSpAgrQualite(), true},
        {"WSpNumAgrQualite", e.WSpNumAgrQualite(), QStringLiteral("SAP222222222")},
        {"WSpDateAgrQualite (day only)", e.WSpDateAgrQualite(), Moment(2021, 5, 6)},
        {"WSpIntervenant", e.WSpIntervenant(), QStringLiteral("INT01")},
        {"WSpConnexionURSSAF", e.WSpConnexionURSSAF(), false},
        {"WClientID (switch off)", e.WClientID(), QString()},
        {"WSpFacturationMens", e.WSpFacturationMens(), true},
        {"WSpCooperativeSAP", e.WSpCooperativeSAP(), true},
        {"WSpAssociationSAP", e.WSpAssociationSAP(), false},
        // a row without them: NULL gives false and 0, not the empty-table values
        {"WSpDescriptionSAP (NULL)", e.WSpDescriptionSAP(), false},
        {"WSpJourFacturation (NULL)", e.WSpJourFacturation(), 0},
    });

    // The billing day is the one read that may fail without stopping the reading. A base without
    // the column has no older-edition importer writing it either.
    base().Attachment().executeDdl(QStringLiteral("DROP PROCEDURE IMPORT_SERV_PERS_KORV"));
    // The procedure above has to go first, because Firebird refuses to drop a column that a stored
    // procedure still uses.
    base().Attachment().executeDdl(QStringLiteral("ALTER TABLE SERV_PERS DROP SP_JOUR_FACTURATION"));
    // The missing column costs only its own value, which falls back on 1, the value of an empty
    // table and not the 0 given by NULL. The worker's code shows that the rest of the row was
    // still read.
    const TEntreprise sansJour;
    EXPECT_EQ(sansJour.WSpJourFacturation(), 1);
    EXPECT_EQ(sansJour.WSpIntervenant(), QStringLiteral("INT01"));
}

// Unlike the billing day, an ordinary column that is missing is not replaced by a default: the
// error leaves the constructor and no object exists.
TEST_F(Parametres, MissingColumnReachesTheCaller)
{
    base().Attachment().executeDdl(QStringLiteral("ALTER TABLE PARAM_SCAN DROP DPI"));
    // A row is needed to leave the empty-table case, in which the resolution is simply 300.
    inserer(QStringLiteral("PARAM_SCAN"), {{QStringLiteral("INTENT"), 1}});
    EXPECT_THROW(TParamScan(), EDatabaseError);
}

// Neighbouring columns get different values as far as possible, so that a getter wired to the
// wrong column returns something unexpected.
TEST_F(Parametres, GeneralParametersEachFlagFromItsOwnColumn)
{
    // Identifiers 0 to 4 are the named choices, so custom colours start at 5. The three rows cover
    // the accepted notations: a colour name, hexadecimal after a dollar sign, and plain decimal.
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 5}, {QStringLiteral("COULEUR"), QStringLiteral("clWhite")}});
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 6}, {QStringLiteral("COULEUR"), QStringLiteral("$000000FF")}});
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 7}, {QStringLiteral("COULEUR"), QStringLiteral("65280")}});
    // The colour columns take identifiers 1 to 7 and then 99, which has no row in COULEUR_FACT.
    inserer(QStringLiteral("PARAM_GENE_APPLI"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("FRAIS_DOSSIER"), QStringLiteral("F")}, {QStringLiteral("ECO_PART"), QStringLiteral("T")},
            {QStringLiteral("PREF_CLI"), QStringLiteral("F")}, {QStringLiteral("PREF_CLI_VAL"), QStringLiteral("CL")},
            {QStringLiteral("PREF_CLI_NB"), 6}, {QStringLiteral("SAI_MAN_CLI_CODE"), QStringLiteral("T")}, {QStringLiteral("NL_TX_PEN"), 11.5},
            {QStringLiteral("SVG_DATE_DERN_SVG"), Moment(2024, 2, 1, 18, 5)}, {QStringLiteral("SVG_DATE_DERN_REST"), Moment(1899, 12, 30)},
            {QStringLiteral("CHOIX_PERIODE"), QStringLiteral("E")}, {QStringLiteral("FONT_NAME"), QStringLiteral("Arial")},
            {QStringLiteral("GESTION_TVA"), QStringLiteral("E")}, {QStringLiteral("PERIODE_TVA"), QStringLiteral("Trimestrielle")},
            {QStringLiteral("ID_COULEUR_FACT"), 1}, {QStringLiteral("ID_COULEUR_DEV"), 2}, {QStringLiteral("ID_COULEUR_ACP"), 3},
            {QStringLiteral("ID_COULEUR_AAV"), 4}, {QStringLiteral("ID_COULEUR_BDC"), 5}, {QStringLiteral("ID_COULEUR_BDC_FOU"), 6},
            {QStringLiteral("ID_COULEUR_CONTRAT"), 7}, {QStringLiteral("ID_COULEUR_AAC"), 99}});
    // Lowered first, so that the true expected below can only come from reading SAI_MAN_CLI_CODE.
    WSaisieManuelleCodeClient = false;
    const TParamGeneraux g;
    // "CL" is stored, yet the prefix reads as empty because PREF_CLI is "F", while the length 6 is
    // kept. For the colours, "65280" is 0xFF00, and the unknown identifier 99 gives 15000546, the
    // same value as Gris. A closing date on day zero reads as no date.
    Verifier({
        {"WFraisDossier", g.WFraisDossier(), false},
        {"WEcoPart", g.WEcoPart(), true},
        {"WPrefCLI", g.WPrefCLI(), false},
        {"WPrefCLIVal (no prefix)", g.WPrefCLIVal(), QString()},
        {"WPrefCLINb", g.WPrefCLINb(), 6},
        {"WSaiManCLICode", g.WSaiManCLICode(), true},
        {"WSaisieManuelleCodeClient", WSaisieManuelleCodeClient, true},
        {"WNlTxPen", g.WNlTxPen(), 11.5},
        {"WSvgDateDernSvg", g.WSvgDateDernSvg(), Moment(2024, 2, 1, 18, 5)},
        {"WSvgDateDernRest (day 0)", g.WSvgDateDernRest(), QDateTime()},
        {"WChoixPeriode", g.WChoixPeriode(), QStringLiteral("E")},
        {"WFontName", g.WFontName(), QStringLiteral("Arial")},
        {"WGestionTVA", g.WGestionTVA(), QStringLiteral("E")},
        {"WPeriodeTVA", g.WPeriodeTVA(), QStringLiteral("Trimestrielle")},
        {"WCouleurFact", g.WCouleurFact(), Rose},
        {"WCouleurDev", g.WCouleurDev(), Orange},
        {"WCouleurAcp", g.WCouleurAcp(), Vert},
        {"WCouleurAAv", g.WCouleurAAv(), Gris},
        {"WCouleurBdC (name)", g.WCouleurBdC(), 0xFFFFFF},
        {"WCouleurBdCFou ($ hexadecimal)", g.WCouleurBdCFou(), 0xFF},
        {"WCouleurContrat (decimal)", g.WCouleurContrat(), 0xFF00},
        {"WCouleurAAc (no row)", g.WCouleurAAc(), 15000546},
    });

    // The letter case does not matter: "CtLine" and "ctLine" both give 1. A text that is not
    // recognised, "Pie" or an empty one, gives 3, which is also the type of "CtBar" and the value
    // for an empty table.
    const std::pair<const char*, int> graphiques[] = {
        {"CtBar", 3},
        {"CtLine", 1},
        {"ctLine", 1},
        {"CtStackedBar", 11},
        {"CTHISTOGRAM", 5},
        {"Pie", 3},
        {"", 3},
    };
    for (const auto& [texte, type] : graphiques) {
        Modifier(QStringLiteral("PARAM_GENE_APPLI"), QStringLiteral("CHARTTYPE"), QString::fromLatin1(texte));
        EXPECT_EQ(TParamGeneraux().WCharttype(), type) << texte;
    }
}

// A colour row that exists but cannot be converted is treated differently from a missing one:
// there is no grey fallback, and the conversion error leaves the constructor.
TEST_F(Parametres, ColourTextThatIsNotAColourStopsTheReading)
{
    // Identifier 5 is outside the named choices, which is what makes the reading turn to this
    // text.
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 5}, {QStringLiteral("COULEUR"), QStringLiteral("bleu ciel")}});
    inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ID_COULEUR_FACT"), 5}});
    EXPECT_THROW(TParamGeneraux(), EConvertError);
}

// A number length is the length of the pattern plus five digits: "AC-AAAA-" gives 8 + 5 = 13,
// "CO-MM-" gives 11 and "BC" gives 7. An empty or NULL pattern leaves 5.
TEST_F(Parametres, PrefixesGiveNumberLengthsAndManualNumbering)
{
    // The exact word "Manuelle" is no pattern: it turns manual entry on and sets the length to 15.
    // Written "manuelle" it is a pattern like any other, with 8 + 5 = 13 and no manual entry.
    inserer(QStringLiteral("PREFIXE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("PREF_FACT"), QStringLiteral("Manuelle")},
            {QStringLiteral("PREF_DEV"), QStringLiteral("manuelle")}, {QStringLiteral("PREF_FACT_D"), QStringLiteral("AC-AAAA-")},
            {QStringLiteral("PREF_FACT_AV"), QString()}, {QStringLiteral("PREF_BDC"), QStringLiteral("BC")},
            {QStringLiteral("PREF_BDC_FOU"), QStringLiteral("Manuelle")}, {QStringLiteral("PREF_CONTRAT"), QStringLiteral("CO-MM-")},
            {QStringLiteral("DF_DUR_VAL_DEV"), 30}, {QStringLiteral("DF_DUR_VAL_BDC"), 7},
            {QStringLiteral("LIBELLE_DEVIS"), QStringLiteral("  Proposition  ")}, {QStringLiteral("LIBELLE_CF"), QStringLiteral("Commande ")}});
    // Raised beforehand to check that the reading also lowers a flag, and does not merely raise
    // those that are needed.
    WSaisieManuelleDV = true;
    const TPrefixe p;
    // Labels lose the spaces at both ends, so "  Proposition  " is read as "Proposition".
    Verifier({
        {"WLgNumFact (Manuelle)", p.WLgNumFact(), 15},
        {"WSaisieManuelleFA", WSaisieManuelleFA, true},
        {"WLgNumDev (manuelle is a prefix)", p.WLgNumDev(), 13},
        {"WSaisieManuelleDV", WSaisieManuelleDV, false},
        {"WLgNumFactD", p.WLgNumFactD(), 13},
        {"WSaisieManuelleAC", WSaisieManuelleAC, false},
        {"WLgNumFactAV (empty)", p.WLgNumFactAV(), 5},
        {"WLgNumFactAA (NULL)", p.WLgNumFactAA(), 5},
        {"WLgNumBdC", p.WLgNumBdC(), 7},
        {"WLgNumBdCFou", p.WLgNumBdCFou(), 15},
        {"WSaisieManuelleCF", WSaisieManuelleCF, true},
        {"WLgNumContrat", p.WLgNumContrat(), 11},
        {"WSaisieManuelleCO", WSaisieManuelleCO, false},
        {"WDureeValDevis", p.WDureeValDevis(), 30},
        {"WDureeValBdC", p.WDureeValBdC(), 7},
        {"WLibelleDevis", p.WLibelleDevis(), QStringLiteral("Proposition")},
        {"WLibelleBC (NULL)", p.WLibelleBC(), QString()},
        {"WLibelleCF", p.WLibelleCF(), QStringLiteral("Commande")},
    });
}

TEST_F(Parametres, PrintOptionsAndBankDetailsChoice)
{
    // Both margins have an exact binary form, so they can be compared without a tolerance.
    inserer(QStringLiteral("PARAM_EDT"),
        {{QStringLiteral("TOP_MARGIN"), 7.5}, {QStringLiteral("BOTTOM_MARGIN"), 12.25}, {QStringLiteral("PRE_IMPRIME"), QStringLiteral("T")},
            {QStringLiteral("ART_441"), QStringLiteral("T")}, {QStringLiteral("UTIL_IMP_PDF"), QStringLiteral("T")},
            {QStringLiteral("IMPRIMANTE_PDF"), QStringLiteral("PDF24")}, {QStringLiteral("IMP_NUM_TVA"), QStringLiteral("F")}});
    const TParamEdt edt;
    Verifier({
        {"WTopMargin", edt.WTopMargin(), 7.5},
        {"WBottomMargin", edt.WBottomMargin(), 12.25},
        {"WPreImprime", edt.WPreImprime(), true},
        {"WArt441", edt.WArt441(), true},
        {"WUtilImpPDF", edt.WUtilImpPDF(), true},
        {"WImprimantePDF", edt.WImprimantePDF(), QStringLiteral("PDF24")},
        {"WImpNumTVA", edt.WImpNumTVA(), false},
        {"WLogoEntreprise (NULL)", edt.WLogoEntreprise(), false},
    });
    // The column holds a choice and not a flag: only 0 prints the bank details, which agrees with
    // the true obtained from an empty table.
    for (const auto& [choix, rib] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}}) {
        Modifier(QStringLiteral("PARAM_EDT"), QStringLiteral("IMP_RIB_IBAN"), choix);
        EXPECT_EQ(TParamEdt().WImpRIBIBAN(), rib) << choix;
    }
}

// Most values stored here differ from those of an empty table, for instance "I" against "P" or 600
// against 300, so a default returned by mistake would fail the check.
TEST_F(Parametres, PrintDialogLayoutLogoAndScanRows)
{
    inserer(QStringLiteral("IMPRESSION"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("IMP_VAL_DEF"), QStringLiteral("I")}, {QStringLiteral("IMP_ENVOI_MAIL"), QStringLiteral("T")},
            {QStringLiteral("PDF_MENTIONS"), QStringLiteral("F")}, {QStringLiteral("PDF_NOIR_ET_BLANC"), QStringLiteral("T")}});
    // MEP_POLICE_HEADER is true without a row, hence the "F"; MEP_HEADER is left out to be read as
    // NULL, that is false.
    inserer(QStringLiteral("PARAM_MEP_EDT"),
        {{QStringLiteral("MEP_TABLEAU"), QStringLiteral("T")}, {QStringLiteral("MEP_POLICE_HEADER"), QStringLiteral("F")},
            {QStringLiteral("MEP_TVA"), QStringLiteral("T")}, {QStringLiteral("MEP_CHOIX"), 1}});
    inserer(QStringLiteral("PARAM_TAILLE_LOGO"),
        {{QStringLiteral("FORCER_TAILLE"), QStringLiteral("T")}, {QStringLiteral("LOGO_WIDTH"), 220}, {QStringLiteral("LOGO_HEIGHT"), 90},
            {QStringLiteral("CHEMIN_LOGO_ORIGINE"), QStringLiteral("/home/marie/Images/logo.jpg")}});
    inserer(QStringLiteral("PARAM_SCAN"), {{QStringLiteral("DPI"), 600}, {QStringLiteral("INTENT"), 1}});
    // The four objects read four separate tables and share no values, so the order in which they
    // are created is free.
    const TParamImp imp;
    const TParamMEP mep;
    const TParamTailleLogo logo;
    const TParamScan scan;
    Verifier({
        {"WImpValDef", imp.WImpValDef(), QStringLiteral("I")},
        {"WImpEnvoiMail", imp.WImpEnvoiMail(), true},
        {"WImpNoirEtBlanc (NULL)", imp.WImpNoirEtBlanc(), false},
        {"WPDFMentions", imp.WPDFMentions(), false},
        {"WPDFNoirEtBlanc", imp.WPDFNoirEtBlanc(), true},
        {"WMEPTableau", mep.WMEPTableau(), true},
        {"WMEPPoliceHeader", mep.WMEPPoliceHeader(), false},
        {"WMEPTVA", mep.WMEPTVA(), true},
        {"WMEPHeader (NULL)", mep.WMEPHeader(), false},
        {"WMEPChoix", mep.WMEPChoix(), 1},
        {"WForcerTaille", logo.WForcerTaille(), true},
        {"WLogoWidth", logo.WLogoWidth(), 220},
        {"WLogoHeight", logo.WLogoHeight(), 90},
        {"WCheminLogoOrigine", logo.WCheminLogoOrigine(), QStringLiteral("/home/marie/Images/logo.jpg")},
        {"WDPI", scan.WDPI(), 600},
        {"WIntent", scan.WIntent(), 1},
    });
}

// The name is the key of the search. With its apostrophe it would break a statement into which it
// was pasted unchanged.
TEST_F(Parametres, EntityIsFoundByItsNameQuotesIncluded)
{
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 5}, {QStringLiteral("COULEUR"), QStringLiteral("$00123456")}});
    // ID_COULEUR_AAV is not given: the new row then reads as identifier 0, the first named choice,
    // and not as a missing colour.
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("O'Brien Réparations")}, {QStringLiteral("ENT_WEB"), QStringLiteral("obrien.fr")},
            {QStringLiteral("ENT_MAIL"), QStringLiteral("atelier@obrien.fr")}, {QStringLiteral("ID_COULEUR_FACT"), 5},
            {QStringLiteral("ID_COULEUR_DEV"), 1}, {QStringLiteral("ID_COULEUR_CONTRAT"), 42},
            {QStringLiteral("CHEM_LOGO"), QStringLiteral("logo_O'Brien Réparations.jpg")},
            {QStringLiteral("ENTETE_FACT_LIG1"), QStringLiteral("Réparation de cycles")},
            {QStringLiteral("ENTETE_FACT_LIG3"), QStringLiteral("Sur rendez-vous")}});
    const TParamEntite e(QStringLiteral("O'Brien Réparations"));
    // The colour cases side by side: identifier 5 is looked up and gives 0x123456, 1 is a named
    // choice, and 42 has no row and gives the grey 15000546.
    Verifier({
        {"WTrouvee", e.WTrouvee(), true},
        {"WEntiteRaisoc", e.WEntiteRaisoc(), QStringLiteral("O'Brien Réparations")},
        {"WEntWeb", e.WEntWeb(), QStringLiteral("obrien.fr")},
        {"WEntMail", e.WEntMail(), QStringLiteral("atelier@obrien.fr")},
        {"WCouleurFact (custom)", e.WCouleurFact(), 0x123456},
        {"WCouleurDev", e.WCouleurDev(), Rose},
        {"WCouleurAAv (new-row 0)", e.WCouleurAAv(), Bleu},
        {"WCouleurContrat (no row)", e.WCouleurContrat(), 15000546},
        {"WChemLogo", e.WChemLogo(), QStringLiteral("logo_O'Brien Réparations.jpg")},
        {"WEnteteFactLig1", e.WEnteteFactLig1(), QStringLiteral("Réparation de cycles")},
        {"WEnteteFactLig2 (NULL)", e.WEnteteFactLig2(), QString()},
        {"WEnteteFactLig3", e.WEnteteFactLig3(), QStringLiteral("Sur rendez-vous")},
    });

    // The beginning of a stored name is not enough: the whole name must match. An entity that is
    // not found has colours at 0, not the grey of an unknown colour identifier.
    const TParamEntite inconnue(QStringLiteral("O'Brien"));
    EXPECT_FALSE(inconnue.WTrouvee());
    EXPECT_EQ(inconnue.WCouleurFact(), 0);
    EXPECT_EQ(inconnue.WEntWeb(), QString());

    // The company's own documents: no reading at all, black colours.
    base().Close();
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object. As the database is closed, any attempt to read it for an empty name would fail.
    const TParamEntite aucune{QString()};
    EXPECT_FALSE(aucune.WTrouvee());
    // All eight colours are checked, so that none is left without a value when the reading is
    // skipped.
    for (const TColor c : {aucune.WCouleurFact(), aucune.WCouleurDev(), aucune.WCouleurAAv(), aucune.WCouleurAcp(), aucune.WCouleurAAc(),
             aucune.WCouleurBdC(), aucune.WCouleurBdCFou(), aucune.WCouleurContrat()})
        EXPECT_EQ(c, 0);
}

// The entity being printed is held in a global owning pointer. Assigning a new object destroys the
// previous one, so a pointer or reference taken from it earlier must not be used afterwards.
TEST_F(Parametres, PrintedEntityReplacesThePreviousOne)
{
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Boutique")}});
    ParamEntite = std::make_unique<TParamEntite>(QStringLiteral("Boutique"));
    EXPECT_TRUE(ParamEntite->WTrouvee());
    // An empty name takes the place of the entity with an object that is not found, instead of
    // leaving the pointer null.
    ParamEntite = std::make_unique<TParamEntite>(QString());
    EXPECT_FALSE(ParamEntite->WTrouvee());
    // The pointer outlives the test, so it is emptied to keep this entity out of the tests that
    // follow.
    ParamEntite.reset();
}

// There are two different fallbacks. Without any section, the data folder is returned. Once the
// section exists, a known code whose value is missing gives an empty text, and only unknown codes
// still give the data folder.
TEST_F(Parametres, DocumentFoldersFromTheCheminsSection)
{
    const QString dossier = DossierDonnees();
    EXPECT_EQ(RechercherChemin(QStringLiteral("DV")), dossier); // no section at all

    {
        // The handle lives only inside this block, so it is released before the folders are read
        // back.
        const auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Chemins/Rarod"), QStringLiteral("/srv/documents/devis/"));
    }
    // Only the quote folder has been written so far, which is what leaves "FA" without a value.
    // "dv" is treated as an unknown code, just like "ZZ".
    const std::pair<const char*, QString> cas[] = {
        {"DV", QStringLiteral("/srv/documents/devis/")},
        {"FA", QString()}, // a section without this value
        {"dv", dossier}, // codes compare with their letter case
        {"ZZ", dossier},
    };
    for (const auto& [genre, chemin] : cas)
        EXPECT_EQ(RechercherChemin(QString::fromLatin1(genre)), chemin) << genre;

    {
        // The section is completed and not replaced: the quote folder written earlier is still
        // expected below.
        const auto registre = OuvrirRegistre();
        // Each name has its own folder, so two names swapped in the reading would be noticed. The
        // names are decoded as UTF-8 because of the accent in "Résultats".
        const std::pair<const char*, const char*> valeurs[] = {
            {"Vuvovuda", "/f/"},
            {"Avoirs", "/av/"},
            {"Acomptes", "/ac/"},
            {"Avoirs Acomptes", "/aa/"},
            {"Résultats", "/re/"},
            {"Contacts", "/ct/"},
            {"Sauvegarde", "/sv/"},
            {"Bons de commandes", "/bc/"},
            {"Commandes Fournisseurs", "/cf/"},
            {"Exports Excel", "/xls/"},
            {"Contrats", "/co/"},
        };
        for (const auto& [nom, chemin] : valeurs)
            registre->setValue(QStringLiteral("Chemins/") + QString::fromUtf8(nom), QString::fromLatin1(chemin));
    }
    const TChemins ch;
    Verifier({
        {"WChemDevis", ch.WChemDevis(), QStringLiteral("/srv/documents/devis/")},
        {"WChemFacture", ch.WChemFacture(), QStringLiteral("/f/")},
        {"WChemAvoir", ch.WChemAvoir(), QStringLiteral("/av/")},
        {"WChemAcompte", ch.WChemAcompte(), QStringLiteral("/ac/")},
        {"WChemAAcompte", ch.WChemAAcompte(), QStringLiteral("/aa/")},
        {"WChemResultat", ch.WChemResultat(), QStringLiteral("/re/")},
        {"WChemContact", ch.WChemContact(), QStringLiteral("/ct/")},
        {"WChemSauveg", ch.WChemSauveg(), QStringLiteral("/sv/")},
        {"WChemBdC", ch.WChemBdC(), QStringLiteral("/bc/")},
        {"WChemBdCFou", ch.WChemBdCFou(), QStringLiteral("/cf/")},
        {"WChemExportXls", ch.WChemExportXls(), QStringLiteral("/xls/")},
        {"WChemContrat", ch.WChemContrat(), QStringLiteral("/co/")},
    });
}

// A setter changes the object in memory only. The screen that calls it has to write the table as
// well, otherwise the next reading brings the old value back.
TEST_F(Parametres, SettersMirrorTheSavedValueWithoutWritingIt)
{
    inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), QStringLiteral("F")}});
    // Not const, unlike in the other tests, because the setters change it.
    TParamGeneraux g;
    g.SetAppMDP(true);
    g.SetMenuStyle(4);
    EXPECT_TRUE(g.WAppMDP());
    EXPECT_EQ(g.WMenuStyle(), 4);
    // The settings screens write the table themselves: a new reading sees only what they wrote.
    EXPECT_EQ(valeur(QStringLiteral("SELECT APP_MDP FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("F"));
    EXPECT_FALSE(TParamGeneraux().WAppMDP());
    // Now the table itself is changed, and the next object sees it without any call to a setter.
    Modifier(QStringLiteral("PARAM_GENE_APPLI"), QStringLiteral("APP_MDP"), QStringLiteral("T"));
    EXPECT_TRUE(TParamGeneraux().WAppMDP());
}

// Three forms of the stored value are tried in turn: protected, protected but altered, and in
// clear.
TEST_F(Parametres, ClientSecretIsStoredProtectedAndReadClearWhereNeeded)
{
    const QString secret = QStringLiteral("c0ffee00-1234-4bcd-9876-00deadbeef42");
    // The connection switch must be on, as the client identifier is read as empty without it.
    inserer(QStringLiteral("SERV_PERS"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("SP_CONNEXION_URSSAF"), QStringLiteral("T")},
            {QStringLiteral("CLIENT_ID"), QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
            {QStringLiteral("CLIENT_SECRET"), ProtegerSecret(secret)}});
    // Read directly from the column, to see what is really stored and not what the object makes of
    // it.
    const QString stocke = valeur(QStringLiteral("SELECT CLIENT_SECRET FROM SERV_PERS")).toString();
    EXPECT_FALSE(stocke.contains(secret));
    // A fragment is searched for as well, since the whole secret could be absent while part of it
    // remained readable.
    EXPECT_FALSE(stocke.contains(QStringLiteral("deadbeef")));

    const TEntreprise e;
    EXPECT_TRUE(e.WSpConnexionURSSAF());
    EXPECT_EQ(e.WClientID(), QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
    EXPECT_EQ(e.WClientSecret(), secret);
    EXPECT_TRUE(messages.calls().empty());

    // An altered value: no secret, a message that does not show it, and no crash.
    QString altere = stocke;
    // Replaces one character by another that is sure to differ: an "A" becomes "B", anything else
    // becomes "A". Writing a fixed letter could leave the value as it was. The stored text must be
    // longer than 30 characters.
    altere[30] = altere[30] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    Modifier(QStringLiteral("SERV_PERS"), QStringLiteral("CLIENT_SECRET"), altere);
    EXPECT_EQ(TEntreprise().WClientSecret(), QString());
    // Exactly one error is expected, although the object is built in full: the secret is left
    // empty and the construction goes on.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{MessageSecretIllisible});

    // A value of an older edition, still in clear, is used as it is.
    messages.clear();
    Modifier(QStringLiteral("SERV_PERS"), QStringLiteral("CLIENT_SECRET"), secret);
    // The text comes back unchanged and, with the list cleared just before, the check below shows
    // that no error was raised for it.
    EXPECT_EQ(TEntreprise().WClientSecret(), secret);
    EXPECT_TRUE(messages.calls().empty());
}
