/*
 * Holds the data behind the settings window and saves it as one entry. The constructor declares
 * the editable datasets, then the lookups and procedures, then the handlers that put the company
 * row into edit when a related dataset changes. That makes TblEntreprise the row whose Post saves
 * the session: TblEntrepriseAfterPost sends the list from DonneesEnregistrees in a transaction,
 * then runs the follow-up work. RecalculerTaux may open that transaction earlier, through
 * transaction_, and the save or AnnulerSaisie ends it. Ouvrir must run before editing, and calls
 * on Vue are skipped while no window is attached.
 */
#include "MParametrage.h"

#include "ActualisationParametres.h"
#include "AppSettings.h"
#include "CotisationsActivite.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "ReglesEntreprise.h"
#include "RequetesParametres.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "VueParametrage.h"

#include <initializer_list>

namespace {

// The first fiscal year cannot end before it starts; a date left at zero is not given.
void ControlerPremierExercice(TDataSet& Exercice)
{
    // Turns a column into a date or into an invalid QDate. 30 December 1899 is day zero of the
    // date type, so a zero value fails the test and comes back invalid, and the comparison below
    // is then skipped.
    const auto date = [&Exercice](const char* colonne) {
        const QDateTime d = Exercice.FieldByName(QLatin1String(colonne)).AsDateTime();
        return d.isValid() && d.date() > QDate(1899, 12, 30) ? d.date() : QDate();
    };
    const QDate debut = date("DT_DEB_PREM_EX");
    const QDate fin = date("DT_FIN_PREM_EX");
    // The comparison is strict: a year that starts and ends on 1 May passes, one that starts on 1
    // May and ends on 30 April does not.
    if (debut.isValid() && fin.isValid() && fin < debut) {
        MessageDlgErreur(QStringLiteral("La date de début du premier exercice ne peut être postérieure a la date de fin du même exercice"));
        Abort();
    }
}

} // namespace

TMdParametrage::TMdParametrage(QObject* owner)
    : QObject(owner)
{
    DefinirDonnees();
    DefinirRecherches();
    Propager();
}

TMdParametrage::~TMdParametrage()
{
    if (MdParametrage == this)
        MdParametrage = nullptr;
}

void TMdParametrage::DefinirDonnees()
{
    DeclarerModifiable(TblEntreprise, QStringLiteral("TblEntreprise"), QStringLiteral("Select * From ENTREPRISE"), QStringLiteral("ENTREPRISE"),
        {QStringLiteral("ENT_RAISOC")});
    // The display labels that the required-field message shows.
    DeclarerChamps(TblEntreprise,
        {
            {"ENT_RAISOC", ftString, 0, "Raison Sociale"},
            {"ENT_CP", ftString, 0, "Code Postal"},
            {"ENT_VILLE", ftString, 0, "Ville"},
            {"ENT_TEL", ftString, 0, "Téléphone"},
            {"ENT_APE", ftString, 0, "NAF / APE"},
            {"ENT_NAF", ftString, 0, "NAF / APE"},
            {"ENT_SIRET", ftString, 0, "SIRET"},
            {"ENT_SIREN", ftString, 0, "SIREN"},
            {"DT_DEBUT_ACT", ftString, 0, "Date début activité"},
        });
    // A calculated field, absent from the table, that follows ENT_APE. The label is found by a
    // search in the already loaded QrLibNAF, not by a query per row. While that lookup is closed,
    // or when the code is unknown, LIB_NAF is set to a blank label instead of keeping an old one.
    TblEntreprise.AddField(QStringLiteral("LIB_NAF"), ftString, 60, fkCalculated);
    TblEntreprise.OnCalcFields = [this](TDataSet& e) {
        QString libelle;
        if (QrLibNAF.Active() && QrLibNAF.Locate(QStringLiteral("CODE"), e.FieldByName(QStringLiteral("ENT_APE")).AsString()))
            libelle = QrLibNAF.FieldByName(QStringLiteral("LIBELLE")).AsString();
        e.FieldByName(QStringLiteral("LIB_NAF")).SetAsString(libelle);
    };
    TblEntreprise.FieldByName(QStringLiteral("ENT_CP")).OnValidate = [](TField& f) { ReagirCodePostal(f); };
    TblEntreprise.FieldByName(QStringLiteral("ENT_SIRET")).OnValidate = [](TField& f) { ReagirSIRET(f); };
    // Reacts only with a window attached and a date present, since the rule needs the choice in
    // RGEntCaisse and has controls to switch. The year flag drives the label and its edit box
    // together, so that they stay in step.
    TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).OnValidate = [this](TField& f) {
        if (Vue == nullptr || f.IsNull())
            return;
        ReagirDebutActivite(TblEntreprise, f.AsDateTime(), Vue->Choix(QStringLiteral("RGEntCaisse")) == 2, [this](bool caseSSI, bool anneeSSI) {
            Vue->Activer(QStringLiteral("CbxSSI"), caseSSI);
            Vue->Activer(QStringLiteral("LblAnneeRattachementSSI"), anneeSSI);
            Vue->Activer(QStringLiteral("EdAnneeRattachementSSI"), anneeSSI);
        });
    };
    TblEntreprise.BeforePost = [this](TDataSet& ds) { TblEntrepriseBeforePost(ds); };
    TblEntreprise.AfterPost = [this](TDataSet& ds) { TblEntrepriseAfterPost(ds); };
    TblEntreprise.AfterScroll = [this](TDataSet& ds) { TblEntrepriseAfterScroll(ds); };
    TblEntreprise.OnNewRecord = [this](TDataSet& ds) { TblEntrepriseNewRecord(ds); };
    DsEntreprise.SetDataSet(&TblEntreprise);
    // Tells the window whether an entry is under way. Because Propager moves the company row into
    // edit, a change in another dataset reaches the buttons through here too. Passing this as the
    // context drops the connection when the module is destroyed.
    connect(&DsEntreprise, &TDataSource::StateChange, this, [this] {
        if (Vue != nullptr)
            Vue->BoutonsSaisie(TblEntreprise.State() == dsEdit || TblEntreprise.State() == dsInsert);
    });

    DeclarerModifiable(
        QrPrefixe, QStringLiteral("QrPrefixe"), QStringLiteral("Select * From PREFIXE"), QStringLiteral("PREFIXE"), {QStringLiteral("ID")});
    DeclarerModifiable(QrParamGene, QStringLiteral("QrParamGene"), QStringLiteral("Select * From PARAM_GENE_APPLI"),
        QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
    DeclarerModifiable(
        TblParam_Edt, QStringLiteral("TblParam_Edt"), QStringLiteral("Select * From PARAM_EDT"), QStringLiteral("PARAM_EDT"), {QStringLiteral("ID")});
    TblParam_Edt.OnNewRecord = [this](TDataSet& ds) { TblParam_EdtNewRecord(ds); };
    DeclarerModifiable(
        QrParamImp, QStringLiteral("QrParamImp"), QStringLiteral("Select * From IMPRESSION"), QStringLiteral("IMPRESSION"), {QStringLiteral("ID")});
    DeclarerModifiable(QrParamMEP, QStringLiteral("QrParamMEP"), QStringLiteral("Select * From PARAM_MEP_EDT"), QStringLiteral("PARAM_MEP_EDT"), {},
        ColonnesParamMEP());
    DeclarerModifiable(QrParamTailleLogo, QStringLiteral("QrParamTailleLogo"), QStringLiteral("Select * From PARAM_TAILLE_LOGO"),
        QStringLiteral("PARAM_TAILLE_LOGO"), {}, ColonnesParamTailleLogo());
    DeclarerModifiable(QrParamScan, QStringLiteral("QrParamScan"), QStringLiteral("Select * From PARAM_SCAN"), QStringLiteral("PARAM_SCAN"), {},
        ColonnesParamScan());
    DeclarerModifiable(
        QrCAPE, QStringLiteral("QrCAPE"), QStringLiteral("Select * From CAPE"), QStringLiteral("CAPE"), {QStringLiteral("CAPE_RAISOC")});
    DeclarerModifiable(
        QrServPers, QStringLiteral("QrServPers"), QStringLiteral("Select * From SERV_PERS"), QStringLiteral("SERV_PERS"), {QStringLiteral("ID")});
    DeclarerModifiable(QrCouleurFact, QStringLiteral("QrCouleurFact"), QStringLiteral("Select * From COULEUR_FACT"), QStringLiteral("COULEUR_FACT"),
        {QStringLiteral("ID")});
    DeclarerModifiable(QrEntites, QStringLiteral("QrEntites"), QStringLiteral("Select * From ENTITE Order By ENTITE_RAISOC"),
        QStringLiteral("ENTITE"), {QStringLiteral("ENTITE_RAISOC")});
    DeclarerChamps(QrEntites, {{"ENTITE_RAISOC", ftString, 0, "Entité"}});
    QrEntites.OnNewRecord = [this](TDataSet& ds) { QrEntitesNewRecord(ds); };
    DeclarerModifiable(QrLanguage, QStringLiteral("QrLanguage"), QStringLiteral("Select * From LANGUAGE"), QStringLiteral("LANGUAGE"),
        {QStringLiteral("CODE_LANG")});
    DeclarerChamps(QrLanguage, {{"CODE_LANG", ftString, 0, "Code Langue"}, {"LIBELLE_LANG", ftString, 0, "Libellé "}});
    DeclarerModifiable(QrExercice, QStringLiteral("QrExercice"), QStringLiteral("Select * From EXERCICES Order By ID"), QStringLiteral("EXERCICES"),
        {QStringLiteral("ID")});
    QrExercice.BeforePost = [](TDataSet& ex) { ControlerPremierExercice(ex); };
    // With DF_TYPE_TVA bound to 2, this query reads the other types still marked 'T', and
    // QrTVADefaut_2 reads type 2 whatever its mark. Together they cover the rows touched when the
    // default moves to type 2. TVA_DEFAULT is the single column listed for both.
    DeclarerModifiable(QrTVAdefaut, QStringLiteral("QrTVAdefaut"),
        QStringLiteral("Select DF_TYPE_TVA, TVA_DEFAULT From TVA Where DF_TYPE_TVA <> :DF_TYPE_TVA And TVA_DEFAULT = 'T'"), QStringLiteral("TVA"),
        {QStringLiteral("DF_TYPE_TVA")}, {QStringLiteral("TVA_DEFAULT")});
    DeclarerModifiable(QrTVADefaut_2, QStringLiteral("QrTVADefaut_2"),
        QStringLiteral("Select DF_TYPE_TVA, TVA_DEFAULT From TVA Where DF_TYPE_TVA = :DF_TYPE_TVA"), QStringLiteral("TVA"),
        {QStringLiteral("DF_TYPE_TVA")}, {QStringLiteral("TVA_DEFAULT")});

    const std::pair<TSDataSource*, TDataSet*> sources[] = {
        {&DsPrefixe, &QrPrefixe},
        {&DsParamGene, &QrParamGene},
        {&DsParam_Edt, &TblParam_Edt},
        {&DsParamImp, &QrParamImp},
        {&DsParamMEP, &QrParamMEP},
        {&DsParamTailleLogo, &QrParamTailleLogo},
        {&DsParamScan, &QrParamScan},
        {&DsCAPE, &QrCAPE},
        {&DsServPers, &QrServPers},
        {&DsCouleurFact, &QrCouleurFact},
        {&DsEntites, &QrEntites},
        {&DsLanguage, &QrLanguage},
        {&DsExercice, &QrExercice},
    };
    for (const auto& [source, donnees] : sources)
        source->SetDataSet(donnees);
}

void TMdParametrage::DefinirRecherches()
{
    DeclarerLecture(QrTVA, QStringLiteral("QrTVA"), QStringLiteral("Select * From TVA Order By DF_TYPE_TVA"));
    DeclarerLecture(QrLibNAF, QStringLiteral("QrLibNAF"), QStringLiteral("Select CODE, LIBELLE From CODE_NAF"));
    DeclarerLecture(QrTestCodeNAF, QStringLiteral("QrTestCodeNAF"), QStringLiteral("Select CODE, LIBELLE From CODE_NAF Where CODE = :Code"));
    // The window supplies the condition of the postcode and town searches, the typed text bound.
    const QString codesPostaux = QStringLiteral("Select CODE_POSTAL, VILLE From CODE_POSTAUX");
    DeclarerLecture(QrRechCP, QStringLiteral("QrRechCP"), codesPostaux);
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"), codesPostaux);
    DeclarerLecture(QrListeVille, QStringLiteral("QrListeVille"), codesPostaux);
    // Joining with || gives null as soon as one part is null. Coalesce keeps the label alive: with
    // no INT_PRENOM and an INT_NOM of 'X', it reads " - X".
    DeclarerLecture(QrIntervenant, QStringLiteral("QrIntervenant"),
        QStringLiteral(
            "Select INT_CODE, Coalesce(INT_PRENOM, '') || ' - ' || Coalesce(INT_NOM, '') As PRENOM_NOM From INTERVENANT Order By INT_NOM"));
    DeclarerLecture(QrRechBiensInitCA, QStringLiteral("QrRechBiensInitCA"),
        QStringLiteral(
            "Select BIENS_01, BIENS_02, BIENS_03, BIENS_04, BIENS_05, BIENS_06, BIENS_07, BIENS_08, BIENS_09, BIENS_10, BIENS_11, BIENS_12 "
            "From INIT_CA"));
    DeclarerLecture(QrRechServInitCA, QStringLiteral("QrRechServInitCA"),
        QStringLiteral(
            "Select SERV_01, SERV_02, SERV_03, SERV_04, SERV_05, SERV_06, SERV_07, SERV_08, SERV_09, SERV_10, SERV_11, SERV_12 From INIT_CA"));
    DeclarerLecture(QrPeriodeTVA, QStringLiteral("QrPeriodeTVA"), QStringLiteral("Select DIF_LIB From PARAMS Where ZON_CODE = 'PERIODE_TVA'"));
    DeclarerLecture(QrPeriode, QStringLiteral("QrPeriode"), QStringLiteral("Select DIF_LIB From PARAMS Where ZON_CODE = 'PER_RAPPORT'"));
    DeclarerLecture(QrDeclaTVA, QStringLiteral("QrDeclaTVA"), QStringLiteral("Select PERIODICITE From DECLARATION_TVA_CA3"));
    DeclarerLecture(QrTransfertCompta, QStringLiteral("QrTransfertCompta"), QStringLiteral("Select * From TRANSFERT_COMPTA"));
    DeclarerLecture(QrRechCodeLang, QStringLiteral("QrRechCodeLang"), QStringLiteral("Select CODE_LANG From LANGUAGE Where CODE_LANG = :CODE_LANG"));
    DeclarerLecture(
        QrRechEntite, QStringLiteral("QrRechEntite"), QStringLiteral("Select ENTITE_RAISOC From ENTITE Where ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerLecture(
        QrVerifSuppEntite, QStringLiteral("QrVerifSuppEntite"), QStringLiteral("Select * From FACTDEV Where ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerLecture(
        QrVerifSuppEntite2, QStringLiteral("QrVerifSuppEntite2"), QStringLiteral("Select * From ACHAT Where ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerLecture(
        QrVerifSuppEntite3, QStringLiteral("QrVerifSuppEntite3"), QStringLiteral("Select * From ECHEANCIER Where ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerProcedure(SpMajEntRaisoc, QStringLiteral("SpMajEntRaisoc"), QStringLiteral("MAJ_ENTITE_RAISOC"));
    DeclarerProcedure(SpSeuilsTVA, QStringLiteral("SpSeuilsTVA"), QStringLiteral("SEUILS_TVA_DEFAULT"));
    DeclarerProcedure(SpTauxAccre, QStringLiteral("SpTauxAccre"), QStringLiteral("ACCRE_DEF"));
    DeclarerProcedure(SpRechBiens, QStringLiteral("SpRechBiens"), QStringLiteral("REC_FACT_BIENS"));
    DeclarerProcedure(SpRechServ, QStringLiteral("SpRechServ"), QStringLiteral("REC_FACT_SERV"));
}

void TMdParametrage::Propager()
{
    // Editing the company row is how a change elsewhere gets saved, since its Post is what writes.
    const auto editer = [this](TDataSet&) { TblEntreprise.Edit(); };
    for (TDataSet* ds :
        std::initializer_list<TDataSet*>{&QrPrefixe, &QrParamGene, &QrParamScan, &QrCAPE, &QrServPers, &QrLanguage, &QrEntites, &QrExercice}) {
        // AfterPost is bound besides AfterEdit because an inserted row does not raise AfterEdit;
        // it reaches the handler when it is posted.
        ds->AfterEdit = editer;
        ds->AfterPost = editer;
    }
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&TblParam_Edt, &QrCouleurFact, &QrParamImp, &QrParamMEP})
        ds->AfterEdit = editer;
    // Insertions and deletions do not raise AfterEdit, so they are bound separately. A new fiscal
    // year counts as a change as soon as the row is begun, while a new language or entity counts
    // from its post.
    QrExercice.AfterInsert = editer;
    QrLanguage.AfterDelete = editer;
    QrEntites.AfterDelete = editer;
}

void TMdParametrage::Ouvrir()
{
    MdpModifie = false;
    activiteDepart_ = Entreprise != nullptr ? Entreprise->WActivite() : -1;
    // The labels are loaded before the company row, because opening that row computes LIB_NAF and
    // a closed lookup would give a blank.
    QrLibNAF.Close();
    QrLibNAF.Open();
    for (TDataSet* ds : DonneesEnregistrees()) {
        // Two queries are skipped because they carry the parameter DF_TYPE_TVA, which is not set
        // here, and two because they belong to MdBaseFactDev. They stay in the list since they
        // still have to be saved.
        if (ds == &QrTVAdefaut || ds == &QrTVADefaut_2 || ds == &MdBaseFactDev->QrPeriodes || ds == &MdBaseFactDev->QrContFormPro)
            continue;
        ds->Close();
        ds->Open();
    }
    QrTVA.Close();
    QrTVA.Open();
    // The session begins in edit, so that the company row can be posted even if the user touched
    // other tables only.
    TblEntreprise.Edit();
}

std::vector<TDataSet*> TMdParametrage::DonneesEnregistrees() const
{
    // One list serves both Ouvrir, which reloads it with four exceptions, and
    // TblEntrepriseAfterPost, which saves it. A dataset added here is therefore reloaded and
    // written; one left out is not written by the save. The const_cast is needed because the
    // method is const while its callers go on to modify the datasets.
    auto* self = const_cast<TMdParametrage*>(this);
    return {&self->TblEntreprise, &self->QrPrefixe, &self->QrParamGene, &self->QrCAPE, &self->QrServPers, &self->QrExercice,
        &MdBaseFactDev->QrPeriodes, &self->TblParam_Edt, &self->QrCouleurFact, &self->QrLanguage, &MdBaseFactDev->QrContFormPro, &self->QrParamImp,
        &self->QrParamMEP, &self->QrParamTailleLogo, &self->QrParamScan, &self->QrEntites, &self->QrTVAdefaut, &self->QrTVADefaut_2};
}

void TMdParametrage::AnnulerSaisie()
{
    // The rates the activity page recomputed go with the rest of the entry.
    Annuler({&TblEntreprise, &QrPrefixe, &QrParamGene, &QrServPers, &QrParamScan, &QrCAPE, &QrParamTailleLogo, &MdBaseFactDev->QrPeriodes,
        &MdBaseFactDev->QrContFormPro});
    transaction_.reset();
    // The activity also lives in memory, beyond the reach of a dataset cancel, so the value noted
    // by Ouvrir, or by the last save, is put back by hand.
    if (Entreprise != nullptr)
        Entreprise->SetActivite(activiteDepart_);
}

void TMdParametrage::RecalculerTaux(const TValeursCotisations& Valeurs)
{
    if (!RecalculTauxCotisations)
        return;
    // The first recomputation opens the transaction and later ones join it, so three changes of
    // activity in a row still make one unit. It stays open after the return, until the save takes
    // it over or the entry is cancelled.
    if (!transaction_)
        transaction_ = std::make_unique<TTransactionGuard>(MdBaseFactDev->VaDovuzADO);
    try {
        RecalculTauxCotisations(Valeurs);
    } catch (...) {
        // A failure drops the whole transaction, including recomputations that succeeded before it
        // in the same entry. The member is emptied so that the next call starts a new one, and the
        // caller still gets the exception.
        transaction_.reset();
        throw;
    }
}

bool TMdParametrage::SupprimerEntite()
{
    if (ParamGeneraux != nullptr && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette entité ?"), QString()))
        return false;
    const QString nom = QrEntites.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString();
    const std::pair<TSQuery*, const char*> usages[] = {
        {&QrVerifSuppEntite, "Suppression de cette entité impossible, celle-ci est utilisée dans les devis, bons de commande et/ou factures"},
        {&QrVerifSuppEntite2, "Suppression de cette entité impossible, celle-ci est utilisée dans le livre des dépenses"},
        {&QrVerifSuppEntite3, "Suppression de cette entité impossible, celle-ci est utilisée dans l'échéancier de paiement"},
    };
    // The first table still using the name stops the deletion: for an entity found in both FACTDEV
    // and ACHAT, the message is the one about FACTDEV. The query is closed before its parameter is
    // set because it may still hold the rows of the previous check.
    for (const auto& [requete, message] : usages) {
        requete->Close();
        requete->ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(nom);
        requete->Open();
        if (!requete->IsEmpty()) {
            MessageDlgErreur(QString::fromUtf8(message));
            return false;
        }
    }
    // AfterDelete now puts the company row into edit, and QrEntites is in the saved list, so the
    // deletion goes with the rest of the entry. SupprimerLangue ends the same way.
    QrEntites.Delete();
    return true;
}

bool TMdParametrage::SupprimerLangue()
{
    if (ParamGeneraux != nullptr && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce code langue ?"), QString()))
        return false;
    QrLanguage.Delete();
    return true;
}

void TMdParametrage::Ecrire(TDataSet& ds, const char* colonne, const QVariant& valeur)
{
    ds.FieldByName(QLatin1String(colonne)).SetValue(valeur);
}

void TMdParametrage::TblEntrepriseAfterScroll(TDataSet&)
{
    if (Vue == nullptr)
        return;
    // ACCRE and ENT_DOM exclude each other in the window: whichever is "T" switches off the
    // other's box. These lines do not switch a box back on. MajControlesActivite runs after them,
    // so it has the last word on any control it also sets.
    if (TblEntreprise.FieldByName(QStringLiteral("ACCRE")).AsString() == QLatin1String("T"))
        Vue->Activer(QStringLiteral("CbxEntDom"), false);
    if (TblEntreprise.FieldByName(QStringLiteral("ENT_DOM")).AsString() == QLatin1String("T"))
        Vue->Activer(QStringLiteral("CbxACCRE"), false);
    Vue->MajControlesActivite();
}

void TMdParametrage::TblEntrepriseNewRecord(TDataSet& e)
{
    for (const char* colonne : {"ENT_AUTO_ENTREPRENEUR", "PREV_LIB"})
        Ecrire(e, colonne, QStringLiteral("T"));
    for (const char* colonne : {"NAF_FORCER", "CGA", "ACCRE", "ENT_DOM", "EN_COURS_IMMAT_SIRET", "ENQ_SATIF", "INFO_TVA", "ENT_CAPE", "ENT_RCS",
             "ENT_RM", "ENT_ASS_PRO", "PROF_REGLEMENTEE", "ENT_MGR", "ENT_ADR_F"})
        Ecrire(e, colonne, QStringLiteral("F"));
    Ecrire(e, "ACTIVITE", -1);
    Ecrire(e, "ANNEE_SSI", 2019);
}

void TMdParametrage::TblParam_EdtNewRecord(TDataSet& p)
{
    // The key is the constant 1, so a second appended row would carry the same key as the first.
    Ecrire(p, "ID", 1);
    Ecrire(p, "TOP_MARGIN", 5.0);
    Ecrire(p, "BOTTOM_MARGIN", 5.0);
    Ecrire(p, "PRE_IMPRIME", QStringLiteral("F"));
    for (const char* colonne :
        {"LOGO_ENTREPRISE", "BLOCK_ADRESSE", "MEMBRE_CGA", "INSCRIT_RCS", "INSCRIT_RM", "TVA_NON_APPLIC", "SIRET_NAF", "ART_441"})
        Ecrire(p, colonne, QStringLiteral("T"));
    Ecrire(p, "IMP_VIREMENT", QStringLiteral("F"));
    Ecrire(p, "IMP_RIB_IBAN", 0);
}

void TMdParametrage::QrEntitesNewRecord(TDataSet& e)
{
    for (const char* colonne : {"ENTITE_RAISOC", "ENT_WEB", "ENT_MAIL", "CHEM_LOGO", "ENTETE_FACT_LIG1", "ENTETE_FACT_LIG2", "ENTETE_FACT_LIG3",
             "PIED_FACT", "PIED_DEVIS", "PIED_BDC"})
        Ecrire(e, colonne, QString(QStringLiteral("")));
    for (const char* colonne : {"ID_COULEUR_FACT", "ID_COULEUR_DEV", "ID_COULEUR_AAV", "ID_COULEUR_ACP", "ID_COULEUR_AAC", "ID_COULEUR_BDC",
             "ID_COULEUR_BDC_FOU", "ID_COULEUR_CONTRAT"})
        Ecrire(e, colonne, 0);
    for (const char* colonne : {"DOC_HEIGHT_FACT", "DOC_HEIGHT_DEVIS", "DOC_HEIGHT_BDC"})
        Ecrire(e, colonne, 64);
}

void TMdParametrage::TblEntrepriseAfterPost(TDataSet&)
{
    // The entry lands with the rates recomputed for it, or none of it does.
    std::unique_ptr<TTransactionGuard> transaction = std::move(transaction_);
    // The move emptied the member, so the guard now lives until the end of this method and the
    // next entry starts without one. A save with no recomputed rate has none to take over and
    // opens its own here.
    if (!transaction)
        transaction = std::make_unique<TTransactionGuard>(MdBaseFactDev->VaDovuzADO);
    // On a refusal the guard goes out of scope on return and the steps below are skipped:
    // resetting, renaming and writing the folders must follow an entry that was accepted.
    if (!ValiderMisesAJour(*transaction, DonneesEnregistrees()))
        return;
    ReinitialiserCA();
    RenommerEntites();
    ActualiserParametres();
    // A cancel after this save must go back to the activity just saved, not to the one noted when
    // the window opened.
    if (Entreprise != nullptr)
        activiteDepart_ = Entreprise->WActivite();
    EcrireDossiers();
}

void TMdParametrage::ReinitialiserCA()
{
    if (ReinitCA.isEmpty())
        return;
    // "S" selects the services; another non-empty value is treated as goods and sent as "B". The
    // request is cleared before the call, so one that fails is not repeated at the next save.
    const bool services = ReinitCA == QLatin1String("S");
    ReinitCA.clear();
    try {
        ExecuterProcedure(MdBaseFactDev->SpReinitCA, {{"BIENS_SERV", services ? QStringLiteral("S") : QStringLiteral("B")}});
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la réinitialisation des données"));
        return;
    }
    MessageDlgInfo(services ? QStringLiteral("Les données liées aux prestations de services ont été initialisées à 0 (CA initial)")
                            : QStringLiteral("Les données liées aux ventes de marchandises ont été initialisées à 0 (CA initial)"));
}

void TMdParametrage::RenommerEntites()
{
    if (Vue == nullptr)
        return;
    // The old name comes from the window, because the dataset already holds the new one after the
    // Post. The procedure needs both, and an unchanged name calls nothing.
    const QString ancien = Vue->RaisonSocialeAffichee();
    const QString nouveau = TblEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString();
    if (ancien == nouveau)
        return;
    ExecuterProcedure(SpMajEntRaisoc, {{"ENTITE_RAISOC", ancien}, {"NEW_ENTITE_RAISOC", nouveau}});
}

void TMdParametrage::EcrireDossiers()
{
    if (Vue == nullptr || Chemins == nullptr)
        return;
    // The folders are matched by position alone: item 0 goes to SetChemDevis and the first name,
    // item 1 to SetChemFacture and the second, and so on. The order of this table and of Dossiers
    // must therefore change together. A list that is too short gives an empty string for the
    // missing positions.
    const QStringList dossiers = Vue->Dossiers();
    using Setter = void (TChemins::*)(const QString&);
    const std::pair<const char*, Setter> valeurs[] = {
        {"Rarod", &TChemins::SetChemDevis},
        {"Vuvovuda", &TChemins::SetChemFacture},
        {"Avoirs", &TChemins::SetChemAvoir},
        {"Acomptes", &TChemins::SetChemAcompte},
        {"Avoirs Acomptes", &TChemins::SetChemAAcompte},
        {"Résultats", &TChemins::SetChemResultat},
        {"Contacts", &TChemins::SetChemContact},
        {"Sauvegarde", &TChemins::SetChemSauveg},
        {"Bons de commandes", &TChemins::SetChemBdC},
        {"Commandes Fournisseurs", &TChemins::SetChemBdCFou},
        {"Exports Excel", &TChemins::SetChemExportXls},
    };
    for (int i = 0; i < int(std::size(valeurs)); ++i)
        (Chemins->*valeurs[i].second)(dossiers.value(i));
    const auto registre = OuvrirRegistre();
    // The running program has the new folders by now. The stored copy is refreshed only if the
    // group already holds keys; an empty or absent group is not filled here.
    registre->beginGroup(QStringLiteral("Chemins"));
    if (registre->childKeys().isEmpty())
        return;
    for (int i = 0; i < int(std::size(valeurs)); ++i)
        registre->setValue(QString::fromUtf8(valeurs[i].first), dossiers.value(i));
}
