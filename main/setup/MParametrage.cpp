#include "MParametrage.h"

#include "ActualisationParametres.h"
#include "AppSettings.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "ReglesEntreprise.h"
#include "RequetesParametres.h"
#include "UStdCom1.h"
#include "VueParametrage.h"

#include <initializer_list>

namespace {

QStringList Noms(std::initializer_list<const char*> noms)
{
    QStringList liste;
    for (const char* n : noms)
        liste << QLatin1String(n);
    return liste;
}

// The display labels that the required-field message shows.
const std::pair<const char*, const char*> LibellesEntreprise[] = {
    {"ENT_RAISOC", "Raison Sociale"},
    {"ENT_CP", "Code Postal"},
    {"ENT_VILLE", "Ville"},
    {"ENT_TEL", "Téléphone"},
    {"ENT_APE", "NAF / APE"},
    {"ENT_NAF", "NAF / APE"},
    {"ENT_SIRET", "SIRET"},
    {"ENT_SIREN", "SIREN"},
    {"DT_DEBUT_ACT", "Date début activité"},
};

// The first fiscal year cannot end before it starts; a date left at zero is not given.
void ControlerPremierExercice(TDataSet& Exercice)
{
    const auto date = [&Exercice](const char* colonne) {
        const QDateTime d = Exercice.FieldByName(QLatin1String(colonne)).AsDateTime();
        return d.isValid() && d.date() > QDate(1899, 12, 30) ? d.date() : QDate();
    };
    const QDate debut = date("DT_DEB_PREM_EX");
    const QDate fin = date("DT_FIN_PREM_EX");
    if (debut.isValid() && fin.isValid() && fin < debut) {
        MessageDlgErreur(QStringLiteral("La date de début du premier exercice ne peut être postérieure a la date de fin du même exercice"));
        Abort();
    }
}

} // namespace

const QString NomBasePrincipale = QStringLiteral("ravozezu.gdb");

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
    EnCache(TblEntreprise, QStringLiteral("Select * From ENTREPRISE"), QStringLiteral("ENTREPRISE"), Noms({"ENT_RAISOC"}));
    for (const auto& [colonne, libelle] : LibellesEntreprise)
        TblEntreprise.AddField(QLatin1String(colonne), ftString).SetDisplayLabel(QString::fromUtf8(libelle));
    TblEntreprise.AddField(QStringLiteral("LIB_NAF"), ftString, 60, fkCalculated);
    TblEntreprise.OnCalcFields = [this](TDataSet& e) {
        QString libelle;
        if (QrLibNAF.Active() && QrLibNAF.Locate(QStringLiteral("CODE"), e.FieldByName(QStringLiteral("ENT_APE")).AsString()))
            libelle = QrLibNAF.FieldByName(QStringLiteral("LIBELLE")).AsString();
        e.FieldByName(QStringLiteral("LIB_NAF")).SetAsString(libelle);
    };
    TblEntreprise.FieldByName(QStringLiteral("ENT_CP")).OnValidate = [](TField& f) { ReagirCodePostal(f); };
    TblEntreprise.FieldByName(QStringLiteral("ENT_SIRET")).OnValidate = [](TField& f) { ReagirSIRET(f); };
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
    connect(&DsEntreprise, &TDataSource::StateChange, this, [this] {
        if (Vue != nullptr)
            Vue->BoutonsSaisie(TblEntreprise.State() == dsEdit || TblEntreprise.State() == dsInsert);
    });

    EnCache(QrPrefixe, QStringLiteral("Select * From PREFIXE"), QStringLiteral("PREFIXE"), Noms({"ID"}));
    EnCache(QrParamGene, QStringLiteral("Select * From PARAM_GENE_APPLI"), QStringLiteral("PARAM_GENE_APPLI"), Noms({"ID"}));
    EnCache(TblParam_Edt, QStringLiteral("Select * From PARAM_EDT"), QStringLiteral("PARAM_EDT"), Noms({"ID"}));
    TblParam_Edt.OnNewRecord = [this](TDataSet& ds) { TblParam_EdtNewRecord(ds); };
    EnCache(QrParamImp, QStringLiteral("Select * From IMPRESSION"), QStringLiteral("IMPRESSION"), Noms({"ID"}));
    SansCle(QrParamMEP, QStringLiteral("PARAM_MEP_EDT"), ColonnesParamMEP());
    SansCle(QrParamTailleLogo, QStringLiteral("PARAM_TAILLE_LOGO"), ColonnesParamTailleLogo());
    SansCle(QrParamScan, QStringLiteral("PARAM_SCAN"), ColonnesParamScan());
    EnCache(QrCAPE, QStringLiteral("Select * From CAPE"), QStringLiteral("CAPE"), Noms({"CAPE_RAISOC"}));
    EnCache(QrServPers, QStringLiteral("Select * From SERV_PERS"), QStringLiteral("SERV_PERS"), Noms({"ID"}));
    EnCache(QrCouleurFact, QStringLiteral("Select * From COULEUR_FACT"), QStringLiteral("COULEUR_FACT"), Noms({"ID"}));
    EnCache(QrEntites, QStringLiteral("Select * From ENTITE Order By ENTITE_RAISOC"), QStringLiteral("ENTITE"), Noms({"ENTITE_RAISOC"}));
    QrEntites.AddField(QStringLiteral("ENTITE_RAISOC"), ftString).SetDisplayLabel(QStringLiteral("Entité"));
    QrEntites.OnNewRecord = [this](TDataSet& ds) { QrEntitesNewRecord(ds); };
    EnCache(QrLanguage, QStringLiteral("Select * From LANGUAGE"), QStringLiteral("LANGUAGE"), Noms({"CODE_LANG"}));
    QrLanguage.AddField(QStringLiteral("CODE_LANG"), ftString).SetDisplayLabel(QStringLiteral("Code Langue"));
    QrLanguage.AddField(QStringLiteral("LIBELLE_LANG"), ftString).SetDisplayLabel(QStringLiteral("Libellé "));
    EnCache(QrExercice, QStringLiteral("Select * From EXERCICES Order By ID"), QStringLiteral("EXERCICES"), Noms({"ID"}));
    QrExercice.BeforePost = [](TDataSet& ex) { ControlerPremierExercice(ex); };
    EnCache(QrTVAdefaut, QStringLiteral("Select DF_TYPE_TVA, TVA_DEFAULT From TVA Where DF_TYPE_TVA <> :DF_TYPE_TVA And TVA_DEFAULT = 'T'"),
        QStringLiteral("TVA"), Noms({"DF_TYPE_TVA"}), Noms({"TVA_DEFAULT"}));
    EnCache(QrTVADefaut_2, QStringLiteral("Select DF_TYPE_TVA, TVA_DEFAULT From TVA Where DF_TYPE_TVA = :DF_TYPE_TVA"), QStringLiteral("TVA"),
        Noms({"DF_TYPE_TVA"}), Noms({"TVA_DEFAULT"}));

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
    const auto lecture = [](TSQuery& q, const char* sql) { q.SetSQL(QString::fromUtf8(sql)); };
    lecture(QrTVA, "Select * From TVA Order By DF_TYPE_TVA");
    lecture(QrLibNAF, "Select CODE, LIBELLE From CODE_NAF");
    lecture(QrTestCodeNAF, "Select CODE, LIBELLE From CODE_NAF Where CODE = :Code");
    // The window supplies the condition of the postcode and town searches, the typed text bound.
    for (TSQuery* q : {&QrRechCP, &QrCodePostaux, &QrListeVille})
        lecture(*q, "Select CODE_POSTAL, VILLE From CODE_POSTAUX");
    lecture(
        QrIntervenant, "Select INT_CODE, Coalesce(INT_PRENOM, '') || ' - ' || Coalesce(INT_NOM, '') As PRENOM_NOM From INTERVENANT Order By INT_NOM");
    lecture(QrRechBiensInitCA,
        "Select BIENS_01, BIENS_02, BIENS_03, BIENS_04, BIENS_05, BIENS_06, BIENS_07, BIENS_08, BIENS_09, BIENS_10, BIENS_11, BIENS_12 "
        "From INIT_CA");
    lecture(QrRechServInitCA,
        "Select SERV_01, SERV_02, SERV_03, SERV_04, SERV_05, SERV_06, SERV_07, SERV_08, SERV_09, SERV_10, SERV_11, SERV_12 From INIT_CA");
    lecture(QrPeriodeTVA, "Select DIF_LIB From PARAMS Where ZON_CODE = 'PERIODE_TVA'");
    lecture(QrPeriode, "Select DIF_LIB From PARAMS Where ZON_CODE = 'PER_RAPPORT'");
    lecture(QrDeclaTVA, "Select PERIODICITE From DECLARATION_TVA_CA3");
    lecture(QrTransfertCompta, "Select * From TRANSFERT_COMPTA");
    lecture(QrRechCodeLang, "Select CODE_LANG From LANGUAGE Where CODE_LANG = :CODE_LANG");
    lecture(QrRechEntite, "Select ENTITE_RAISOC From ENTITE Where ENTITE_RAISOC = :ENTITE_RAISOC");
    lecture(QrVerifSuppEntite, "Select * From FACTDEV Where ENTITE_RAISOC = :ENTITE_RAISOC");
    lecture(QrVerifSuppEntite2, "Select * From ACHAT Where ENTITE_RAISOC = :ENTITE_RAISOC");
    lecture(QrVerifSuppEntite3, "Select * From ECHEANCIER Where ENTITE_RAISOC = :ENTITE_RAISOC");
    const std::pair<TSStoredProc*, const char*> procedures[] = {
        {&SpMajEntRaisoc, "MAJ_ENTITE_RAISOC"},
        {&SpSeuilsTVA, "SEUILS_TVA_DEFAULT"},
        {&SpTauxAccre, "ACCRE_DEF"},
        {&SpRechBiens, "REC_FACT_BIENS"},
        {&SpRechServ, "REC_FACT_SERV"},
    };
    for (const auto& [procedure, nom] : procedures) {
        procedure->DatabaseName = NomBasePrincipale;
        procedure->StoredProcName = QLatin1String(nom);
    }
}

void TMdParametrage::Propager()
{
    const auto editer = [this](TDataSet&) { TblEntreprise.Edit(); };
    for (TDataSet* ds :
        std::initializer_list<TDataSet*>{&QrPrefixe, &QrParamGene, &QrParamScan, &QrCAPE, &QrServPers, &QrLanguage, &QrEntites, &QrExercice}) {
        ds->AfterEdit = editer;
        ds->AfterPost = editer;
    }
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&TblParam_Edt, &QrCouleurFact, &QrParamImp, &QrParamMEP})
        ds->AfterEdit = editer;
    QrExercice.AfterInsert = editer;
    QrLanguage.AfterDelete = editer;
    QrEntites.AfterDelete = editer;
}

void TMdParametrage::Ouvrir()
{
    MdpModifie = false;
    QrLibNAF.Close();
    QrLibNAF.Open();
    for (TDataSet* ds : DonneesEnregistrees()) {
        if (ds == &QrTVAdefaut || ds == &QrTVADefaut_2 || ds == &MdBaseFactDev->QrPeriodes || ds == &MdBaseFactDev->QrContFormPro)
            continue;
        ds->Close();
        ds->Open();
    }
    QrTVA.Close();
    QrTVA.Open();
    TblEntreprise.Edit();
}

std::vector<TDataSet*> TMdParametrage::DonneesEnregistrees() const
{
    auto* self = const_cast<TMdParametrage*>(this);
    return {&self->TblEntreprise, &self->QrPrefixe, &self->QrParamGene, &self->QrCAPE, &self->QrServPers, &self->QrExercice,
        &MdBaseFactDev->QrPeriodes, &self->TblParam_Edt, &self->QrCouleurFact, &self->QrLanguage, &MdBaseFactDev->QrContFormPro, &self->QrParamImp,
        &self->QrParamMEP, &self->QrParamTailleLogo, &self->QrParamScan, &self->QrEntites, &self->QrTVAdefaut, &self->QrTVADefaut_2};
}

void TMdParametrage::AnnulerSaisie()
{
    Annuler({&TblEntreprise, &QrPrefixe, &QrParamGene, &QrServPers, &QrParamScan, &QrCAPE, &QrParamTailleLogo});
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
    for (const auto& [requete, message] : usages) {
        requete->Close();
        requete->ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(nom);
        requete->Open();
        if (!requete->IsEmpty()) {
            MessageDlgErreur(QString::fromUtf8(message));
            return false;
        }
    }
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
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, DonneesEnregistrees()))
        return;
    ReinitialiserCA();
    RenommerEntites();
    ActualiserParametres();
    EcrireDossiers();
}

void TMdParametrage::ReinitialiserCA()
{
    if (ReinitCA.isEmpty())
        return;
    const bool services = ReinitCA == QLatin1String("S");
    ReinitCA.clear();
    try {
        TSStoredProc& reinit = MdBaseFactDev->SpReinitCA;
        reinit.UnPrepare();
        reinit.Prepare();
        reinit.ParamByName(QStringLiteral("BIENS_SERV")).SetAsString(QLatin1String(services ? "S" : "B"));
        reinit.ExecProc();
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
    const QString ancien = Vue->RaisonSocialeAffichee();
    const QString nouveau = TblEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString();
    if (ancien == nouveau)
        return;
    SpMajEntRaisoc.UnPrepare();
    SpMajEntRaisoc.Prepare();
    SpMajEntRaisoc.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(ancien);
    SpMajEntRaisoc.ParamByName(QStringLiteral("NEW_ENTITE_RAISOC")).SetAsString(nouveau);
    SpMajEntRaisoc.ExecProc();
}

void TMdParametrage::EcrireDossiers()
{
    if (Vue == nullptr || Chemins == nullptr)
        return;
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
    registre->beginGroup(QStringLiteral("Chemins"));
    if (registre->childKeys().isEmpty())
        return;
    for (int i = 0; i < int(std::size(valeurs)); ++i)
        registre->setValue(QString::fromUtf8(valeurs[i].first), dossiers.value(i));
}
