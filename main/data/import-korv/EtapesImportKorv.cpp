/*
 * Builds the list of steps that carry tables of a Brio database into this edition's own, each with
 * its source table, its target, its typed parameters and the functions that correct certain
 * values. Catalogue pushes the steps one by one, lets AjouterEtapesDocuments add its own, then
 * adjusts some through Regles. EtapesImport builds that list once and keeps it, and EtapesDuGroupe
 * returns pointers into it. The special-value functions share the global Entreprise:
 * NommerEntreprise writes the company name there, and SpeciauxEntreprise and NommerEntite read it
 * back, so it must be set before they run.
 */
#include "EtapesImportKorv.h"

#include "DataSet.h"
#include "MBaseFactDev.h"
#include "ProtectionSecret.h"
#include "Field.h"
#include "Params.h"
#include "UClassesParam.h"

// "NOM, NOM:i, NOM:n, NOM:d, NOM:b": the parameters in order, unmarked ones as text.
std::vector<TParamImport> ListeParametres(const char* Texte)
{
    // "ID:i, COULEUR" gives {"ID", Entier} then {"COULEUR", Texte}. The order of the text is the
    // order of the result.
    std::vector<TParamImport> parametres;
    // The long lists are adjacent literals that the compiler joins, so a fragment that continues
    // on the next line must end with a comma, or its last name fuses with the first of the next. A
    // doubled or trailing comma is harmless, since empty parts are skipped.
    for (const QString& element : QString::fromLatin1(Texte).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Blanks are trimmed around the whole element and not around the colon: "NOM :i" would
        // keep a blank at the end of the name.
        const QStringList parties = element.trimmed().split(QLatin1Char(':'));
        TTypeImport type = TTypeImport::Texte;
        if (parties.size() > 1) {
            // A colon must be followed by a letter, because at(0) needs a string that is not
            // empty. Just the first character after the colon counts.
            const QChar marque = parties[1].at(0);
            // Blob is the fallback of the chain: "b" is not tested, so a mistyped mark also gives
            // Blob instead of an error.
            type = marque == QLatin1Char('i') ? TTypeImport::Entier
                : marque == QLatin1Char('n')  ? TTypeImport::Nombre
                : marque == QLatin1Char('d')  ? TTypeImport::Date
                                              : TTypeImport::Blob;
        }
        // parties[0] is the bare name without its mark, the form that the special-value functions
        // pass to ParamByName.
        parametres.push_back({parties[0], type});
    }
    return parametres;
}

// A column that the source lacks reads as empty text, so older databases need no separate path.
// The result cannot tell a missing column from an empty one; where that matters, the callers test
// FindField themselves.
QString TexteSource(const TDataSet& Source, const char* Colonne)
{
    const TField* champ = Source.FindField(QLatin1StringView(Colonne));
    return champ ? champ->AsString() : QString();
}

// The row of an entity belongs to the entity named like the imported company.
void NommerEntite(const TDataSet&, TParams& Procedure)
{
    // The name comes from Entreprise and not from the row, so it is right only once
    // NommerEntreprise has run for the company being imported. Without an Entreprise object the
    // entity gets an empty name.
    Procedure.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entreprise ? Entreprise->WEntRaisoc() : QString());
}

namespace {

// The imported company's name is the one every later row of an entity takes, an empty one too.
void NommerEntreprise(const TDataSet& Source)
{
    // IsEmpty is tested first because a source without rows has no value to read. The name is then
    // set to empty rather than left alone, so a name held from before does not end up on the
    // imported rows.
    if (Entreprise)
        Entreprise->SetEntRaisoc(Source.IsEmpty() ? QString() : Source.FieldByName(QStringLiteral("ENT_RAISOC")).AsString());
}

// The company's optional columns whose value, when the Brio database lacks them, is not the
// empty one.
void SpeciauxEntreprise(const TDataSet& Source, TParams& Procedure)
{
    // The name is taken from Entreprise rather than from Source, so the company's row and the rows
    // that NommerEntite fills carry the same text. NommerEntreprise has to come first, or the name
    // held before the import would be written.
    Procedure.ParamByName(QStringLiteral("ENT_RAISOC")).SetAsString(Entreprise ? Entreprise->WEntRaisoc() : QString());
    // The first three characters are enough to choose the territory: "97410" gives "974". A
    // missing or shorter code gives a text that matches none of the three prefixes.
    const QString cp = TexteSource(Source, "ENT_CP").left(3);
    // Both conditions are needed: ENT_DOM "T" with "97200" gives true, while "97200" without the
    // "T", or "T" with "97300", gives false. A source without these columns gives false too.
    const bool outreMer = TexteSource(Source, "ENT_DOM") == QLatin1String("T")
        && (cp == QLatin1String("971") || cp == QLatin1String("972") || cp == QLatin1String("974"));
    // ENT_MGR is the one fallback worked out from the row; the others are fixed. ANNEE_SSI and the
    // invoicing address columns are optional in the step as well but have no entry here, so they
    // keep what the import gives a missing column.
    const std::pair<const char*, QVariant> replis[] = {
        {"ENT_MGR", outreMer ? QStringLiteral("T") : QStringLiteral("F")},
        {"PROF_REGLEMENTEE", QStringLiteral("F")},
        {"SSI", QStringLiteral("F")},
        {"ENT_ADR_F", QStringLiteral("F")},
    };
    // The test is on the presence of the column, not on its value: a column that exists but is
    // empty or null keeps what the source holds. Each name must also be a parameter of the
    // ENTREPRISE step and appear among its optional columns.
    for (const auto& [colonne, repli] : replis)
        if (!Source.FindField(QLatin1StringView(colonne)))
            Procedure.ParamByName(QString::fromLatin1(colonne)).SetValue(repli);
}

// This edition's own choices, whatever the Brio database held: no mileage allowance set up, one
// entity, and no backup or restore of this database yet.
void SpeciauxParametres(const TDataSet&, TParams& Procedure)
{
    // Clear leaves the parameter null, which differs from the empty text that
    // SetAsString(QString()) would give.
    Procedure.ParamByName(QStringLiteral("SVG_DATE_DERN_SVG")).Clear();
    Procedure.ParamByName(QStringLiteral("SVG_DATE_DERN_REST")).Clear();
    // The variants follow the types declared in the step: an int for METHODE_PARAM_IK:i, a double
    // for MONTANT_IK_KM:n, text for the flags. These names and the two dates above are the same
    // eight as in the optional list of PARAM_GENE_APPLI, and the two places must change together.
    const std::pair<const char*, QVariant> constantes[] = {
        {"PARAM_IK", QStringLiteral("F")},
        {"METHODE_PARAM_IK", 0},
        {"MONTANT_IK_KM", 0.0},
        {"IK_AR", QStringLiteral("F")},
        {"IK_INTER", QStringLiteral("F")},
        {"MULTI_ENTITES", QStringLiteral("F")},
    };
    for (const auto& [colonne, valeur] : constantes)
        Procedure.ParamByName(QString::fromLatin1(colonne)).SetValue(valeur);
}

// Brio kept the passwords and the URSSAF secret in clear; this edition stores them protected.
void Proteger(const TDataSet& Source, TParams& Procedure, const QString& Colonne)
{
    // The same name designates the source column and the parameter, and the protected text takes
    // the place of the clear one. FieldByName is used because the column is expected to exist:
    // none of the columns handled here is declared optional. An empty secret goes through
    // ProtegerSecret like any other.
    Procedure.ParamByName(Colonne).SetAsString(ProtegerSecret(Source.FieldByName(Colonne).AsString()));
}

// Regles attaches this to the PARAM_MAIL step. Protection is by named column, so a password column
// added to that step's list needs its own line here, or it is stored as the source holds it.
void ProtegerMotsDePasseMail(const TDataSet& Source, TParams& Procedure)
{
    Proteger(Source, Procedure, QStringLiteral("PASSWORD_SMTP"));
    Proteger(Source, Procedure, QStringLiteral("PASSWORD_POP3"));
}

// Attached to SERV_PERS. CLIENT_ID, next to it in that step, is not a secret here and passes
// unchanged.
void ProtegerSecretClient(const TDataSet& Source, TParams& Procedure)
{
    Proteger(Source, Procedure, QStringLiteral("CLIENT_SECRET"));
}

void SpeciauxParamEdt(const TDataSet& Source, TParams& Procedure)
{
    // The missing flag becomes "T", unlike the missing flags of the company, which mostly fall
    // back to "F". When the column exists, its value stays, even an empty one.
    if (!Source.FindField(QLatin1StringView("IMP_INIT_CA")))
        Procedure.ParamByName(QStringLiteral("IMP_INIT_CA")).SetAsString(QStringLiteral("T"));
}

// An article is sold without VAT on this edition's account of its kind, and bought at the rate
// of code "03"; the personal-services columns of an older Brio take their neutral values.
void SpeciauxArticle(const TDataSet& Source, TParams& Parametres)
{
    // Taking a QVariant lets one helper set text, integers, doubles and null alike. It captures by
    // reference, so it must not outlive this call.
    const auto mettre = [&](const char* Colonne, const QVariant& Valeur) { Parametres.ParamByName(QString::fromLatin1(Colonne)).SetValue(Valeur); };
    QString compte;
    // The comparison is exact and case-sensitive: "Services" asks for the account of kind "S",
    // while any other text, an empty one or a missing column asks for kind "P". compte starts
    // empty and receives the account found. MdBaseFactDev is used without a null test, so it must
    // exist before articles are imported.
    MdBaseFactDev->RechCompteArticleTVA(
        QStringLiteral("00"), TexteSource(Source, "TYPE_ART") == QLatin1String("Services") ? QStringLiteral("S") : QStringLiteral("P"), compte);
    // The same code "00" was given to the account search above. Changing one without the other
    // would pair the article with an account looked up for a different VAT code.
    mettre("DF_TYPE_TVA", QStringLiteral("00"));
    mettre("CODE_COMPTA_VENTE", compte);
    mettre("CODE_COMPTA_ACHAT", QString());
    mettre("DF_TYPE_TVA_ACHAT", QStringLiteral("03"));
    // These three and the four values above are set for each article without looking at the
    // source, which is why the ARTICLES step lists their columns as optional.
    mettre("ART_FRAIS_POURC", 0.0);
    mettre("ART_FRAIS_MNT", 0.0);
    mettre("ART_PRIX_REVIENT", 0.0);
    // The four columns count as one set: if a single one is missing, the source is treated as an
    // older Brio. NB_HEURES_FORFAIT is not part of the test.
    const bool sap = Source.FindField(QLatin1StringView("SAP_CODE_NATURE")) && Source.FindField(QLatin1StringView("SAP_CODE_ACTIVITE"))
        && Source.FindField(QLatin1StringView("SAP_API_TIERS")) && Source.FindField(QLatin1StringView("SP_DESCRIPTION_SAP"));
    if (!sap) {
        // In an older Brio this replaces SAP_API_TIERS even if that column happens to exist.
        // SAP_CODE_NATURE and SAP_CODE_ACTIVITE are not touched and follow the usual treatment of
        // optional columns.
        mettre("SAP_API_TIERS", QStringLiteral("F"));
        mettre("NB_HEURES_FORFAIT", 1);
        // SP_DESCRIPTION_SAP has three outcomes: null when the set of columns is incomplete, "F"
        // when the set is there but the value is empty, and otherwise the source's own value, so
        // "T" stays "T".
        mettre("SP_DESCRIPTION_SAP", QVariant());
    } else if (TexteSource(Source, "SP_DESCRIPTION_SAP").isEmpty())
        mettre("SP_DESCRIPTION_SAP", QStringLiteral("F"));
}

// The client's status with the online declaration came with later Brio versions: without it, no
// status; a date the source never set stays unset rather than the zero date.
void SpeciauxClientSap(const TDataSet& Source, TParams& Procedure)
{
    // The pointer is kept because the date is needed twice: for the presence test, and for its
    // value further down.
    const TField* date = Source.FindField(QStringLiteral("DATE_DP"));
    // All four columns or none: a source with STATUT_DP but no DATE_DP counts as having no status
    // at all, so a status never arrives without its date column.
    const bool complet = date && Source.FindField(QStringLiteral("STATUT_DP")) && Source.FindField(QStringLiteral("STATUT_CODE_DP"))
        && Source.FindField(QStringLiteral("STATUT_MESSAGE_DP"));
    // This also blanks a status column that does exist when another of the four is missing.
    if (!complet) {
        for (const char* colonne : {"STATUT_DP", "STATUT_CODE_DP", "STATUT_MESSAGE_DP"})
            Procedure.ParamByName(QString::fromLatin1(colonne)).SetAsString(QString());
    }
    // The order of the tests matters: complet is true only if date is not null, so the pointer is
    // followed only when it is valid. 30 December 1899 at midnight is the zero of the date type,
    // what an unset date looks like once stored; it and anything earlier become null, while 4 May
    // 2023 is kept.
    if (!complet || date->IsNull() || date->AsDateTime() <= QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        Procedure.ParamByName(QStringLiteral("DATE_DP")).Clear();
}

// Gives the step of that table its columns it can do without and its special values.
TEtapeImport& Regles(
    std::vector<TEtapeImport>& Etapes, const QString& Table, const QStringList& Optionnelles, std::function<void(const TDataSet&, TParams&)> Speciaux)
{
    // The search is on the source table name, and the first step found is the one changed.
    for (TEtapeImport& etape : Etapes)
        if (etape.Table == Table) {
            // Both settings are replaced, not completed: passing {} erases what the step was
            // pushed with. A step that gets its rules here therefore needs its full list in the
            // call.
            etape.Optionnelles = Optionnelles;
            etape.Speciaux = std::move(Speciaux);
            // The reference allows a further setting on the same line, as for PARAM_MEP_EDT. It
            // points into the vector, so it must not be kept across a later push_back.
            return etape;
        }
    // A mistyped table name stops the construction of the catalogue instead of leaving a step
    // without its rules. The exception leaves through EtapesImport, and since its static list was
    // then not initialised, the next call tries again.
    throw std::logic_error("no import step for that table");
}

// Pushes the parameter tables, then articles, then clients, lets the document steps follow, and
// applies the remaining rules last, when the steps they look for exist. The values in each brace
// are positional and several neighbours share a type, so two swapped texts or flags would still
// compile.
std::vector<TEtapeImport> Catalogue()
{
    const auto P = TGroupeImport::Parametrage;
    std::vector<TEtapeImport> etapes;
    // This step must stay first: its counter setting is applied by position below, and later steps
    // rely on the company name. It is the one step pushed in this function with a last element,
    // NommerEntreprise, which records that name.
    etapes.push_back({P, QStringLiteral("ENTREPRISE"), QStringLiteral("IMPORT_ENTREPRISE_KORV"), QStringLiteral("Entreprise"),
        QStringLiteral("Table ENTREPRISE"), false, true,
        ListeParametres("ENT_RAISOC, ENT_DETAIL, ENT_ADR1, ENT_ADR2, ENT_BP, ENT_CP, ENT_VILLE, ENT_PAYS, ENT_TEL, ENT_FAX, ENT_WEB, ENT_MAIL, "
                        "ENT_TYPE, ENT_SIRET, ENT_APE, ENT_NUM_TVA, ENT_NOM_BANQUE, ENT_CODE_BQE, ENT_CODE_GUICHET_BQE, ENT_NUM_COMPTE_BQE, "
                        "ENT_NUM_CLE_RIB_BQE, ENT_AUTO_ENTREPRENEUR, ENT_LIEU_DIT, ENT_PREF_TEL, ENT_PREF_FAX, ENT_PREF_PORT, ENT_PORTABLE, "
                        "ENT_SIREN, ENT_NAF, ENT_DETAIL_1, ENT_DETAIL_2, ENT_DETAIL_3, NAF_FORCER, CGA, NUM_TVA_INTRA, DT_DEBUT_ACT:d, ACCRE, "
                        "PREV_LIB, DATE_DEB_ACCRE:d, ACTIVITE:i, EN_COURS_IMMAT_SIRET, ENT_DOM, ENT_CAISSE, ENT_CIPAV_PRINC, ENQ_SATIF, "
                        "ENT_CAPE, ENT_CAPE_RAISOC, ENT_CAPE_SIEGE, ENT_CAPE_DATE_FIN:d, ENT_RCS, ENT_RM, ENT_SIREN_CAPE, CIV_DIRIGEANT, "
                        "PRENOM_DIRIGEANT, NOM_DIRIGEANT, ENT_ASS_PRO, ENT_ASS_RAISOC, ENT_ASS_ADR, ENT_ASS_DT_CONTRAT:d, ENT_ASS_NUMCONTRAT, "
                        "ENT_ASS_COUV, NUM_RCS, NUM_RM, ENT_ALSACE, ENT_MOSELLE, ENT_FORMATEUR, NUM_FORMATEUR, LATITUDE, LONGITUDE, ADR_FORCEE, "
                        "ENT_MGR, PROF_REGLEMENTEE, SSI, ANNEE_SSI:i, ENT_ADR_F, ENT_ADR_1_FACT, ENT_ADR_2_FACT, ENT_LIEU_DIT_FACT, "
                        "ENT_ADR_BP_FACT, ENT_ADR_CP_FACT, ENT_ADR_VILLE_FACT"),
        {QStringLiteral("ENT_MGR"), QStringLiteral("PROF_REGLEMENTEE"), QStringLiteral("SSI"), QStringLiteral("ANNEE_SSI"),
            QStringLiteral("ENT_ADR_F"), QStringLiteral("ENT_ADR_1_FACT"), QStringLiteral("ENT_ADR_2_FACT"), QStringLiteral("ENT_LIEU_DIT_FACT"),
            QStringLiteral("ENT_ADR_BP_FACT"), QStringLiteral("ENT_ADR_CP_FACT"), QStringLiteral("ENT_ADR_VILLE_FACT")},
        &SpeciauxEntreprise, &NommerEntreprise});
    // Must stay second, for the same counter setting by position. The two backup dates carry no
    // mark and are therefore text parameters, though SpeciauxParametres leaves them null.
    etapes.push_back({P, QStringLiteral("PARAM_GENE_APPLI"), QStringLiteral("IMPORT_PARAM_GENE_APPLI_KORV"), QStringLiteral("Paramétrage Général"),
        QStringLiteral("Table PARAMETRES GENERAUX"), false, true,
        ListeParametres("OPE_CONF_SUPP, APP_BULLE_AIDE, EPURE_NOTE_AUTO, SVG_AUTO, SVG_AUTO_FERME, SVG_AUTO_RAPPEL, SVG_AUTO_NB_JOURS:i, "
                        "APP_ALERTE_FACT, APP_CREAT_CLI_AUTO, APP_MDP, ID:i, SVG_DATE_DERN_SVG, SVG_DATE_DERN_REST, APP_FRAIS_PORT, ECO_PART, "
                        "ESCOMPTE, FRAIS_DOSSIER, NL_TX_PEN:n, SOUS_TOT_FACT, PWD, PREF_CLI, PREF_CLI_VAL, PREF_CLI_NB:i, NUM_DEP_CLI:i, "
                        "VIEW_PROSPECT, CHOIX_PERIODE, POURC_ACOMPTE:n, CHARTTYPE, GRAPH_3D, GRAPH_CUMUL, NIV_GRIS, ID_COULEUR_FACT:i, "
                        "ID_COULEUR_DEV:i, ID_COULEUR_AAV:i, ID_COULEUR_ACP:i, ID_COULEUR_AAC:i, ID_COULEUR_BDC:i, ID_COULEUR_BDC_FOU:i, "
                        "PARAM_GENE_APPLI_3_DEC, MULTI_LINGUE, EDT_MARGE_LOGO, SAI_MAN_CLI_CODE, EDT_MARGE_ADR, DEV_TO_FACT_COM, DUPLI_COM, "
                        "SVG_LIMIT, SVG_LIMIT_JOURS:i, EDT_BORDEREAU, PARAM_IK, MAJ_COMMUNE, METHODE_PARAM_IK:i, MONTANT_IK_KM:n, "
                        "DATE_ENCAISSEMENT, CALCUL_AUTO, REPLACE_FICHIER, TAUX_MARGE:n, REM_FDP, REM_FDD, ART_PU_UNIQUE, IK_AR, IK_INTER, "
                        "SAISIE_EN_MASSE, SAISIE_REFERENCE, CONF_ANNULATION, MASQUER_TDB_OUVERTURE, FAMILLE, SOUS_FAMILLE, SAI_MAN_CONTRAT, "
                        "MULTI_ENTITES, ID_COULEUR_CONTRAT:i, MENU_STYLE:i, FONT_NAME"),
        // Not read: SpeciauxParametres sets them whatever the source holds.
        {QStringLiteral("SVG_DATE_DERN_SVG"), QStringLiteral("SVG_DATE_DERN_REST"), QStringLiteral("PARAM_IK"), QStringLiteral("METHODE_PARAM_IK"),
            QStringLiteral("MONTANT_IK_KM"), QStringLiteral("IK_AR"), QStringLiteral("IK_INTER"), QStringLiteral("MULTI_ENTITES")},
        &SpeciauxParametres, {}});
    // The three empty braces at the end mean no optional column, no special value and no further
    // function: the listed columns are all expected in the source and pass as they are.
    etapes.push_back(
        {P, QStringLiteral("EXERCICES"), QStringLiteral("IMPORT_EXERCICES_KORV"), QStringLiteral("Exercices"), QStringLiteral("Table EXERCICES"),
            false, false, ListeParametres("ID:i, DT_DEB_EX:d, DT_FIN_EX:d, EX_CLOTURE, EX_DEFAULT, PER_CALC"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("COMMISSION_BQE"), QStringLiteral("IMPORT_COMM_BQE_KORV"), QStringLiteral("Commissions Bancaires"),
        QStringLiteral("Table COMMISSIONS BANCAIRES"), false, false,
        ListeParametres("CODE, COMM_FIXE, COMM_FIXE_MNT:n, COMM_FIXE_UNITE, COMM_VARIABLE, FOU_CODE, TYPE_DEPENSE_COMM"), {}, {}, {}});
    // Comes after COMMISSION_BQE, whose CODE its rows repeat.
    etapes.push_back({P, QStringLiteral("COMMISSION_BQE_VAR"), QStringLiteral("IMPORT_COMM_BQE_VAR_KORV"),
        QStringLiteral("Commissions Bancaires - Variables"), QStringLiteral("Table COMMISSIONS BANCAIRES VARIABLES"), true, false,
        ListeParametres("CODE, COMM_VAR_DE:n, COMM_VAR_A:n, COMM_VAR_VALEUR:n, COMM_VAR_UNITE, COMM_FIXE_VALEUR:n, COMM_FIXE"), {}, {}, {}});
    etapes.push_back(
        {P, QStringLiteral("BANQUE"), QStringLiteral("IMPORT_BANQUE_KORV"), QStringLiteral("Banques"), QStringLiteral("Table BANQUE"), false, false,
            ListeParametres(
                "RBA_NOM, RBA_DOMICI, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_NOM_CONS, RBA_ADR1, RBA_ADR2, RBA_LIEU_DIT, RBA_BP, "
                "RBA_CP, RBA_VILLE, RBA_PAYS, RBA_DEFAUT, RBA_PREF_TEL_FIXE, RBA_TEL_FIXE, RBA_PREF_FAX_FIXE, RBA_FAX_FIXE, SOLDE_INITIAL:n, "
                "RBA_LIB, RBA_IBAN, RBA_BIC, RBA_TITU, BANQUE, ADR_FORCEE"),
            {}, {}, {}});
    etapes.push_back({P, QStringLiteral("FAMILLE"), QStringLiteral("IMPORT_FAMILLE_KORV"), QStringLiteral("Famille"), QStringLiteral("Table FAMILLE"),
        false, false, ListeParametres("CODE_FAMILLE, LIB_FAM, MARGE_COEF:n, MARGE_DEFAUT:n, COEF_DEFAUT:n, ART_GESTION_STOCK"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("SOUS_FAMILLE"), QStringLiteral("IMPORT_SOUS_FAMILLE_KORV"), QStringLiteral("Sous-Famille"),
        QStringLiteral("Table SOUS-FAMILLE"), false, false, ListeParametres("CODE_FAMILLE, CODE_SOUS_FAMILLE, LIB_SOUS_FAM"), {}, {}, {}});
    etapes.push_back(
        {P, QStringLiteral("IMPRESSION"), QStringLiteral("IMPORT_IMPRESSION_KORV"), QStringLiteral("Impression"), QStringLiteral("Table IMPRESSION"),
            false, false, ListeParametres("ID:i, IMP_VAL_DEF, IMP_ENVOI_MAIL, IMP_NOIR_ET_BLANC, PDF_MENTIONS, PDF_NOIR_ET_BLANC"), {}, {}, {}});
    // Four series numbered 01 to 12: BIENS, SERV and DEP are decimal numbers, FACT whole ones.
    // ENTITE_RAISOC, at the end, is not expected from the source: Regles makes it optional below
    // and NommerEntite fills it.
    etapes.push_back({P, QStringLiteral("INIT_CA"), QStringLiteral("IMPORT_INIT_CA_KORV"), QStringLiteral("Init. C.A."),
        QStringLiteral("Table INTIALISATION CA"), false, false,
        ListeParametres(
            "ANNEE:i, BIENS_01:n, BIENS_02:n, BIENS_03:n, BIENS_04:n, BIENS_05:n, BIENS_06:n, BIENS_07:n, BIENS_08:n, BIENS_09:n, BIENS_10:n, "
            "BIENS_11:n, BIENS_12:n, SERV_01:n, SERV_02:n, SERV_03:n, SERV_04:n, SERV_05:n, SERV_06:n, SERV_07:n, SERV_08:n, SERV_09:n, SERV_10:n, "
            "SERV_11:n, SERV_12:n, FACT_01:i, FACT_02:i, FACT_03:i, FACT_04:i, FACT_05:i, FACT_06:i, FACT_07:i, FACT_08:i, FACT_09:i, FACT_10:i, "
            "FACT_11:i, FACT_12:i, DEP_01:n, DEP_02:n, DEP_03:n, DEP_04:n, DEP_05:n, DEP_06:n, DEP_07:n, DEP_08:n, DEP_09:n, DEP_10:n, DEP_11:n, "
            "DEP_12:n, ENTITE_RAISOC"),
        {}, {}, {}});
    etapes.push_back({P, QStringLiteral("INTERVENANT"), QStringLiteral("IMPORT_INTERVENANT_KORV"), QStringLiteral("Intervenants"),
        QStringLiteral("Table INTERVENANTS"), false, false,
        ListeParametres(
            "INT_CODE, INT_CIV, INT_NOM, INT_PRENOM, INT_ADR1, INT_ADR2, INT_LIEU_DIT, INT_BP, INT_CP, INT_VILLE, INT_PAYS, INT_TEL, INT_PORTABLE, "
            "INT_FAX, INT_MAIL"),
        {}, {}, {}});
    etapes.push_back({P, QStringLiteral("LIEN_WEB"), QStringLiteral("IMPORT_LIEN_WEB_KORV"), QStringLiteral("Lien Web"),
        QStringLiteral("Table LIEN WEB"), false, false, ListeParametres("CODE_LIEN, LIBELLE, LIEN, MENU, TAG:i"), {}, {}, {}});
    // Pushed without special values, but Regles adds ProtegerMotsDePasseMail below. Without that
    // call the two passwords would be copied in clear.
    etapes.push_back({P, QStringLiteral("PARAM_MAIL"), QStringLiteral("IMPORT_PARAM_MAIL_KORV"), QStringLiteral("Param. Mail"),
        QStringLiteral("Table PARAMETRAGE MAIL"), false, true,
        ListeParametres(
            "ID:i, ADR_MAIL, SMTP_SERVEUR, NAME, USER_NAME_SMTP, PASSWORD_SMTP, LOGIN_SECURE_SMTP, PORT_SMTP:i, SSL_SMTP, ENVOI_IMMEDIAT, "
            "USER_NAME_POP3, PASSWORD_POP3, POP3_SERVEUR, LOGIN_SECURE_POP3, PORT_POP3:i, SSL_POP3, COPY_SUR_SERVEUR_POP, TIMEOUT:i, SSL"),
        {}, {}, {}});
    etapes.push_back({P, QStringLiteral("PARAM_MEP_EDT"), QStringLiteral("IMPORT_PARAM_MEP_EDT_KORV"), QStringLiteral("Param. Mise en page"),
        QStringLiteral("Table PARAMETRAGE EDITION 1"), false, true,
        ListeParametres("MEP_TABLEAU, MEP_HEADER, MEP_RECAP, MEP_MODPAI, MEP_POLICE_HEADER, MEP_CHOIX:i, MEP_VIREMENT"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("SERV_PERS"), QStringLiteral("IMPORT_SERV_PERS_KORV"), QStringLiteral("Serv. Pers."),
        QStringLiteral("Table SERVICE A LA PERSONNE"), false, false,
        ListeParametres(
            "ID:i, SERV_PERS, SP_AGR_SIMPLE, SP_NUM_AGR_SIMPLE, SP_DATE_AGR_SIMPLE:d, SP_AGR_QUALITE, SP_NUM_AGR_QUALITE, SP_DATE_AGR_QUALITE:d, "
            "SP_INTERVENANT, SP_ATTESTATION, SP_CONNEXION_URSSAF, CLIENT_ID, CLIENT_SECRET, SP_FACTURATION_MENS, SP_JOUR_FACTURATION:i, "
            "SP_DESCRIPTION_SAP"),
        {}, {}, {}});
    etapes.push_back({P, QStringLiteral("TYPE_DEPENSE"), QStringLiteral("IMPORT_TYPE_DEPENSE_KORV"), QStringLiteral("Type dépenses"),
        QStringLiteral("Table TYPE DEPENSE"), false, false, ListeParametres("CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("TYPE_PAIEMENT"), QStringLiteral("IMPORT_TYPE_PAIEMENT_KORV"), QStringLiteral("Type Paiement"),
        QStringLiteral("Table TYPE PAIEMENT"), false, false, ListeParametres("CODE, LIBELLE, PAIEMENT, JOURS:i, FIN_MOIS, CHOIX:i, RECETTE"), {}, {},
        {}});
    etapes.push_back({P, QStringLiteral("TYPE_RECETTE"), QStringLiteral("IMPORT_TYPE_RECETTE_KORV"), QStringLiteral("Type recette"),
        QStringLiteral("Table TYPE RECETTE"), false, false, ListeParametres("CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("UNITE"), QStringLiteral("IMPORT_UNITE_KORV"), QStringLiteral("Unité"), QStringLiteral("Table UNITES"), false,
        false, ListeParametres("CODE, LIBELLE"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("CIVILITES"), QStringLiteral("IMPORT_CIVILITES_KORV"), QStringLiteral("Civilités"),
        QStringLiteral("Table CIVILITES"), false, false, ListeParametres("CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("COULEUR_FACT"), QStringLiteral("IMPORT_COULEUR_FACT_KORV"), QStringLiteral("Couleurs"),
        QStringLiteral("Table COULEURS"), false, false, ListeParametres("ID:i, COULEUR"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("LISTE_BANQUE"), QStringLiteral("IMPORT_LISTE_BANQUE_KORV"), QStringLiteral("Liste Banques"),
        QStringLiteral("Table LISTE BANQUES"), false, false, ListeParametres("BANQUE"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("PARAM_EDT"), QStringLiteral("IMPORT_PARAM_EDT_KORV"), QStringLiteral("Param. Editions"),
        QStringLiteral("Table PARAMETRAGE EDTION 2"), false, false,
        ListeParametres(
            "ID:i, TOP_MARGIN:n, BOTTOM_MARGIN:n, PRE_IMPRIME, LOGO_ENTREPRISE, BLOCK_ADRESSE, MEMBRE_CGA, INSCRIT_RCS, INSCRIT_RM, "
            "TVA_NON_APPLIC, SIRET_NAF, ART_441, IMP_VIREMENT, IMP_RIB_IBAN:i, ASS_PRO, IMP_ENT, IMP_ACOMPTE, IMP_RGLTHORSACPT, IMP_DATEEDITION, "
            "IMP_ARTLIBCOURT, UTIL_IMP_PDF, IMPRIMANTE_PDF, IMP_INIT_CA"),
        {}, {}, {}});
    etapes.push_back({P, QStringLiteral("PARAM_TAILLE_LOGO"), QStringLiteral("IMPORT_PARAM_TAILLE_LOGO_KORV"), QStringLiteral("Param. Logo"),
        QStringLiteral("Table TAILLE LOGO"), false, false, ListeParametres("FORCER_TAILLE, LOGO_WIDTH:i, LOGO_HEIGHT:i, CHEMIN_LOGO_ORIGINE"), {}, {},
        {}});
    // The three ML_PIED columns are blobs. The DOC_HEIGHT columns are text here, while those of
    // the same name in PREFIXE are integers, so the marks cannot be copied from one list to the
    // other. The three optional columns have no special value.
    etapes.push_back({P, QStringLiteral("LANGUAGE"), QStringLiteral("IMPORT_LANGUAGE_KORV"), QStringLiteral("Langues"),
        QStringLiteral("Table LANGUAGE"), false, false,
        ListeParametres(
            "CODE_LANG, LIBELLE_LANG, ENT_PHONE, ENT_PORT, ENT_MAIL, ENT_WEB, REF_NUMERO, REF_DATE, REF_CODE_CLIENT, REF_REGLEMENT, REF_ECHEANCE, "
            "REF_REFERENCE, REF_COMMENTAIRE, COL_DESIGNATION, COL_QTE_HR, COL_PU, COL_TOTBRUT, COL_REMISE, COL_MONTANT, RECAP_TOTAL, RECAP_FDD, "
            "RECAP_FDP, RECAP_REMISE, RECAP_TOT_NET, RECAP_RGLT_ACPT, RECAP_AVOIR, RECAP_NETAPAYER, MOD_MODPAI, MOD_DATEPAI, MOD_TX_PEN, "
            "NOM_FACTURE, NOM_DEVIS, NOM_AVOIR, NOM_ACOMPTE, NOM_AVOIR_ACOMPTE, NOM_BDC, NOM_BDC_FOUR, ENT_FAX, COL_REFERENCE, ML_DATE_CACHET, "
            "ML_CACHET, ML_40E, ML_TVA_NON_APPLIC, MOD_MODALITES, RECAP_ACOMPTE_DEMANDE, ML_PIED_FACT:b, ML_PIED_DEVIS:b, ML_PIED_BDC:b, "
            "RECAP_SOLDE, RECAP_ACOMPTE_VERSE, REGLEE_LE, REF_DEDUCTION_AVOIR, MOD_A_RECEPTION, DATE_LIVRAISON, DATE_VALIDITE, "
            "TITRE_RECAPITULATIF, DOC_HEIGHT_FACT, DOC_HEIGHT_DEVIS, DOC_HEIGHT_BDC, FORMAT_DATE, FORMAT_FLOAT, AV_MNT_AVOIR, AV_A_REMBOURSER, "
            "AV_MNT_REMBOURSE, MOD_DATE_REMB, CIV_MLE, CIV_MME, CIV_MR, AV_MOD_REMB, SS_TOT_BIENS, SS_TOT_SERVICES, ECHEANCE, HEADER_BIENS, "
            "HEADER_SERVICES, ML_RCS, ML_NOT_RCS, ML_RM, ML_NOT_RM, BANQUE, COMPTE, GUICHET, DOMICILIATION, CLE, EDITE_LE, PAGE, ASS_PRO, "
            "NUM_CONTRAT, COUV_GEO, MENTION_REMISE, QUANTITE, UNITE, RECAP_REMISE_FID, NUM_BDC_CLIENT, ADR_SIEGE, ADR_FACTURATION"),
        {QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("ADR_SIEGE"), QStringLiteral("ADR_FACTURATION")}, {}, {}});
    // The table itself takes the row: no procedure; PREF_CONTRAT, which Brio has too, stays null.
    etapes.push_back({P, QStringLiteral("PREFIXE"), QStringLiteral("PREFIXE"), QStringLiteral("Prefixes"), QStringLiteral("Table PREFIXE"), false,
        false,
        ListeParametres("PREF_CLI, PREF_DEV, PREF_FACT, ENTETE_FACT_LIG1, ENTETE_FACT_LIG2, ENTETE_FACT_LIG3, TVA_NON_APPLI, ID:i, DF_DUR_VAL_DEV:i, "
                        "PIED_FACT, PIED_DEVIS, PREF_FACT_D, PREF_FACT_AV, PREF_FACT_AA, PREF_BDC, PREF_BDC_FOU, DF_DUR_VAL_BDC:i, PIED_BDC, "
                        "DOC_HEIGHT_FACT:i, DOC_HEIGHT_DEVIS:i, DOC_HEIGHT_BDC:i, LIBELLE_DEVIS, LIBELLE_BC, LIBELLE_CF"),
        {}, {}, {}});
    // back() is the step just pushed, so this line must directly follow its push_back; a step
    // slipped in between would receive the flag instead. With Insertion the third element is a
    // table rather than a procedure, and it repeats the source table's name.
    etapes.back().Insertion = true;
    const auto Ar = TGroupeImport::Articles;
    // Of the optional columns, seven are optional because SpeciauxArticle always sets them. If one
    // is no longer set there, it must leave this list too, or the source's value would never be
    // looked for.
    etapes.push_back({Ar, QStringLiteral("ARTICLES"), QStringLiteral("ARTICLES"), QStringLiteral("Articles"),
        QStringLiteral("Table ARTICLES-PRESTATIONS"), false, false,
        ListeParametres(
            "ART_CODE, ART_DESIGNATION, ART_PRIX_ACHAT:n, DF_TYPE_TVA, DF_NB_LIG:i, TYPE_ART, ECO_PART, ART_LIBCOURT, FOU_CODE, ART_REF_FOURNISSEUR, "
            "ART_STOCK:n, ART_STOCK_LIMITE:n, ART_GESTION_STOCK, SERV_PERS, INT_CODE, UNIT_J_H:i, ART_FACTURABLE, UNITE, ART_ALERTE_STOCK, ACTIF, "
            "ART_CHEM_IMAGE, ART_LIEN_WEB, FAMILLE, SOUS_FAMILLE, CODE_COMPTA_VENTE, CODE_COMPTA_ACHAT, DF_TYPE_TVA_ACHAT, ART_FRAIS_POURC:n, "
            "ART_FRAIS_MNT:n, ART_PRIX_REVIENT:n, SAP_CODE_NATURE, SAP_CODE_ACTIVITE, SAP_API_TIERS, SP_DESCRIPTION_SAP, NB_HEURES_FORFAIT:i"),
        // The personal-services columns came with later Brio versions; the others are not read.
        {QStringLiteral("SAP_CODE_NATURE"), QStringLiteral("SAP_CODE_ACTIVITE"), QStringLiteral("SAP_API_TIERS"),
            QStringLiteral("SP_DESCRIPTION_SAP"), QStringLiteral("NB_HEURES_FORFAIT"), QStringLiteral("DF_TYPE_TVA"),
            QStringLiteral("CODE_COMPTA_VENTE"), QStringLiteral("CODE_COMPTA_ACHAT"), QStringLiteral("DF_TYPE_TVA_ACHAT"),
            QStringLiteral("ART_FRAIS_POURC"), QStringLiteral("ART_FRAIS_MNT"), QStringLiteral("ART_PRIX_REVIENT")},
        &SpeciauxArticle, {}});
    etapes.back().Insertion = true;
    // Prices follow the articles, to which they refer by ART_CODE; the stock rows below do the
    // same.
    etapes.push_back({Ar, QStringLiteral("ART_TARIF"), QStringLiteral("IMPORT_ART_TARIF_KORV"), QStringLiteral("Tarifs"),
        QStringLiteral("Table TARIFS ARTICLES-PRESTATIONS"), false, false,
        ListeParametres(
            "ART_CODE, ART_TAR_ID:i, ART_TAR_LIB, ART_MARGE_BRUT:n, ART_PRIX_VENTE:n, ART_PRIX_BRUT:n, ART_TAR_DEFAUT, MARGE_NET_EUROS:n, "
            "MARGE_NETTE:n, MNT_A_ZERO, PRIX_REVIENT:n, APPLIQUER_FORFAIT, ART_PRIX_FORFAIT:n"),
        {}, {}, {}});
    etapes.push_back(
        {Ar, QStringLiteral("STOCK"), QStringLiteral("IMPORT_STOCK_KORV"), QStringLiteral("Stock"), QStringLiteral("Table STOCKS"), false, false,
            ListeParametres("ID:i, ART_CODE, TYPE_STOCK, STOCK_QTE:n, DF_NUM, DATE_MAJ:d, TYPE_MAJ, SUIVI_STOCK:n, PRIX_UNIT:n, UNITE"), {}, {}, {}});
    const auto Cl = TGroupeImport::Clients;
    // CLI_ADR_FACT is an integer column here and also the name of the next step's table. The rule
    // given to CLIENT below makes the column optional and does not touch that step.
    etapes.push_back(
        {Cl, QStringLiteral("CLIENT"), QStringLiteral("IMPORT_CLIENT_KORV"), QStringLiteral("Clients"), QStringLiteral("Table CLIENTS"), false, false,
            ListeParametres("CLI_CODE, COD_CIV, CLI_RAISOC, CLI_ACTIVITE, CLI_SITE_WEB, CLI_REMISE:n, CLI_ADR_F:i, DF_TYPE_PAIEMENT, CIVILITE:i, "
                            "CODE_PROSPECT, ACTIF, SIRET, NUM_TVA_INTRA, CLI_ADR_FACT:i"),
            {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("CLI_ADR_FACT"), QStringLiteral("IMPORT_CLI_ADR_FACT_KORV"), QStringLiteral("Adr. Clients"),
        QStringLiteral("Table ADRESSE CLIENTS 1"), false, false,
        ListeParametres(
            "CLI_CODE, CLI_ADR1_FACT, CLI_ADR2_FACT, CLI_LIEU_DIT_FACT, CLI_BP_FACT, CLI_CP_FACT, CLI_VILLE_FACT, CLI_PAYS_FACT, ADR_INCONNUE, "
            "ADR_FORCEE"),
        {}, {}, {}});
    // Shares its label "Adr. Clients" with the previous step, so a label does not identify a step;
    // the table name does.
    etapes.push_back({Cl, QStringLiteral("CLI_ADR"), QStringLiteral("IMPORT_CLI_ADR_KORV"), QStringLiteral("Adr. Clients"),
        QStringLiteral("Table ADRESSE CLIENTS 2"), false, false,
        ListeParametres(
            "CLI_CODE, CLI_ADR1, CLI_ADR2, CLI_LIEU_DIT, CLI_BP, CLI_CP, CLI_VILLE, CLI_PAYS, CLI_LAT, CLI_LONG, CLI_KMS:n, CLI_TEMPS_TRAJET, "
            "CODE_CANTON:i, ADR_INCONNUE, ADR_FORCEE"),
        {}, {}, {}});
    // Takes the same columns and types as CLI_ADR; only the table, the procedure and the texts
    // differ.
    etapes.push_back({Cl, QStringLiteral("CLI_ADR_SIEGE"), QStringLiteral("IMPORT_CLI_ADR_SIEGE_KORV"), QStringLiteral("Adr. Siège Clients"),
        QStringLiteral("Table ADRESSE SIEGE CLIENTS"), false, false,
        ListeParametres(
            "CLI_CODE, CLI_ADR1, CLI_ADR2, CLI_LIEU_DIT, CLI_BP, CLI_CP, CLI_VILLE, CLI_PAYS, CLI_LAT, CLI_LONG, CLI_KMS:n, CLI_TEMPS_TRAJET, "
            "CODE_CANTON:i, ADR_INCONNUE, ADR_FORCEE"),
        {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("PROSPECT"), QStringLiteral("IMPORT_PROSPECT_KORV"), QStringLiteral("Prospects"),
        QStringLiteral("Table PROSPECTS"), false, false, ListeParametres("LIBELLE, CLIENT_ASSOCIES:i, MONTANT:n, CLIENT_FACTURES:i"), {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("CLI_AVOIR"), QStringLiteral("IMPORT_CLI_AVOIR_KORV"), QStringLiteral("Avoirs Clients"),
        QStringLiteral("Table CLI_AVOIR"), false, false, ListeParametres("CLI_CODE, DF_NUM, DF_AVOIR, MNT_AVOIR:n, MNT_REMBOURSE:n, DF_RBT"), {}, {},
        {}});
    // CLI_NOTE_DATE_ECHEANCE has no mark and travels as text, unlike the creation and modification
    // dates beside it.
    etapes.push_back({Cl, QStringLiteral("CLI_NOTES"), QStringLiteral("CLI_NOTES"), QStringLiteral("Notes Clients"),
        QStringLiteral("Table NOTES CLIENTS"), false, false,
        ListeParametres(
            "CLI_CODE, STATUS:i, PRIORITE:i, CLI_COMMENTAIRE, CLI_NOTE_RAPPEL, CLI_NOTE_DATE_ECHEANCE, CLI_NOTE_DATE_CREAT:d, CLI_NOTE_DATE_MOD:d"),
        {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.push_back({Cl, QStringLiteral("CLI_SUIV"), QStringLiteral("CLI_SUIV"), QStringLiteral("Suivi Clients"),
        QStringLiteral("Table SUIVI CLIENTS"), false, false,
        ListeParametres(
            "CLI_CODE, CLI_TYPE_SUIVI:i, CLI_RESUME, CLI_COMMENTAIRE, STATUS:i, CLI_SUIV_DATE_CREAT:d, CLI_SUIV_DATE_MOD:d, CLI_SUIV_TPS_PASSE, "
            "CLI_SUIV_FACT, CLI_SUIV_DF_NUM, CLI_SUIV_TPS_UNIT"),
        {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.push_back({Cl, QStringLiteral("CLI_TEL"), QStringLiteral("IMPORT_CLI_TEL_KORV"), QStringLiteral("Téléphone Clients"),
        QStringLiteral("Table TELEPHONE CLIENTS"), false, false,
        ListeParametres("CLI_CODE, CLI_PREF_TEL, CLI_TEL_FIXE, CLI_PREF_FAX, CLI_FAX, CLI_PORT, CLI_PREF_PORT"), {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("CONTACT_CLIENT"), QStringLiteral("IMPORT_CONTACT_CLIENTS_KORV"), QStringLiteral("Contacts Clients"),
        QStringLiteral("Table CONTACTS CLIENTS"), false, false,
        ListeParametres(
            "CLI_CODE, CLI_INTERLOCUTEUR, CLI_FONCTION, CLI_MAIL, CLI_TEL, CLI_FAX, CLI_PORT, CLI_PREF_TEL, CLI_PREF_PORT, CLI_CIVILITE:i, "
            "ENVOI_FACT"),
        {}, {}, {}});
    // Distinct from MAIL_CLIENT below: this one is inserted straight into its table, with the
    // message body, while the other goes through a procedure and has no body column.
    etapes.push_back(
        {Cl, QStringLiteral("MAIL"), QStringLiteral("MAIL"), QStringLiteral("Mails envoyés aux clients"), QStringLiteral("Table MAILS 1"), false,
            false, ListeParametres("ID_MAIL:i, CLI_CODE, EXP_MAIL, DEST_MAIL_CC, DEST_MAIL_CCI, DATE_MAIL:d, OBJECT_MAIL, CORPS_MAIL"), {}, {}, {}});
    etapes.back().Insertion = true;
    etapes.push_back({Cl, QStringLiteral("MAIL_CLIENT"), QStringLiteral("IMPORT_MAIL_CLIENT_KORV"), QStringLiteral("Mails Clients"),
        QStringLiteral("Table MAIL CLIENTS"), false, false, ListeParametres("MESSAGE_ID:i, CLI_CODE, DATE_MAIL:d, FROM_MAIL, SUBJECT, RECEPT"), {},
        {}, {}});
    // The last four columns form the status block that SpeciauxClientSap treats as a whole. The
    // rules below declare the same four optional, and both places must name the same columns.
    etapes.push_back({Cl, QStringLiteral("CLI_SAP"), QStringLiteral("IMPORT_CLI_SAP_KORV"), QStringLiteral("DOZ Inscription Clients"),
        QStringLiteral("Table CLIENT DOZ"), false, false,
        ListeParametres("CLI_CODE, ID_CLIENT_URSSAF, CIVILITE:i, NOMNAISSANCE, NOMUSAGE, PRENOMS, DATENAISSANCE:d, CODEPAYSNAISSANCE, "
                        "DEPARTEMENTNAISSANCE, CODECOMMUNENAISSANCE, LIBELLECOMMUNENAISSANCE, TELEPHONEPORTABLE, ADRESSEMAIL, NUMEROVOIE, "
                        "LETTREVOIE, CODETYPEVOIE, LIBELLEVOIE, COMPLEMENT, LIEUDIT, LIBELLECOMMUNE, CODECOMMUNE, CODEPOSTAL, CODEPAYS, ACTIF, "
                        "LIBPAYSNAISSANCE, FORCER_CP, STATUT_DP, STATUT_CODE_DP, STATUT_MESSAGE_DP, DATE_DP:d"),
        {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("SAP_DDE_PAIEMENT"), QStringLiteral("IMPORT_SAP_DDE_PAIEMENT_KORV"),
        QStringLiteral("DOZ Demandes de paiement"), QStringLiteral("Table DOZ DEMANDES PAIEMENT"), false, false,
        ListeParametres("ID:i, ORDER_ID:i, IDTIERSFACTURATION, IDCLIENT, CLI_CODE, DATENAISSANCECLIENT:d, NUMFACTURECLIENT, DATEFACTURE:d, "
                        "DATEDEBUTEMPLOI:d, DATEFINEMPLOI:d, MNTACOMPTE:n, DATEVERSEMENTACOMPTE:d, MNTFACTURETTC:n, MNTFACTURETVA:n, "
                        "MNTFACTUREHT:n, DATE_ENVOI_DEMANDE:d, IDDEMANDEPAIEMENT, NOMNAISSANCE, PRENOMS, STATUTDEMANDE, LIBSTATUTDEMANDE, "
                        "CODEREJET, LIBELLEREJET, MNTVIREMENT:n, DATEVIREMENT:d, DATEMISEAJOUR:d"),
        {}, {}, {}});
    // The procedure's name shortens PAIEMENT and drops the "_2", so it cannot be derived from the
    // table's name. The rows repeat the ID and ORDER_ID of SAP_DDE_PAIEMENT, which comes before.
    etapes.push_back({Cl, QStringLiteral("SAP_DDE_PAIEMENT_DETAIL_2"), QStringLiteral("IMPORT_SAP_DDE_PAI_DETAIL_KORV"),
        QStringLiteral("DOZ Demandes de paiement (détail)"), QStringLiteral("Table DOZ DEMANDES PAIEMENT (DETAIL)"), true, false,
        ListeParametres("ID:i, ORDER_ID:i, ORDER_ID_DETAIL:i, CODE_ACTIVITE, CODE_NATURE, QUANTITE:n, UNITE, MNTUNITAIRETTC:n, MNTPRESTATIONHT:n, "
                        "MNTPRESTATIONTVA:n, MNTPRESTATIONTTC:n, COMPLEMENT1, COMPLEMENT2"),
        {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("SAP_DDE_PAIEMENT_RETOUR"), QStringLiteral("IMPORT_SAP_DDE_PAI_RETOUR_KORV"),
        QStringLiteral("DOZ Demandes de paiement (retours)"), QStringLiteral("Table DOZ DEMANDES PAIEMENT (RETOUR)"), true, false,
        ListeParametres("ID:i, IDCLIENT, IDDEMANDEDEPAIEMENT, NUMFACTURETIERS, STATUT, ERRCODE, ERRMESSAGE, ERRDESCRIPTION, DATASEND, "
                        "STATUT_RETOUR:i, STATUT_RETOUR_LIB"),
        {}, {}, {}});
    etapes.push_back({Cl, QStringLiteral("SAP_INSCLI_RETOUR"), QStringLiteral("IMPORT_SAP_INSCLI_RETOUR_KORV"),
        QStringLiteral("DOZ inscription client (retours)"), QStringLiteral("Table DOZ INSCRIPTION CLIENT (RETOUR)"), true, false,
        ListeParametres("CLI_CODE, ID:i, ORDER_ID:i, DATE_DDE_INSCRIPTION:d, DATA_SEND, STATUT_RETOUR:i, CODE_MESSAGE_ERREUR, MESSAGE_ERREUR, "
                        "DESCRIPTION, STATUT_RETOUR_LIB"),
        {}, {}, {}});
    // The document steps are added to this same list, behind those of the clients. Growth can move
    // the vector's storage, so no reference to a step may be held across this call.
    AjouterEtapesDocuments(etapes);
    // Positions 0 and 1 are ENTREPRISE and PARAM_GENE_APPLI. A step pushed ahead of them would
    // take over this setting without any error, unlike a rule given through Regles, which names
    // its table.
    etapes[0].Compteur = TCompteurImport::Efface;
    etapes[1].Compteur = TCompteurImport::Efface;
    // The column has to be optional because its value comes from NommerEntite and not from the
    // source.
    Regles(etapes, QStringLiteral("INIT_CA"), {QStringLiteral("ENTITE_RAISOC")}, &NommerEntite);
    // The empty list keeps all the columns required, which suits Proteger, since it reads them
    // with FieldByName.
    Regles(etapes, QStringLiteral("PARAM_MAIL"), {}, &ProtegerMotsDePasseMail);
    // Both empty arguments repeat what the step already had; the call serves to reach it by name
    // and set its counter.
    Regles(etapes, QStringLiteral("PARAM_MEP_EDT"), {}, {}).Compteur = TCompteurImport::Garde;
    Regles(etapes, QStringLiteral("SERV_PERS"), {}, &ProtegerSecretClient);
    // No special value goes with it: a source without this column leaves it to the usual treatment
    // of optional columns.
    Regles(etapes, QStringLiteral("CLIENT"), {QStringLiteral("CLI_ADR_FACT")}, {});
    Regles(etapes, QStringLiteral("PARAM_EDT"), {QStringLiteral("IMP_INIT_CA")}, &SpeciauxParamEdt);
    Regles(etapes, QStringLiteral("CLI_SAP"),
        {QStringLiteral("STATUT_DP"), QStringLiteral("STATUT_CODE_DP"), QStringLiteral("STATUT_MESSAGE_DP"), QStringLiteral("DATE_DP")},
        &SpeciauxClientSap);
    // The zero is set even if the source has such a column; MNTFACTUREHT and MNTFACTURETTC still
    // come from the source, so the three amounts need not add up.
    Regles(etapes, QStringLiteral("SAP_DDE_PAIEMENT"), {QStringLiteral("MNTFACTURETVA")}, [](const TDataSet&, TParams& Procedure) {
        // Brio kept no VAT of a request.
        Procedure.ParamByName(QStringLiteral("MNTFACTURETVA")).SetAsFloat(0);
    });
    return etapes;
}

} // namespace

const std::vector<TEtapeImport>& EtapesImport()
{
    // Built on the first call and shared by later ones; the language guarantees a single
    // initialisation even with several threads. The list is const and lives until the program
    // ends, so addresses of its steps stay valid. The special-value functions are merely stored at
    // this point, not run.
    static const std::vector<TEtapeImport> etapes = Catalogue();
    return etapes;
}

// Keeps the catalogue's order inside the group, so dependent tables stay behind those they refer
// to. The pointers belong to the static list: the caller may keep them but must not delete them. A
// group without steps gives an empty vector.
std::vector<const TEtapeImport*> EtapesDuGroupe(TGroupeImport Groupe)
{
    std::vector<const TEtapeImport*> etapes;
    // The loop variable has to be a reference: with a copy, the address stored below would be that
    // of a local that dies at each turn.
    for (const TEtapeImport& etape : EtapesImport())
        if (etape.Groupe == Groupe)
            etapes.push_back(&etape);
    return etapes;
}
