/*
 * Backs the first-run wizard with one module that loads the settings tables, fills the first
 * values of new rows and saves the result as one batch. DefinirDonnees binds queries, sources and
 * handlers once, in the constructor. OuvrirDonnees then puts the main tables into insert or edit,
 * OuvrirEdition adds the print and logo settings, and Enregistrer ends the run. Saving hinges on
 * the company row: its Post fires TblEntrepriseAfterPost, which calls Appliquer to post what is
 * still being entered and send the datasets together. MdBaseFactDev has to exist by then, because
 * two of its datasets and its connection take part.
 */
#include "MParamEcran.h"

#include "ActualisationParametres.h"
#include "DeclarationModule.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "ReglesEntreprise.h"
#include "RequetesParametres.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <QDate>

#include <initializer_list>

namespace {

// The table name serves twice, in the select and as the target of the updates. ordre is joined
// straight to it, so it must begin with a space: EXERCICES with " Order By ID" gives "Select *
// From EXERCICES Order By ID".
void Table(TSQuery& q, const QString& nom, TSDataSource& source, const QString& table, const QStringList& cles, const QString& ordre = {})
{
    DeclarerModifiable(q, nom, QStringLiteral("Select * From ") + table + ordre, table, cles);
    source.SetDataSet(&q);
}

void Ecrire(TDataSet& ds, const char* colonne, const QVariant& valeur)
{
    ds.FieldByName(QLatin1String(colonne)).SetValue(valeur);
}

void Drapeaux(TDataSet& ds, std::initializer_list<const char*> colonnes, const char* valeur)
{
    for (const char* c : colonnes)
        Ecrire(ds, c, QLatin1String(valeur));
}

void Valeurs(TDataSet& ds, std::initializer_list<const char*> colonnes, const QVariant& valeur)
{
    for (const char* c : colonnes)
        Ecrire(ds, c, valeur);
}

const QString ErreurEnregistrement = QStringLiteral("Une erreur s'est produite lors de l'enregistrement de vos données");

} // namespace

TMdParamEcran::TMdParamEcran(QObject* owner)
    : QObject(owner)
{
    DefinirDonnees();
}

TMdParamEcran::~TMdParamEcran()
{
    if (MdParamEcran == this)
        MdParamEcran = nullptr;
}

void TMdParamEcran::DefinirDonnees()
{
    Table(TblEntreprise, QStringLiteral("TblEntreprise"), DsEntreprise, QStringLiteral("ENTREPRISE"), {QStringLiteral("ENT_RAISOC")});
    // The labels that the required-field message shows for the wizard's company columns.
    DeclarerChamps(TblEntreprise,
        {
            {"ENT_RAISOC", ftString, 0, "Raison Sociale"},
            {"ENT_ADR1", ftString, 0, "Adresse"},
            {"ENT_ADR2", ftString, 0, "Adresse"},
            {"ENT_CP", ftString, 0, "Code Postal"},
            {"ENT_VILLE", ftString, 0, "Ville"},
            {"ENT_PAYS", ftString, 0, "Pays"},
            {"ENT_MAIL", ftString, 0, "Mail"},
            {"ENT_SIRET", ftString, 0, "SIRET"},
            {"ENT_SIREN", ftString, 0, "SIREN"},
            {"ENT_APE", ftString, 0, "NAF"},
            {"ENT_NAF", ftString, 0, "Code NAF/APE"},
            {"DT_DEBUT_ACT", ftString, 0, "Date de début d'activité"},
            {"DATE_DEB_ACCRE", ftString, 0, "Date de bénéfice de l'ACCRE"},
            {"ENT_CAISSE", ftString, 0, "Activité (Commerçant / Artisan ou Profession Libérale)"},
            {"ENT_CIPAV_PRINC", ftString, 0, "Activité principale (oui/non)"},
        });
    TblEntreprise.FieldByName(QStringLiteral("ENT_CP")).OnValidate = [](TField& f) { ReagirCodePostal(f); };
    TblEntreprise.FieldByName(QStringLiteral("ENT_SIRET")).OnValidate = [](TField& f) { ReagirSIRET(f); };
    // Without an activity window there is no choice to read and no SSI control to switch, and an
    // emptied date gives nothing to work from, so both cases leave the row alone. Choice 2 is
    // Profession libérale; choices 0, 1 and -1 pass false.
    TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).OnValidate = [this](TField& f) {
        if (FenetreActivite == nullptr || f.IsNull())
            return;
        ReagirDebutActivite(TblEntreprise, f.AsDateTime(), FenetreActivite->ChoixCaisse() == 2,
            [this](bool caseSSI, bool anneeSSI) { FenetreActivite->ActiverSSI(caseSSI, anneeSSI); });
    };
    TblEntreprise.OnNewRecord = [this](TDataSet& ds) { TblEntrepriseNewRecord(ds); };
    TblEntreprise.AfterPost = [this](TDataSet& ds) { TblEntrepriseAfterPost(ds); };

    Table(QrPrefixe, QStringLiteral("QrPrefixe"), DsPrefixe, QStringLiteral("PREFIXE"), {QStringLiteral("ID")});
    QrPrefixe.OnNewRecord = [this](TDataSet& ds) { QrPrefixeNewRecord(ds); };
    Table(QrParamGene, QStringLiteral("QrParamGene"), DsParamGene, QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
    QrParamGene.OnNewRecord = [this](TDataSet& ds) { QrParamGeneNewRecord(ds); };
    Table(QrServPers, QStringLiteral("QrServPers"), DsServPers, QStringLiteral("SERV_PERS"), {QStringLiteral("ID")});
    DeclarerChamps(QrServPers, {{"CLIENT_ID", ftString, 0, "Client ID"}, {"CLIENT_SECRET", ftString, 0, "Client Secret"}});
    QrServPers.OnNewRecord = [this](TDataSet& ds) { QrServPersNewRecord(ds); };
    Table(QrExercice, QStringLiteral("QrExercice"), DsExercice, QStringLiteral("EXERCICES"), {QStringLiteral("ID")}, QStringLiteral(" Order By ID"));
    QrExercice.OnNewRecord = [this](TDataSet& ds) { QrExerciceNewRecord(ds); };
    Table(TblParam_Edt, QStringLiteral("TblParam_Edt"), DsParam_Edt, QStringLiteral("PARAM_EDT"), {QStringLiteral("ID")});
    TblParam_Edt.OnNewRecord = [this](TDataSet& ds) { TblParam_EdtNewRecord(ds); };
    // This table is declared without a key column, unlike those that go through Table, and its
    // columns are listed explicitly instead.
    DeclarerModifiable(QrParamTailleLogo, QStringLiteral("QrParamTailleLogo"), QStringLiteral("Select * From PARAM_TAILLE_LOGO"),
        QStringLiteral("PARAM_TAILLE_LOGO"), {}, ColonnesParamTailleLogo());
    DsParamTailleLogo.SetDataSet(&QrParamTailleLogo);
    QrParamTailleLogo.OnNewRecord = [this](TDataSet& ds) { QrParamTailleLogoNewRecord(ds); };
    DeclarerLecture(QrParamMEP, QStringLiteral("QrParamMEP"), QStringLiteral("Select * From PARAM_MEP_EDT"));

    DeclarerLecture(QrTestCodeNAF, QStringLiteral("QrTestCodeNAF"), QStringLiteral("Select * From code_naf where code =:Code"));
    DeclarerProcedure(SpSeuilsTVA, QStringLiteral("SpSeuilsTVA"), QStringLiteral("SEUILS_TVA_DEFAULT"));
}

void TMdParamEcran::InsererOuEditer(TDataSet& ds)
{
    // The early return protects a row already being entered: a second call must not append another
    // one or restart the edit. IsEmpty needs an open query, so callers open first. Append also
    // fires OnNewRecord, which is how the first values set further down get in.
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        return;
    if (ds.IsEmpty())
        ds.Append();
    else
        ds.Edit();
}

void TMdParamEcran::OuvrirDonnees()
{
    // Closing first makes a second call read the tables again instead of keeping the rows already
    // loaded.
    for (TSQuery* q : {&TblEntreprise, &QrPrefixe, &QrParamGene, &QrServPers}) {
        q->Close();
        q->Open();
        InsererOuEditer(*q);
    }
    // The fiscal years stay in browse: PreparerExercice decides at save time whether to append a
    // row or take up a pending one.
    QrExercice.Close();
    QrExercice.Open();
}

// Coming back to the first window and leaving it again keeps what the later windows changed in
// these rows: they are read once.
void TMdParamEcran::OuvrirEdition()
{
    if (!TblParam_Edt.Active()) {
        TblParam_Edt.Open();
        InsererOuEditer(TblParam_Edt);
        TblParam_Edt.Post();
    }
    if (!QrParamMEP.Active())
        QrParamMEP.Open();
    // An appended logo row is left in insert, and Appliquer posts it even if nobody changed it. A
    // row that already exists is not put into edit here.
    if (!QrParamTailleLogo.Active()) {
        QrParamTailleLogo.Open();
        if (QrParamTailleLogo.IsEmpty())
            QrParamTailleLogo.Append();
    }
}

int TMdParamEcran::RechercherParCodePostal(TSQuery& q, const QString& Texte)
{
    // The leading :: picks the free function; without it the member of the same name would call
    // itself without end.
    return ::RechercherParCodePostal(q, Texte);
}

int TMdParamEcran::RechercherParVille(TSQuery& q, const QString& Texte)
{
    return ::RechercherParVille(q, Texte);
}

void TMdParamEcran::TblEntrepriseNewRecord(TDataSet& e)
{
    static const QStringList sansValeur{QStringLiteral("ENT_NAF"), QStringLiteral("DATE_DEB_ACCRE"), QStringLiteral("TVA_DEFAULT"),
        QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE"), QStringLiteral("ADR_FORCEE")};
    // This pass over the stored text columns has to come before the flags, since it would
    // overwrite them otherwise. Columns in sansValeur are passed over, and so are calculated
    // fields and columns of other types.
    for (int i = 0; i < e.FieldCount(); ++i) {
        TField& f = e.Fields(i);
        if (f.FieldKind() == fkData && f.DataType() == ftString && !sansValeur.contains(f.FieldName()))
            f.SetAsString(QString(QStringLiteral("")));
    }
    Ecrire(e, "ENT_AUTO_ENTREPRENEUR", QStringLiteral("T"));
    Drapeaux(e,
        {"NAF_FORCER", "CGA", "ACCRE", "PREV_LIB", "ENT_DOM", "EN_COURS_IMMAT_SIRET", "ENQ_SATIF", "ENT_CAPE", "ENT_RM", "ENT_RCS", "ENT_ASS_PRO",
            "ENT_ALSACE", "ENT_MOSELLE", "ENT_FORMATEUR", "ASSUJETTI_TVA", "INFO_TVA", "PROF_REGLEMENTEE", "ENT_MGR", "SSI", "ENT_ADR_F"},
        "F");
    Ecrire(e, "ACTIVITE", -1);
    Ecrire(e, "CIV_DIRIGEANT", QStringLiteral("-1"));
    Ecrire(e, "ANNEE_SSI", 2019);
}

void TMdParamEcran::QrParamGeneNewRecord(TDataSet& g)
{
    // The key is the constant 1, as for the new rows of PREFIXE, SERV_PERS and PARAM_EDT: these
    // tables are handled as holding one row.
    Ecrire(g, "ID", 1);
    Drapeaux(g,
        {"OPE_CONF_SUPP", "APP_BULLE_AIDE", "SVG_AUTO", "SVG_AUTO_FERME", "APP_ALERTE_FACT", "APP_CREAT_CLI_AUTO", "EDT_MARGE_ADR", "EDT_MARGE_LOGO",
            "ART_PU_UNIQUE", "REM_FDP", "REM_FDD", "DATE_ENCAISSEMENT", "DATE_FACTURE", "CALCUL_AUTO", "CALCUL_AUTO_COMPTA"},
        "T");
    Drapeaux(g,
        {"EPURE_NOTE_AUTO", "SVG_AUTO_RAPPEL", "APP_MDP", "APP_FRAIS_PORT", "ECO_PART", "ESCOMPTE", "FRAIS_DOSSIER", "SOUS_TOT_FACT", "PREF_CLI",
            "VIEW_PROSPECT", "GRAPH_3D", "GRAPH_CUMUL", "NIV_GRIS", "PARAM_GENE_APPLI_3_DEC", "MULTI_LINGUE", "MASQUER_TDB_OUVERTURE",
            "SAI_MAN_CLI_CODE", "SVG_LIMIT", "DUPLI_COM", "DEV_TO_FACT_COM", "EDT_BORDEREAU", "MAJ_COMMUNE", "REPLACE_FICHIER", "FAMILLE",
            "SOUS_FAMILLE", "SAISIE_REFERENCE", "CONF_ANNULATION", "SAI_MAN_CONTRAT", "FACTURER_TTC"},
        "F");
    Valeurs(g,
        {"SVG_AUTO_NB_JOURS", "SVG_LIMIT_JOURS", "MENU_STYLE", "ID_COULEUR_FACT", "ID_COULEUR_DEV", "ID_COULEUR_AAV", "ID_COULEUR_ACP",
            "ID_COULEUR_AAC", "ID_COULEUR_BDC", "ID_COULEUR_BDC_FOU", "ID_COULEUR_CONTRAT"},
        0);
    Ecrire(g, "PREF_CLI_VAL", QString(QStringLiteral("")));
    Ecrire(g, "NL_TX_PEN", 11.0);
    Ecrire(g, "NUM_DEP_CLI", 1);
    Ecrire(g, "PREF_CLI_NB", -1);
    Ecrire(g, "CHOIX_PERIODE", QStringLiteral("E"));
    Ecrire(g, "CHARTTYPE", QStringLiteral("CtBar"));
    Ecrire(g, "POURC_ACOMPTE", 30.0);
    Ecrire(g, "TAUX_MARGE", 20.0);
    Ecrire(g, "FONT_NAME", QStringLiteral("Arial"));
    Ecrire(g, "ART_MARQUE_DEFAUT", 16.67);
    Valeurs(g, {"PER_TVA_CPTR", "PER_TVA_SIG", "PER_TVA_BILAN", "PER_TVA_BALG", "PER_TVA_BALA", "PER_TVA_GL"}, QStringLiteral("Exercice en cours"));
    // This global follows SAI_MAN_CLI_CODE, set to "F" above, so that the running program and the
    // new row agree before the save.
    WSaisieManuelleCodeClient = false;
}

void TMdParamEcran::QrPrefixeNewRecord(TDataSet& p)
{
    Ecrire(p, "ID", 1);
    const std::pair<const char*, const char*> prefixes[] = {
        {"PREF_DEV", "DV-AAAA-"},
        {"PREF_FACT", "FA-AAAA-"},
        {"PREF_FACT_D", "AC-AAAA-"},
        {"PREF_FACT_AV", "AV-AAAA-"},
        {"PREF_FACT_AA", "AA-AAAA-"},
        {"PREF_BDC", "BC-AAAA-"},
        {"PREF_BDC_FOU", "CF-AAAA-"},
        {"PREF_CONTRAT", "CO-AAAA-"},
    };
    for (const auto& [colonne, prefixe] : prefixes)
        Ecrire(p, colonne, QLatin1String(prefixe));
    Ecrire(p, "TVA_NON_APPLI", QStringLiteral("T"));
    Ecrire(p, "DF_DUR_VAL_DEV", 30);
    Ecrire(p, "DF_DUR_VAL_BDC", 7);
    Valeurs(p, {"DOC_HEIGHT_FACT", "DOC_HEIGHT_DEVIS", "DOC_HEIGHT_BDC"}, 26);
    Valeurs(p, {"PREF_CLI", "ENTETE_FACT_LIG1", "ENTETE_FACT_LIG2", "ENTETE_FACT_LIG3", "LIBELLE_DEVIS", "LIBELLE_BC", "LIBELLE_CF"},
        QString(QStringLiteral("")));
}

void TMdParamEcran::QrServPersNewRecord(TDataSet& s)
{
    Ecrire(s, "ID", 1);
    Drapeaux(s, {"SERV_PERS", "SP_AGR_SIMPLE", "SP_AGR_QUALITE", "SP_CONNEXION_URSSAF", "SP_FACTURATION_MENS", "SP_COOPERATIVE_SAP"}, "F");
    Drapeaux(s, {"SP_ATTESTATION", "SP_DESCRIPTION_SAP"}, "T");
    Ecrire(s, "SP_JOUR_FACTURATION", 1);
    Valeurs(s, {"SP_NUM_AGR_SIMPLE", "SP_NUM_AGR_QUALITE", "SP_INTERVENANT", "CLIENT_ID", "CLIENT_SECRET"}, QString(QStringLiteral("")));
}

void TMdParamEcran::QrExerciceNewRecord(TDataSet& x)
{
    // There can be several fiscal years, so the key comes from the output X of a stored procedure
    // rather than from a constant. The call runs when the row is appended, not when it is written.
    Ecrire(x, "ID", ExecuterProcedure(MdBaseFactDev->SpNumExercice, {}).ParamByName(QStringLiteral("X")).AsInteger());
    Drapeaux(x, {"EX_DEFAULT", "EX_CLOTURE"}, "F");
}

void TMdParamEcran::TblParam_EdtNewRecord(TDataSet& p)
{
    Ecrire(p, "ID", 1);
    Valeurs(p, {"TOP_MARGIN", "BOTTOM_MARGIN"}, 5.0);
    Drapeaux(p,
        {"LOGO_ENTREPRISE", "BLOCK_ADRESSE", "MEMBRE_CGA", "INSCRIT_RCS", "INSCRIT_RM", "TVA_NON_APPLIC", "SIRET_NAF", "ART_441", "IMP_ENT",
            "IMP_ACOMPTE", "IMP_RGLTHORSACPT", "IMP_DATEEDITION", "IMP_NUM_TVA", "ASS_PRO"},
        "T");
    Drapeaux(p, {"PRE_IMPRIME", "IMP_VIREMENT", "IMP_ARTLIBCOURT", "UTIL_IMP_PDF"}, "F");
    Ecrire(p, "IMP_RIB_IBAN", 0);
    Ecrire(p, "IMPRIMANTE_PDF", QString(QStringLiteral("")));
}

void TMdParamEcran::QrParamTailleLogoNewRecord(TDataSet& l)
{
    Ecrire(l, "FORCER_TAILLE", QStringLiteral("F"));
    Ecrire(l, "LOGO_WIDTH", 150);
    Ecrire(l, "LOGO_HEIGHT", 300);
    Ecrire(l, "CHEMIN_LOGO_ORIGINE", QString(QStringLiteral("")));
}

void TMdParamEcran::TblEntrepriseAfterPost(TDataSet&)
{
    Appliquer();
}

void TMdParamEcran::Appliquer()
{
    // TblEntreprise must already be out of edit on entry: posting it in the loop would fire
    // AfterPost and enter this method a second time. Both callers see to that, one by running
    // after its Post and the other by checking its state.
    const std::vector<TDataSet*> donnees{&TblEntreprise, &QrPrefixe, &QrParamGene, &QrServPers, &QrExercice, &TblParam_Edt,
        &MdBaseFactDev->QrContFormPro, &MdBaseFactDev->QrPeriodes, &QrParamTailleLogo};
    // A row still being entered is written too, even one that kept its first values untouched.
    for (TDataSet* ds : donnees)
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
    // A refused batch becomes an exception because this can run inside the company row's
    // AfterPost, where a return value would be lost. It travels up through Post to Enregistrer and
    // skips the refresh of the parameters.
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, donnees))
        throw EDatabaseError(ErreurEnregistrement);
    ActualiserParametres();
}

void TMdParamEcran::PreparerExercice(const QString& PeriodeCalcul)
{
    // A save that failed left its fiscal year pending: a new try takes that row again.
    bool trouve = false;
    for (QrExercice.First(); !QrExercice.Eof() && !trouve; QrExercice.Next())
        trouve = QrExercice.UpdateStatus() == usInserted;
    if (trouve) {
        QrExercice.Prior();
        QrExercice.Edit();
    } else {
        QrExercice.Append();
    }
    // The year starts on 1 January unless the activity began later. With an activity start of 15
    // March of the current year, DT_DEB_EX becomes 15 March; with one in an earlier year, or none,
    // it stays 1 January. The time of day is dropped, and the end is 31 December in both cases.
    const int annee = Aujourdhui().year();
    QDateTime debut(QDate(annee, 1, 1), QTime(0, 0));
    const QDateTime activite = TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime();
    if (activite.isValid() && activite > debut)
        debut = QDateTime(activite.date(), QTime(0, 0));
    Ecrire(QrExercice, "DT_DEB_EX", debut);
    Ecrire(QrExercice, "DT_FIN_EX", QDateTime(QDate(annee, 12, 31), QTime(0, 0)));
    Ecrire(QrExercice, "PER_CALC", PeriodeCalcul);
    QrExercice.Post();
}

bool TMdParamEcran::Enregistrer(const QString& PeriodeCalcul)
{
    try {
        // The fiscal year goes first, because the company Post that follows already sends
        // QrExercice with the other datasets.
        PreparerExercice(PeriodeCalcul);
        // After a failed save the company row may no longer be in edit, so there is nothing to
        // post and AfterPost would not run. Appliquer is then called directly to send what is
        // still pending.
        if (TblEntreprise.State() == dsEdit || TblEntreprise.State() == dsInsert)
            TblEntreprise.Post();
        else
            Appliquer();
        // The procedure runs only once the save has gone through, since an exception above skips
        // it. It is released and prepared afresh so that it does not reuse a statement prepared
        // earlier.
        SpSeuilsTVA.UnPrepare();
        SpSeuilsTVA.Prepare();
        SpSeuilsTVA.ExecProc();
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e, ErreurEnregistrement);
        return false;
    }
    return true;
}
