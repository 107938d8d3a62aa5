#include "EtapesImportKorv.h"

#include "DataSet.h"
#include "Field.h"
#include "StoredProc.h"
#include "UClassesParam.h"

namespace {

// "NOM, NOM:i, NOM:n, NOM:d, NOM:b": the parameters in order, unmarked ones as text.
std::vector<TParamImport> Liste(const char* Texte)
{
    std::vector<TParamImport> parametres;
    for (const QString& element : QString::fromLatin1(Texte).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parties = element.trimmed().split(QLatin1Char(':'));
        TTypeImport type = TTypeImport::Texte;
        if (parties.size() > 1) {
            const QChar marque = parties[1].at(0);
            type = marque == QLatin1Char('i') ? TTypeImport::Entier
                : marque == QLatin1Char('n')  ? TTypeImport::Nombre
                : marque == QLatin1Char('d')  ? TTypeImport::Date
                                              : TTypeImport::Blob;
        }
        parametres.push_back({parties[0], type});
    }
    return parametres;
}

QString Texte(const TDataSet& Source, const char* Colonne)
{
    const TField* champ = Source.FindField(QLatin1StringView(Colonne));
    return champ ? champ->AsString() : QString();
}

// The imported company's name is the one every later row of an entity takes, an empty one too.
void NommerEntreprise(const TDataSet& Source)
{
    if (Entreprise)
        Entreprise->SetEntRaisoc(Source.IsEmpty() ? QString() : Source.FieldByName(QStringLiteral("ENT_RAISOC")).AsString());
}

// The company's optional columns, each with its value when the Brio database lacks it.
void SpeciauxEntreprise(const TDataSet& Source, TStoredProc& Procedure)
{
    Procedure.ParamByName(QStringLiteral("ENT_RAISOC")).SetAsString(Entreprise ? Entreprise->WEntRaisoc() : QString());
    const QString cp = Texte(Source, "ENT_CP").left(3);
    const bool outreMer
        = Texte(Source, "ENT_DOM") == QLatin1String("T") && (cp == QLatin1String("971") || cp == QLatin1String("972") || cp == QLatin1String("974"));
    const std::pair<const char*, QVariant> replis[] = {
        {"ENT_MGR", outreMer ? QStringLiteral("T") : QStringLiteral("F")},
        {"PROF_REGLEMENTEE", QStringLiteral("F")},
        {"SSI", QStringLiteral("F")},
        {"ANNEE_SSI", 0},
        {"ENT_ADR_F", QStringLiteral("F")},
        {"ENT_ADR_1_FACT", QString()},
        {"ENT_ADR_2_FACT", QString()},
        {"ENT_LIEU_DIT_FACT", QString()},
        {"ENT_ADR_BP_FACT", QString()},
        {"ENT_ADR_CP_FACT", QString()},
        {"ENT_ADR_VILLE_FACT", QString()},
    };
    for (const auto& [colonne, repli] : replis)
        if (!Source.FindField(QLatin1StringView(colonne)))
            Procedure.ParamByName(QString::fromLatin1(colonne)).SetValue(repli);
}

// This edition's own choices, whatever the Brio database held: no mileage allowance set up, one
// entity, and no backup or restore of this database yet.
void SpeciauxParametres(const TDataSet&, TStoredProc& Procedure)
{
    Procedure.ParamByName(QStringLiteral("SVG_DATE_DERN_SVG")).Clear();
    Procedure.ParamByName(QStringLiteral("SVG_DATE_DERN_REST")).Clear();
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

std::vector<TEtapeImport> Catalogue()
{
    const auto P = TGroupeImport::Parametrage;
    std::vector<TEtapeImport> etapes;
    etapes.push_back({P, QStringLiteral("ENTREPRISE"), QStringLiteral("IMPORT_ENTREPRISE_KORV"), QStringLiteral("Entreprise"),
        QStringLiteral("Table ENTREPRISE"), false, true,
        Liste("ENT_RAISOC, ENT_DETAIL, ENT_ADR1, ENT_ADR2, ENT_BP, ENT_CP, ENT_VILLE, ENT_PAYS, ENT_TEL, ENT_FAX, ENT_WEB, ENT_MAIL, "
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
    etapes.push_back({P, QStringLiteral("PARAM_GENE_APPLI"), QStringLiteral("IMPORT_PARAM_GENE_APPLI_KORV"), QStringLiteral("Paramétrage Général"),
        QStringLiteral("Table PARAMETRES GENERAUX"), false, true,
        Liste("OPE_CONF_SUPP, APP_BULLE_AIDE, EPURE_NOTE_AUTO, SVG_AUTO, SVG_AUTO_FERME, SVG_AUTO_RAPPEL, SVG_AUTO_NB_JOURS:i, "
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
    etapes.push_back({P, QStringLiteral("EXERCICES"), QStringLiteral("IMPORT_EXERCICES_KORV"), QStringLiteral("Exercices"),
        QStringLiteral("Table EXERCICES"), false, false, Liste("ID:i, DT_DEB_EX:d, DT_FIN_EX:d, EX_CLOTURE, EX_DEFAULT, PER_CALC"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("COMMISSION_BQE"), QStringLiteral("IMPORT_COMM_BQE_KORV"), QStringLiteral("Commissions Bancaires"),
        QStringLiteral("Table COMMISSIONS BANCAIRES"), false, false,
        Liste("CODE, COMM_FIXE, COMM_FIXE_MNT:n, COMM_FIXE_UNITE, COMM_VARIABLE, FOU_CODE, TYPE_DEPENSE_COMM"), {}, {}, {}});
    etapes.push_back({P, QStringLiteral("COMMISSION_BQE_VAR"), QStringLiteral("IMPORT_COMM_BQE_VAR_KORV"),
        QStringLiteral("Commissions Bancaires - Variables"), QStringLiteral("Table COMMISSIONS BANCAIRES VARIABLES"), true, false,
        Liste("CODE, COMM_VAR_DE:n, COMM_VAR_A:n, COMM_VAR_VALEUR:n, COMM_VAR_UNITE, COMM_FIXE_VALEUR:n, COMM_FIXE"), {}, {}, {}});
    return etapes;
}

} // namespace

const std::vector<TEtapeImport>& EtapesImport()
{
    static const std::vector<TEtapeImport> etapes = Catalogue();
    return etapes;
}

std::vector<const TEtapeImport*> EtapesDuGroupe(TGroupeImport Groupe)
{
    std::vector<const TEtapeImport*> etapes;
    for (const TEtapeImport& etape : EtapesImport())
        if (etape.Groupe == Groupe)
            etapes.push_back(&etape);
    return etapes;
}
