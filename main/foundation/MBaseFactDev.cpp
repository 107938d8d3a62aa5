#include "MBaseFactDev.h"

#include "DatabaseScripts.h"
#include "Globales.h"
#include "Messages.h"
#include "UClasses.h"
#include "UStdCom1.h"

#include <cmath>

namespace {

const QString nomBase = QStringLiteral("ravozezu.gdb");

struct Champ {
    const char* nom;
    TFieldType type;
    int taille = 0;
};

void ajouter(TDataSet& ds, std::initializer_list<Champ> champs)
{
    for (const Champ& c : champs)
        ds.AddField(QString::fromLatin1(c.nom), c.type, c.taille);
}

// The fields of a table, for an in-memory dataset that holds rows of it.
void copierStructure(TDatabase& base, const QString& table, TClientDataSet& cible)
{
    TQuery structure;
    structure.SetDatabase(&base);
    structure.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    structure.Open();
    for (int i = 0; i < structure.FieldCount(); ++i) {
        const TField& f = structure.Fields(i);
        if (!cible.FindField(f.FieldName()))
            cible.AddField(f.FieldName(), f.DataType(), f.Size());
    }
}

qint64 centimes(double montant) { return std::llround(montant * 100.0); }

const QStringList clesFacture{QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")};
const QStringList clesSauvegarde{QStringLiteral("ID")};

} // namespace

TMdBaseFactDev::TMdBaseFactDev(QObject* owner) : QObject(owner)
{
    VaDovuzADO.DatabaseName = nomBase;
    VaDovuzADO.AliasName = QStringLiteral("VADOVUZADO");
    VaDovuzADO.LoginPrompt = false;
    VaDovuzADO.DatabasePrincipal = true;
    VaDovuzADO.Params = {QStringLiteral("USER NAME=") + UtilisateurBase(), QStringLiteral("PASSWORD=") + MotDePasseBase()};
    VaDovuzADO.Connector = &DatabaseScripts::openOrCreate;

    DbDIVAR.DatabaseName = QStringLiteral("divar.gdb");
    DbDIVAR.AliasName = QStringLiteral("DBKORVP");
    DbDIVAR.Params = VaDovuzADO.Params;

    BDE321.LocalShare = false;
    BDE321.MaxBufSize = 2048;
    BDE321.MaxFileHandles = 1256;
    BDE321.MemSize = 2048;
    BDE321.SharedMemSize = 2048;

    DefinirDataSets();
    DefinirRequetes();
}

TMdBaseFactDev::~TMdBaseFactDev() = default;

void TMdBaseFactDev::DefinirDataSets()
{
    for (const char* nom :
         {"FACT_BROU", "FACT_VAL", "FACT_REGLEE", "DEVIS", "MNT_DEVIS", "MNT_FACT_BROU", "MNT_TOT_FACT", "MNT_NBR_FACT", "MNT_BIENS_DEVIS",
          "MNT_SERV_DEVIS", "MNT_BIENS_BROU", "MNT_SERV_BROU", "MNT_BIENS_VAL", "MNT_SERV_VAL", "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE",
          "MNT_TOT_BIENS", "MNT_TOT_SERV", "MNT_FACT_VAL", "MNT_FACT_REGLEE", "MNT_GAINS", "MNT_PERTE", "MNT_TOT_GAINS", "MNT_TOT_PERTE",
          "MNT_CA", "MNT_NBR_FACT_R", "MNT_TOT_FACT_R", "MNT_TOT_BIENS_R", "MNT_TOT_SERV_R", "MNT_CHARGES_SOC", "MNT_CHARGES_IMP", "ACPT_PP",
          "ACPT_PP_BIENS", "ACPT_PP_MNT", "ACPT_PP_SERV", "RESULTAT", "GAINS_PERTES", "MNT_ACHAT", "RESULTAT_NET", "MNT_AVOIR_RBT",
          "NB_AVOIR_RBT", "NB_AVOIR_NRBT", "MNT_AVOIR_NRBT", "AVOIR_PP_BIENS", "AVOIR_PP_SERV", "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV",
          "CONT_FORM_PRO", "MARGE", "MNT_AUT_REC", "FRAIS_CHAMBRE", "FACTURES", "MNT_ENCOURS_FACT", "PANIER_MOYEN", "POURC_ENCOURS_FACT",
          "BDC", "MNT_BDC", "MNT_BIENS_BDC", "MNT_SERV_BDC", "MNT_CA_NET", "NBR_MNT_NON_AFFECTE", "MNT_RGLT_NON_AFFECTE"})
        CdsTablBord.AddField(QString::fromLatin1(nom), ftFloat);

    for (TClientDataSet* ds : {&CdsFactures, &CdsFacturesDV})
        ajouter(*ds, {{"DF_NUM", ftString, 15},       {"DF_TYPE", ftString, 2},      {"DF_REF", ftString, 64},
                      {"DF_DATE", ftDateTime},        {"CLI_RAISOC", ftString, 60},  {"CLI_CODE", ftString, 7},
                      {"DF_MONTANT", ftFloat},        {"DF_MONTANT_TVA", ftFloat},   {"DF_MONTANT_TTC", ftFloat},
                      {"DF_DEJA_REGLE", ftFloat},     {"DF_RESTE", ftFloat},         {"DF_ACOMPTE", ftFloat},
                      {"DF_DATE_ECHE", ftDateTime},   {"RC_NATURE", ftString, 100},  {"RC_REF", ftString, 50},
                      {"RC_PAIEMENT", ftString, 20},  {"RBA_NOM", ftString, 20},     {"RC_DATE", ftDateTime},
                      {"RC_MONTANT", ftFloat}});
    ajouter(CdsFactures, {{"NB_RELANCE", ftInteger}, {"DATE_RELANCE", ftDateTime}, {"DF_VALIDE", ftString, 1}});

    ajouter(CdsFacturesDVFAImp, {{"DF_TYPE", ftString, 2},   {"DF_NUM", ftString, 15}, {"CLI_RAISOC", ftString, 60}, {"DF_MONTANT", ftFloat},
                                 {"DF_DATE", ftDateTime},    {"DF_REF", ftString, 64}, {"DF_DATE_ECHE", ftDateTime}});

    ajouter(CdsFactValid, {{"DF_NUM", ftString, 15}, {"DF_REF", ftString, 64},   {"DF_DATE", ftDateTime},
                           {"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"SELECTION", ftString, 1},
                           {"FACTURER_TTC", ftString, 1}});
    CdsFactValid.AddField(QStringLiteral("DF_MONTANT"), ftFloat, 0, fkCalculated);

    ajouter(CdsRgltRecette, {{"RC_DATE", ftDateTime},     {"RC_MONTANT", ftFloat},   {"TYPE_DF", ftString, 2}, {"SELECTION", ftString, 1},
                             {"MNT_RGLT_AFF", ftFloat},   {"ID_EXERCICE", ftInteger}, {"ID", ftInteger},       {"ORDER_ID", ftInteger},
                             {"RC_PAIEMENT", ftString, 20}, {"DF_NUM", ftString, 15}, {"DF_NUM_ACPT", ftString, 15}});
    CdsRgltRecette.FieldByName(QStringLiteral("TYPE_DF")).OnGetText = [this](TField& f, QString& t, bool d) { CdsRgltRecetteTYPE_DFGetText(f, t, d); };

    ajouter(CdsAvoir, {{"CLI_CODE", ftString, 7}, {"NUM_FACT", ftString, 15}, {"NUM_AVOIR", ftString, 15}, {"MNT_AVOIR", ftFloat},
                       {"MNT_RBT", ftFloat},      {"SELECTION", ftString, 1}, {"MNT_A_REGLER", ftFloat}});
    CdsAvoir.BeforePost = [this](TDataSet& ds) { CdsAvoirBeforePost(ds); };

    // The full version text of a backup is 35 characters: the field holds it whole.
    ajouter(CdsSauvegarde, {{"ID", ftInteger},         {"DATE_SVG", ftDateTime}, {"DATE_REST", ftDateTime}, {"CHEMIN", ftString, 250},
                            {"NOM_FIC", ftString, 70}, {"VERSION_APP", ftString, 40}});

    const std::pair<TSDataSource*, TDataSet*> sources[] = {
        {&DsTablBord, &CdsTablBord},       {&DsFactures, &CdsFactures}, {&DsFacturesDV, &CdsFacturesDV},
        {&DsFacturesDVFAImp, &CdsFacturesDVFAImp}, {&DsFactValid, &CdsFactValid}, {&DsRecette, &CdsRecette},
        {&DsRgltRecette, &CdsRgltRecette}, {&DsAvoir, &CdsAvoir},       {&DsListeDevis, &CdsListeDevis},
        {&DsSauvegarde, &CdsSauvegarde}};
    for (const auto& [source, dataSet] : sources)
        source->SetDataSet(dataSet);
}

void TMdBaseFactDev::DefinirRequetes()
{
    const auto preparer = [](TQuery& qr, TUpdateSQL& upd, const QString& sql, const QString& table, const QStringList& cles,
                             const QStringList& colonnes = {}) {
        qr.DatabaseName = nomBase;
        qr.SetSQL(sql);
        qr.CachedUpdates = true;
        qr.UpdateObject = &upd;
        upd.SetTable(table, cles, colonnes);
    };
    preparer(QrFacture, UpdFacture, QStringLiteral("SELECT * FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"), QStringLiteral("FACTDEV"), clesFacture);
    QrFacture.AfterPost = [this](TDataSet& ds) { QrFactureAfterPost(ds); };
    QrFacture.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesFacture);
    };

    const QStringList cleAcompte{QStringLiteral("DF_NUM")};
    preparer(QrFactureAC, UpdFactureAC, QStringLiteral("SELECT * FROM FACTACT WHERE DF_NUM = :DF_NUM"), QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC.OnNewRecord = [this](TDataSet& ds) { QrFactureACNewRecord(ds); };
    preparer(QrFactureAC2, UpdFactureAC2, QStringLiteral("SELECT * FROM FACTACT WHERE DF_REGLEE = 'F'"), QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC2.OnNewRecord = [this](TDataSet& ds) { QrFactureAC2NewRecord(ds); };

    preparer(QrFicRestoSupp, UpdFicRestoSupp, QStringLiteral("SELECT * FROM SAUVEGARDE WHERE DATE_SVG <= :DATE_SUPP"), QStringLiteral("SAUVEGARDE"),
             clesSauvegarde,
             {QStringLiteral("ID"), QStringLiteral("DATE_SVG"), QStringLiteral("VERSION_APP"), QStringLiteral("VERSION_MOT"), QStringLiteral("DATE_REST"),
              QStringLiteral("CHEMIN"), QStringLiteral("NOM_FIC")});
    QrFicRestoSupp.AfterDelete = [this](TDataSet& ds) { QrFicRestoSuppAfterDelete(ds); };
    QrFicRestoSupp.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesSauvegarde);
    };

    preparer(QrPeriodes, UpdPeriode, QStringLiteral("SELECT * FROM PERIODES ORDER BY ANNEE"), QStringLiteral("PERIODES"), {QStringLiteral("ANNEE")});
    QrPeriodes.AfterPost = [this](TDataSet& ds) { QrPeriodesAfterPost(ds); };
    preparer(QrContFormPro, UpdContFormPro, QStringLiteral("SELECT * FROM CONT_FORM_PRO"), QStringLiteral("CONT_FORM_PRO"), {QStringLiteral("ANNEE")},
             {QStringLiteral("TX_CONT_FORM"), QStringLiteral("ANNEE"), QStringLiteral("FORCER_TAUX")});
    QrContFormPro.AfterPost = [this](TDataSet& ds) { QrContFormProAfterPost(ds); };
}

bool TMdBaseFactDev::DataModuleCreate()
{
    try {
        QString chemin;
        RechCheminBaseAlias(chemin);
        VaDovuzADO.Location = chemin;
        VaDovuzADO.Open();
        copierStructure(VaDovuzADO, QStringLiteral("FACTDEV"), CdsListeDevis);
        CdsListeDevis.AddField(QStringLiteral("DF_SELECTION"), ftString, 1);
        copierStructure(VaDovuzADO, QStringLiteral("RECETTE"), CdsRecette);
        ajouter(CdsRecette, {{"DF_RESTE", ftFloat},      {"CLI_RAISOC", ftString, 60}, {"MNT_ACPTE", ftFloat},     {"REF_FACT", ftString, 64},
                             {"MNT_TOT_FACT", ftFloat},  {"DF_RESTE_FA", ftFloat},     {"DF_ACPT_REGLE", ftFloat}, {"MNT_AVOIR", ftFloat},
                             {"DF_FACT_ASS", ftString, 15}, {"MNT_AVOIR_RBT", ftFloat}, {"MNT_PAYE_FACT", ftFloat}});
    } catch (const std::exception& e) {
        qWarning("Connexion à la base impossible : %s", e.what());
        VaDovuzADO.Close();
        MessageDlgErreur(QStringLiteral("Impossible d'accéder à\u00A0l'application, redémarrez votre ordinateur, si le problème persiste "
                                        "contactez la Ombrix à ") +
                         MailSupport());
        WErreur = true;
        return false;
    }
    return true;
}

void TMdBaseFactDev::MajBoutonsSaisie(TDataSource* Source, QObject* Bouton1, QObject* Bouton2)
{
    const TDataSetState etat = Source ? Source->State() : dsInactive;
    const bool saisie = etat == dsEdit || etat == dsInsert;
    for (QObject* bouton : {Bouton1, Bouton2})
        if (bouton)
            bouton->setProperty("enabled", saisie);
}

void TMdBaseFactDev::QrFactureAfterPost(TDataSet&)
{
    // A change that did not land must not look saved: it is reported and stays pending.
    try {
        ValiderMisesAJour(VaDovuzADO, {&QrFacture});
    } catch (const std::exception& e) {
        const QString texte = TexteErreurMiseAJour(e, QrFacture, clesFacture);
        MessageDlgErreur(texte.isEmpty() ? QStringLiteral("La mise à jour a échoué") : texte);
    }
}

void TMdBaseFactDev::QrFicRestoSuppAfterDelete(TDataSet&)
{
    try {
        ValiderMisesAJour(VaDovuzADO, {&QrFicRestoSupp});
    } catch (const std::exception& e) {
        const QString texte = TexteErreurMiseAJour(e, QrFicRestoSupp, clesSauvegarde);
        MessageDlgErreur(texte.isEmpty() ? QStringLiteral("La mise à jour a échoué") : texte);
    }
}

void TMdBaseFactDev::QrPeriodesAfterPost(TDataSet&) { ValiderMisesAJour(VaDovuzADO, {&QrPeriodes}); }

void TMdBaseFactDev::QrContFormProAfterPost(TDataSet&) { ValiderMisesAJour(VaDovuzADO, {&QrContFormPro}); }

void TMdBaseFactDev::QrFactureACNewRecord(TDataSet& ds)
{
    QrFactureAC2NewRecord(ds);
    ds.FieldByName(QStringLiteral("DF_MONTANT_TVA")).SetAsFloat(0);
    ds.FieldByName(QStringLiteral("DF_DATE_VALID")).Clear();
}

void TMdBaseFactDev::QrFactureAC2NewRecord(TDataSet& ds)
{
    for (const char* nom : {"DF_NUM", "DF_FACT_ASS", "CLI_CODE", "BANQUE", "DF_MODE_PAIEMENT", "DF_AC_AV_ASS"})
        ds.FieldByName(QString::fromLatin1(nom)).SetAsString(QString(QStringLiteral("")));
    ds.FieldByName(QStringLiteral("DF_MONTANT")).SetAsFloat(0);
    ds.FieldByName(QStringLiteral("DF_DATE_ACT")).Clear();
    ds.FieldByName(QStringLiteral("RECETTE_ID")).SetAsInteger(0);
    for (const char* nom : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE"})
        ds.FieldByName(QString::fromLatin1(nom)).SetAsString(QStringLiteral("F"));
}

void TMdBaseFactDev::CdsAvoirBeforePost(TDataSet& ds)
{
    const double restant = ds.FieldByName(QStringLiteral("MNT_AVOIR")).AsFloat() - ds.FieldByName(QStringLiteral("MNT_RBT")).AsFloat();
    if (centimes(ds.FieldByName(QStringLiteral("MNT_A_REGLER")).AsFloat()) > centimes(restant)) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas saisir un montant à\u00A0rembourser supérieur au montant restant à\u00A0rembourser"));
        Abort();
    }
}

void TMdBaseFactDev::CdsRgltRecetteTYPE_DFGetText(TField& Sender, QString& Text, bool)
{
    const QString type = Sender.AsString();
    Text = type == QStringLiteral("AC") ? QStringLiteral("Acompte") : type == QStringLiteral("FA") ? QStringLiteral("Facture") : QString();
}
