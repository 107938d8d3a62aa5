/*
 * Loads the settings tables of the principal database into the fields of parameter objects, each
 * table being read when its object is constructed. The constructors go through Lecture, whose
 * accessors turn columns into flags, texts, numbers and dates; several of them set fixed fallback
 * values when the table has no row. Later changes to the tables are not followed: an object has to
 * be built again to see them. Two constructors also write global manual-entry flags, and
 * NumerotationManuelle reads those set by TPrefixe, so TPrefixe must be built first. A read error
 * leaves the constructor as an exception, except for the billing day.
 */
#include "UClassesParam.h"

#include "AppSettings.h"
#include "ProtectionSecret.h"
#include "QrSigma.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace {

// The light grey of a colour identifier without its COULEUR_FACT row.
constexpr TColor CouleurParDefaut = 15000546;

// Day 0 of the old date arithmetic: a date not after it means "no date".
const QDateTime OrigineDates(QDate(1899, 12, 30), QTime(0, 0));

// A private query on the principal database, read once; freed when the reader leaves, also on
// failure. A missing column raises the field layer's error to the caller.
class Lecture {
public:
    // Runs the query at construction, so a Lecture is ready to be read at once and a failed
    // opening means no object. Parameters are given as name and value pairs, which keeps values
    // such as a company name out of the SQL text.
    explicit Lecture(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> parametres = {})
    {
        // The statement comes before the values, because the parameters are found by the names it
        // contains.
        q_.SetSQL(sql);
        for (const auto& [nom, valeur] : parametres)
            q_.ParamByName(nom).SetValue(valeur);
        q_.Close();
        q_.Open();
    }

    bool Vide() const { return q_.IsEmpty(); }
    // Only an exact "T" is true: "t", "F", empty and NULL are false.
    bool Drapeau(const char* colonne) const { return Champ(colonne).AsString() == QLatin1String("T"); }
    QString Texte(const char* colonne) const { return Champ(colonne).AsString(); }
    int Entier(const char* colonne) const { return Champ(colonne).AsInteger(); }
    double Reel(const char* colonne) const { return Champ(colonne).AsFloat(); }
    TDateParam Date(const char* colonne) const { return Champ(colonne).AsDateTime(); }
    // Gives callers a single form of "no date". The comparison is strict: 30 December 1899 at
    // midnight is dropped, one second later is kept.
    TDateParam DatePositive(const char* colonne) const
    {
        const QDateTime d = Date(colonne);
        return d.isValid() && d > OrigineDates ? d : TDateParam();
    }
    // Keeps the day and sets the time to midnight. Unlike DatePositive it lets through valid dates
    // at or before the origin.
    TDateParam Jour(const char* colonne) const
    {
        const QDateTime d = Date(colonne);
        return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : TDateParam();
    }

private:
    // All the accessors pass through here, so a misspelt or missing column fails in the same way
    // whichever type is asked for.
    TField& Champ(const char* colonne) const { return q_.FieldByName(QLatin1String(colonne)); }

    TSQuery q_;
};

// A system colour is an index marked by a high byte of FF, not a colour value: Systeme(15) is
// 0xFF00000F.
TColor Systeme(quint32 indice)
{
    return TColor(0xFF000000u | indice);
}

// The colour names of the component library, compared without regard to letter case.
const QHash<QString, TColor>& NomsCouleurs()
{
    // Built once, at the first call. Keys must be in lower case, since the lookup lowers the text
    // first. Plain values hold blue in the high byte and red in the low one, so clred is 0x0000FF
    // and clblue 0xFF0000. Several names may share a value, as clsilver and clltgray do.
    static const QHash<QString, TColor> noms = {
        {QStringLiteral("clblack"), 0x000000},
        {QStringLiteral("clmaroon"), 0x000080},
        {QStringLiteral("clgreen"), 0x008000},
        {QStringLiteral("clolive"), 0x008080},
        {QStringLiteral("clnavy"), 0x800000},
        {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},
        {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0},
        {QStringLiteral("clred"), 0x0000FF},
        {QStringLiteral("cllime"), 0x00FF00},
        {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},
        {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0xFFFF00},
        {QStringLiteral("clltgray"), 0xC0C0C0},
        {QStringLiteral("cldkgray"), 0x808080},
        {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0},
        {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF},
        {QStringLiteral("clmedgray"), 0xA4A0A0},
        {QStringLiteral("clnone"), 0x1FFFFFFF},
        {QStringLiteral("cldefault"), 0x20000000},
        {QStringLiteral("clscrollbar"), Systeme(0)},
        {QStringLiteral("clbackground"), Systeme(1)},
        {QStringLiteral("clactivecaption"), Systeme(2)},
        {QStringLiteral("clinactivecaption"), Systeme(3)},
        {QStringLiteral("clmenu"), Systeme(4)},
        {QStringLiteral("clwindow"), Systeme(5)},
        {QStringLiteral("clwindowframe"), Systeme(6)},
        {QStringLiteral("clmenutext"), Systeme(7)},
        {QStringLiteral("clwindowtext"), Systeme(8)},
        {QStringLiteral("clcaptiontext"), Systeme(9)},
        {QStringLiteral("clactiveborder"), Systeme(10)},
        {QStringLiteral("clinactiveborder"), Systeme(11)},
        {QStringLiteral("clappworkspace"), Systeme(12)},
        {QStringLiteral("clhighlight"), Systeme(13)},
        {QStringLiteral("clhighlighttext"), Systeme(14)},
        {QStringLiteral("clbtnface"), Systeme(15)},
        {QStringLiteral("clbtnshadow"), Systeme(16)},
        {QStringLiteral("clgraytext"), Systeme(17)},
        {QStringLiteral("clbtntext"), Systeme(18)},
        {QStringLiteral("clinactivecaptiontext"), Systeme(19)},
        {QStringLiteral("clbtnhighlight"), Systeme(20)},
        {QStringLiteral("cl3ddkshadow"), Systeme(21)},
        {QStringLiteral("cl3dlight"), Systeme(22)},
        {QStringLiteral("clinfotext"), Systeme(23)},
        {QStringLiteral("clinfobk"), Systeme(24)},
        {QStringLiteral("clhotlight"), Systeme(26)},
        {QStringLiteral("clgradientactivecaption"), Systeme(27)},
        {QStringLiteral("clgradientinactivecaption"), Systeme(28)},
        {QStringLiteral("clmenuhighlight"), Systeme(29)},
        {QStringLiteral("clmenubar"), Systeme(30)},
    };
    return noms;
}

// A colour name, or a number in decimal or in hexadecimal after "$" (or "0x").
TColor CouleurDepuisTexte(const QString& texte)
{
    const QString t = texte.trimmed();
    // Names are tried before numbers; the two cannot be confused, as no key starts with a digit,
    // "$" or "0x".
    const auto nom = NomsCouleurs().constFind(t.toLower());
    if (nom != NomsCouleurs().constEnd())
        return *nom;
    bool ok = false;
    TColor couleur = 0;
    // Hexadecimal text is read as unsigned so that system colours such as $FF00000F fit, while
    // decimal text is read as signed, which accepts the same colour as -16777201. For a plain
    // colour, "$E4E3E2" and "15000546" give the same value.
    if (t.startsWith(QLatin1Char('$')))
        couleur = TColor(t.mid(1).toUInt(&ok, 16));
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        couleur = TColor(t.mid(2).toUInt(&ok, 16));
    else
        couleur = t.toInt(&ok, 10);
    // An empty text ends here too: it matches no name and converts to no number. The message
    // quotes the text as received, before trimming.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' n'est pas une couleur correcte").arg(texte));
    return couleur;
}

TColor CouleurDocument(int identifiant)
{
    // A missing row and a bad row differ: without a row the default grey is returned, but a row
    // whose text is not a colour throws, and the constructor that asked for it fails with it.
    Lecture c(QStringLiteral("Select * From COULEUR_FACT WHERE ID = :ID"), {{QStringLiteral("ID"), identifiant}});
    return c.Vide() ? CouleurParDefaut : CouleurDepuisTexte(c.Texte("COULEUR"));
}

int TypeGraphique(const QString& texte)
{
    // The names are compared without regard to case. Anything else, an empty text included, falls
    // through to 3.
    if (texte.compare(QLatin1String("CtStackedBar"), Qt::CaseInsensitive) == 0)
        return 11;
    if (texte.compare(QLatin1String("CtHistogram"), Qt::CaseInsensitive) == 0)
        return 5;
    if (texte.compare(QLatin1String("CtLine"), Qt::CaseInsensitive) == 0)
        return 1;
    return 3;
}

// Length of the numbers of a kind: 15 typed by hand, else the prefix as written plus 5 digits.
int LongueurNumero(const QString& prefixe, bool& manuelle)
{
    // The flag is written on both outcomes, so a kind switched back from manual entry is reset.
    // Only the exact word "Manuelle" counts. A prefix "FA-" gives 3 + 5 = 8, and an empty prefix
    // gives 5.
    manuelle = prefixe == QLatin1String("Manuelle");
    return manuelle ? 15 : int(prefixe.size()) + 5;
}

} // namespace

// The four reads are independent, each with its own query that is released before the next starts.
// If one throws, the object is not constructed at all.
TEntreprise::TEntreprise()
{
    LireEntreprise();
    LireBanque();
    LireExercice();
    LireServPers();
}

QString TEntreprise::WClientSecret() const
{
    // The field keeps the secret in the form in which the table holds it; the conversion is done
    // at each call, so the object stores no converted copy.
    return DeprotegerSecret(FClientSecret);
}

void TEntreprise::LireEntreprise()
{
    const Lecture e(QStringLiteral("Select * From ENTREPRISE"));
    // With no company row, only these three fields depart from their initial values. -1 keeps an
    // activity that was not read distinct from a stored 0.
    if (e.Vide()) {
        FPrevLib = true;
        FActivite = -1;
        FTVADefault = QStringLiteral("03");
        return;
    }
    FEntAutoEntrepreneur = e.Drapeau("ENT_AUTO_ENTREPRENEUR");
    FAccre = e.Drapeau("ACCRE");
    FPrevLib = e.Drapeau("PREV_LIB");
    FDtDebutAct = e.Date("DT_DEBUT_ACT");
    FEntMail = e.Texte("ENT_MAIL");
    FEntRaisoc = e.Texte("ENT_RAISOC");
    FActivite = e.Entier("ACTIVITE");
    FEntDom = e.Drapeau("ENT_DOM");
    FEntMgr = e.Drapeau("ENT_MGR");
    FEntSIRET = e.Texte("ENT_SIRET");
    FEntSIREN = e.Texte("ENT_SIREN");
    FEntNAF = e.Texte("ENT_NAF");
    FEnqSatif = e.Drapeau("ENQ_SATIF");
    FInfoTVA = e.Drapeau("INFO_TVA");
    FEntCape = e.Drapeau("ENT_CAPE");
    FEntCapeRaisoc = e.Texte("ENT_CAPE_RAISOC");
    FEntCapeSiege = e.Texte("ENT_CAPE_SIEGE");
    FEntCapeDateFin = e.Date("ENT_CAPE_DATE_FIN");
    FNumRCS = e.Texte("NUM_RCS");
    FNumRM = e.Texte("NUM_RM");
    FEntAssPro = e.Drapeau("ENT_ASS_PRO");
    FEntAssRaisoc = e.Texte("ENT_ASS_RAISOC");
    FEntAssAdr = e.Texte("ENT_ASS_ADR");
    FEntAssNumcontrat = e.Texte("ENT_ASS_NUMCONTRAT");
    FEntAssCouv = e.Texte("ENT_ASS_COUV");
    FEntAlsace = e.Drapeau("ENT_ALSACE");
    FEntMoselle = e.Drapeau("ENT_MOSELLE");
    FEntFormateur = e.Drapeau("ENT_FORMATEUR");
    FNumFormateur = e.Texte("NUM_FORMATEUR");
    FAssujettiTVA = e.Drapeau("ASSUJETTI_TVA");
    // Filtered through DatePositive, so a date at the origin means "not set". DT_DEBUT_ACT and
    // ENT_CAPE_DATE_FIN are taken as they come, without that filter.
    FDateAssujettiTVA = e.DatePositive("DATE_ASSUJETTI_TVA");
    FNumTVA = e.Texte("NUM_TVA");
    FTVADefault = e.Texte("TVA_DEFAULT");
}

void TEntreprise::LireBanque()
{
    // The default bank is the row flagged "T". Without one the field keeps its initial value; if
    // several are flagged, the first row returned is used.
    const Lecture b(QStringLiteral("Select * From BANQUE Where RBA_DEFAUT = :RBA_DEFAUT"), {{QStringLiteral("RBA_DEFAUT"), QStringLiteral("T")}});
    if (!b.Vide())
        FBanqueDefaut = b.Texte("RBA_NOM");
}

void TEntreprise::LireExercice()
{
    const Lecture x(QStringLiteral("Select * From EXERCICES Where EX_DEFAULT = :EX_DEFAULT"), {{QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
    // The identifier is kept as text, so an absent default exercise can stay distinct from a
    // number.
    if (!x.Vide())
        FExerciceDefaut = QString::number(x.Entier("ID"));
}

void TEntreprise::LireServPers()
{
    const Lecture s(QStringLiteral("Select * From SERV_PERS"));
    // Without a row, billing falls on the first of the month and the description flag is on; with
    // a row, that flag is on only if the column holds "T".
    if (s.Vide()) {
        FSpJourFacturation = 1;
        FSpDescriptionSAP = true;
        return;
    }
    FSpConnexionURSSAF = s.Drapeau("SP_CONNEXION_URSSAF");
    // The credentials are read only when the connection is enabled. Otherwise both fields keep
    // their initial values, even if the table still holds some.
    if (FSpConnexionURSSAF) {
        FClientID = s.Texte("CLIENT_ID");
        FClientSecret = s.Texte("CLIENT_SECRET");
    }
    FSpAgrSimple = s.Drapeau("SP_AGR_SIMPLE");
    FSpAgrQualite = s.Drapeau("SP_AGR_QUALITE");
    // Derived, not stored: true as soon as one of the two approvals is held. It must be computed
    // after both flags have been read.
    FSPAgrement = FSpAgrSimple || FSpAgrQualite;
    // The number and date of an approval are loaded only when its own flag is set, so leftovers of
    // a withdrawn approval in the table do not reach the object.
    if (FSpAgrSimple) {
        FSpNumAgrSimple = s.Texte("SP_NUM_AGR_SIMPLE");
        FSpDateAgrSimple = s.Jour("SP_DATE_AGR_SIMPLE");
    }
    if (FSpAgrQualite) {
        FSpNumAgrQualite = s.Texte("SP_NUM_AGR_QUALITE");
        FSpDateAgrQualite = s.Jour("SP_DATE_AGR_QUALITE");
    }
    FSpAttestation = s.Drapeau("SP_ATTESTATION");
    FSpDescriptionSAP = s.Drapeau("SP_DESCRIPTION_SAP");
    FSpCooperativeSAP = s.Drapeau("SP_COOPERATIVE_SAP");
    FSpAssociationSAP = s.Drapeau("SP_ASSOCIATION_SAP");
    FSpFacturationMens = s.Drapeau("SP_FACTURATION_MENS");
    // A base of an edition without the billing day still opens, with the first of the month.
    try {
        // Only this column is read inside the try: a failure on another column of the table still
        // leaves the constructor.
        FSpJourFacturation = s.Entier("SP_JOUR_FACTURATION");
    } catch (const std::exception&) {
        FSpJourFacturation = 1;
    }
    FSpIntervenant = s.Texte("SP_INTERVENANT");
}

TParamGeneraux::TParamGeneraux()
{
    // An empty table reads as NULLs: false, 0, empty, chart type 3 and the colours of identifier 0.
    const Lecture g(QStringLiteral("Select * From PARAM_GENE_APPLI"));
    FOpeConfSupp = g.Drapeau("OPE_CONF_SUPP");
    FAppBulleAide = g.Drapeau("APP_BULLE_AIDE");
    FAppMDP = g.Drapeau("APP_MDP");
    FAppCreatCLIAuto = g.Drapeau("APP_CREAT_CLI_AUTO");
    FAppAlerteFact = g.Drapeau("APP_ALERTE_FACT");
    FEpureNoteAuto = g.Drapeau("EPURE_NOTE_AUTO");
    FSvgAuto = g.Drapeau("SVG_AUTO");
    FSvgAutoFerme = g.Drapeau("SVG_AUTO_FERME");
    FSvgAutoRappel = g.Drapeau("SVG_AUTO_RAPPEL");
    FSvgAutoNbJours = g.Entier("SVG_AUTO_NB_JOURS");
    // Both dates use DatePositive, so a backup or restore that never took place can be told from a
    // real one by an absent date.
    FSvgDateDernSvg = g.DatePositive("SVG_DATE_DERN_SVG");
    FSvgDateDernRest = g.DatePositive("SVG_DATE_DERN_REST");
    FAppFraisPort = g.Drapeau("APP_FRAIS_PORT");
    FEcoPart = g.Drapeau("ECO_PART");
    FEscompte = g.Drapeau("ESCOMPTE");
    FFraisDossier = g.Drapeau("FRAIS_DOSSIER");
    FNlTxPen = g.Reel("NL_TX_PEN");
    FSousTotFact = g.Drapeau("SOUS_TOT_FACT");
    FPrefCLI = g.Drapeau("PREF_CLI");
    // The prefix text is dropped when the prefix option is off, so readers of this field see an
    // empty text instead of an unused value.
    FPrefCLIVal = FPrefCLI ? g.Texte("PREF_CLI_VAL") : QString();
    FPrefCLINb = g.Entier("PREF_CLI_NB");
    FNumDepCLI = g.Entier("NUM_DEP_CLI");
    FViewProspect = g.Drapeau("VIEW_PROSPECT");
    FChoixPeriode = g.Texte("CHOIX_PERIODE");
    FPourcAcompte = g.Reel("POURC_ACOMPTE");
    // The column holds a type name, converted here to a number; an unrecognised name becomes 3 and
    // raises no error.
    FCharttype = TypeGraphique(g.Texte("CHARTTYPE"));
    FGraphCumul = g.Drapeau("GRAPH_CUMUL");
    FGraph3d = g.Drapeau("GRAPH_3D");
    // Each of the eight colours runs its own query on COULEUR_FACT while this one stays open. A
    // NULL identifier reads as 0 and is looked up like another one, ending in the default grey
    // when no row has ID 0.
    FCouleurFact = CouleurDocument(g.Entier("ID_COULEUR_FACT"));
    FCouleurContrat = CouleurDocument(g.Entier("ID_COULEUR_CONTRAT"));
    FCouleurDev = CouleurDocument(g.Entier("ID_COULEUR_DEV"));
    FCouleurBdC = CouleurDocument(g.Entier("ID_COULEUR_BDC"));
    FCouleurAcp = CouleurDocument(g.Entier("ID_COULEUR_ACP"));
    FCouleurAAv = CouleurDocument(g.Entier("ID_COULEUR_AAV"));
    FCouleurAAc = CouleurDocument(g.Entier("ID_COULEUR_AAC"));
    FCouleurBdCFou = CouleurDocument(g.Entier("ID_COULEUR_BDC_FOU"));
    FParamGeneAppli3Dec = g.Drapeau("PARAM_GENE_APPLI_3_DEC");
    FMultiLingue = g.Drapeau("MULTI_LINGUE");
    FEdtMargeLogo = g.Drapeau("EDT_MARGE_LOGO");
    FEdtMargeAdr = g.Drapeau("EDT_MARGE_ADR");
    FSaiManCLICode = g.Drapeau("SAI_MAN_CLI_CODE");
    // Copied to a global as well, so the most recently built TParamGeneraux decides it.
    // NumerotationManuelle does not consult this flag: it concerns customer codes, not document
    // numbers.
    WSaisieManuelleCodeClient = FSaiManCLICode;
    FSvgLimit = g.Drapeau("SVG_LIMIT");
    FSvgLimitJours = g.Entier("SVG_LIMIT_JOURS");
    FDupliCom = g.Drapeau("DUPLI_COM");
    FDevToFactCom = g.Drapeau("DEV_TO_FACT_COM");
    FEdtBordereau = g.Drapeau("EDT_BORDEREAU");
    FMajCommune = g.Drapeau("MAJ_COMMUNE");
    FArtPuUnique = g.Drapeau("ART_PU_UNIQUE");
    FTauxMarge = g.Reel("TAUX_MARGE");
    FRemFDD = g.Drapeau("REM_FDD");
    FRemFDP = g.Drapeau("REM_FDP");
    FDateEncaissement = g.Drapeau("DATE_ENCAISSEMENT");
    FReplaceFichier = g.Drapeau("REPLACE_FICHIER");
    FCalculAuto = g.Drapeau("CALCUL_AUTO");
    FSaisieEnMasse = g.Drapeau("SAISIE_EN_MASSE");
    FFamille = g.Drapeau("FAMILLE");
    FSousFamille = g.Drapeau("SOUS_FAMILLE");
    FSaisieReference = g.Drapeau("SAISIE_REFERENCE");
    FConfAnnulation = g.Drapeau("CONF_ANNULATION");
    FMultiEntites = g.Drapeau("MULTI_ENTITES");
    FMasquerTDBOuverture = g.Drapeau("MASQUER_TDB_OUVERTURE");
    FMenuStyle = g.Entier("MENU_STYLE");
    FFontName = g.Texte("FONT_NAME");
    FFacturerTTC = g.Drapeau("FACTURER_TTC");
    FGestionTVA = g.Texte("GESTION_TVA");
    FRegimeTVA = g.Texte("REGIME_TVA");
    FPeriodeTVA = g.Texte("PERIODE_TVA");
    FDateFacture = g.Drapeau("DATE_FACTURE");
    FCalculAutoCompta = g.Drapeau("CALCUL_AUTO_COMPTA");
}

TParamEdt::TParamEdt()
{
    const Lecture p(QStringLiteral("Select * from PARAM_EDT"));
    // There is no separate case for an empty table: margins then read as 0, flags as false and the
    // printer name as empty.
    FBottomMargin = p.Reel("BOTTOM_MARGIN");
    FTopMargin = p.Reel("TOP_MARGIN");
    FPreImprime = p.Drapeau("PRE_IMPRIME");
    FLogoEntreprise = p.Drapeau("LOGO_ENTREPRISE");
    FBlockAdresse = p.Drapeau("BLOCK_ADRESSE");
    FMembreCGA = p.Drapeau("MEMBRE_CGA");
    FInscritRCS = p.Drapeau("INSCRIT_RCS");
    FInscritRM = p.Drapeau("INSCRIT_RM");
    FTVANonApplic = p.Drapeau("TVA_NON_APPLIC");
    FSIRETNAF = p.Drapeau("SIRET_NAF");
    FArt441 = p.Drapeau("ART_441");
    FImpVirement = p.Drapeau("IMP_VIREMENT");
    // The logic is reversed compared with the flags around it: the column is a number and 0 means
    // true. A NULL also reads as 0 and therefore gives true, while 1 or another number gives
    // false.
    FImpRIBIBAN = p.Entier("IMP_RIB_IBAN") == 0;
    FAssPro = p.Drapeau("ASS_PRO");
    FImpEnt = p.Drapeau("IMP_ENT");
    FImpAcompte = p.Drapeau("IMP_ACOMPTE");
    FImpRglthorsacpt = p.Drapeau("IMP_RGLTHORSACPT");
    FImpDateedition = p.Drapeau("IMP_DATEEDITION");
    FImpArtlibcourt = p.Drapeau("IMP_ARTLIBCOURT");
    // Taken without trimming. The PDF export accepts a printer only under its exact name, so a
    // stray blank in the table would make the name match nothing.
    FImprimantePDF = p.Texte("IMPRIMANTE_PDF");
    FUtilImpPDF = p.Drapeau("UTIL_IMP_PDF");
    FImpNumTVA = p.Drapeau("IMP_NUM_TVA");
}

TPrefixe::TPrefixe()
{
    const Lecture p(QStringLiteral("Select * from PREFIXE"));
    FDureeValDevis = p.Entier("DF_DUR_VAL_DEV");
    FDureeValBdC = p.Entier("DF_DUR_VAL_BDC");
    // Each call returns the length and, through its second argument, sets the global flag of that
    // kind; the column and the flag must therefore stay paired. Building a TPrefixe again
    // refreshes all eight flags. With an empty table the lengths are 5 and the flags false.
    FLgNumContrat = LongueurNumero(p.Texte("PREF_CONTRAT"), WSaisieManuelleCO);
    FLgNumFact = LongueurNumero(p.Texte("PREF_FACT"), WSaisieManuelleFA);
    FLgNumDev = LongueurNumero(p.Texte("PREF_DEV"), WSaisieManuelleDV);
    FLgNumFactD = LongueurNumero(p.Texte("PREF_FACT_D"), WSaisieManuelleAC);
    FLgNumFactAV = LongueurNumero(p.Texte("PREF_FACT_AV"), WSaisieManuelleAV);
    FLgNumFactAA = LongueurNumero(p.Texte("PREF_FACT_AA"), WSaisieManuelleAA);
    FLgNumBdC = LongueurNumero(p.Texte("PREF_BDC"), WSaisieManuelleBC);
    FLgNumBdCFou = LongueurNumero(p.Texte("PREF_BDC_FOU"), WSaisieManuelleCF);
    // Trimmed so that a label made only of blanks reads as empty.
    FLibelleDevis = p.Texte("LIBELLE_DEVIS").trimmed();
    FLibelleBC = p.Texte("LIBELLE_BC").trimmed();
    FLibelleCF = p.Texte("LIBELLE_CF").trimmed();
}

TParamImp::TParamImp()
{
    const Lecture i(QStringLiteral("Select * From IMPRESSION"));
    // The defaults apply only when the table has no row. With a row, a NULL in PDF_MENTIONS reads
    // as false, although the default without a row is true.
    if (i.Vide()) {
        FImpValDef = QStringLiteral("P");
        FPDFMentions = true;
        return;
    }
    FImpValDef = i.Texte("IMP_VAL_DEF");
    FImpEnvoiMail = i.Drapeau("IMP_ENVOI_MAIL");
    FImpNoirEtBlanc = i.Drapeau("IMP_NOIR_ET_BLANC");
    FPDFMentions = i.Drapeau("PDF_MENTIONS");
    FPDFNoirEtBlanc = i.Drapeau("PDF_NOIR_ET_BLANC");
}

TParamMEP::TParamMEP()
{
    const Lecture m(QStringLiteral("Select * From PARAM_MEP_EDT"));
    // Without a row, only the header font flag is switched on; the other fields keep their initial
    // values.
    if (m.Vide()) {
        FMEPPoliceHeader = true;
        return;
    }
    FMEPTableau = m.Drapeau("MEP_TABLEAU");
    FMEPHeader = m.Drapeau("MEP_HEADER");
    FMEPRecap = m.Drapeau("MEP_RECAP");
    FMEPModpai = m.Drapeau("MEP_MODPAI");
    FMEPChoix = m.Entier("MEP_CHOIX");
    FMEPPoliceHeader = m.Drapeau("MEP_POLICE_HEADER");
    FMEPVirement = m.Drapeau("MEP_VIREMENT");
    FMEPTVA = m.Drapeau("MEP_TVA");
}

TParamTailleLogo::TParamTailleLogo()
{
    const Lecture l(QStringLiteral("Select * From PARAM_TAILLE_LOGO"));
    // The 150 by 300 size replaces a missing row only. Sizes in an existing row are taken as they
    // are, a 0 included.
    if (l.Vide()) {
        FLogoWidth = 150;
        FLogoHeight = 300;
        return;
    }
    FForcerTaille = l.Drapeau("FORCER_TAILLE");
    FLogoWidth = l.Entier("LOGO_WIDTH");
    FLogoHeight = l.Entier("LOGO_HEIGHT");
    FCheminLogoOrigine = l.Texte("CHEMIN_LOGO_ORIGINE");
}

TParamScan::TParamScan()
{
    const Lecture s(QStringLiteral("Select * From PARAM_SCAN"));
    // A resolution of 300 is assumed without a row, and the intent field is left at its initial
    // value.
    if (s.Vide()) {
        FDPI = 300;
        return;
    }
    FDPI = s.Entier("DPI");
    FIntent = s.Entier("INTENT");
}

TParamEntite::TParamEntite(const QString& Raisoc)
{
    // An empty name skips the query altogether. Like a name that is not in the table, it leaves
    // FTrouvee unset, which is how a caller tells that the other fields hold nothing read from an
    // entity.
    if (Raisoc.isEmpty())
        return;
    const Lecture e(QStringLiteral("Select * from ENTITE WHERE ENTITE_RAISOC = :ENTITE_RAISOC"), {{QStringLiteral("ENTITE_RAISOC"), Raisoc}});
    if (e.Vide())
        return;
    FTrouvee = true;
    FEntiteRaisoc = e.Texte("ENTITE_RAISOC");
    FEntWeb = e.Texte("ENT_WEB");
    FEntMail = e.Texte("ENT_MAIL");
    // The entity has its own eight colours, resolved as in TParamGeneraux: an identifier without a
    // row gives the default grey, not the colour of the general settings.
    FCouleurFact = CouleurDocument(e.Entier("ID_COULEUR_FACT"));
    FCouleurContrat = CouleurDocument(e.Entier("ID_COULEUR_CONTRAT"));
    FCouleurDev = CouleurDocument(e.Entier("ID_COULEUR_DEV"));
    FCouleurBdC = CouleurDocument(e.Entier("ID_COULEUR_BDC"));
    FCouleurAcp = CouleurDocument(e.Entier("ID_COULEUR_ACP"));
    FCouleurAAv = CouleurDocument(e.Entier("ID_COULEUR_AAV"));
    FCouleurAAc = CouleurDocument(e.Entier("ID_COULEUR_AAC"));
    FCouleurBdCFou = CouleurDocument(e.Entier("ID_COULEUR_BDC_FOU"));
    FChemLogo = e.Texte("CHEM_LOGO");
    FEnteteFactLig1 = e.Texte("ENTETE_FACT_LIG1");
    FEnteteFactLig2 = e.Texte("ENTETE_FACT_LIG2");
    FEnteteFactLig3 = e.Texte("ENTETE_FACT_LIG3");
}

bool NumerotationManuelle(const QString& Type)
{
    // The table holds the addresses of the flags, not their values, so each call sees what the
    // last TPrefixe wrote. A new kind needs a pair here as well as its line in TPrefixe.
    const std::pair<const char*, const bool*> drapeaux[] = {{"FA", &WSaisieManuelleFA}, {"DV", &WSaisieManuelleDV}, {"BC", &WSaisieManuelleBC},
        {"CO", &WSaisieManuelleCO}, {"AV", &WSaisieManuelleAV}, {"AC", &WSaisieManuelleAC}, {"AA", &WSaisieManuelleAA}, {"CF", &WSaisieManuelleCF}};
    for (const auto& [type, drapeau] : drapeaux)
        if (Type == QLatin1String(type))
            return *drapeau;
    // An unknown code, or one written in lower case, is treated as numbered automatically.
    return false;
}
