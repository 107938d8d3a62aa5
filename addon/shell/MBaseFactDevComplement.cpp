/*
 * Sets up the add-on's shared queries and stored procedures on one connection, numbers documents,
 * checks numbers typed by hand and posts sales to accounting. The constructor only describes the
 * datasets; DataModuleCreate must then open the connection before they can be used. Posting goes
 * through debutTransfert, finds the document's fiscal year, then runs a procedure through
 * executer. Queries set up with cached updates write their changes as soon as a row is posted,
 * through AppliquerCache.
 */
#include "MBaseFactDevComplement.h"

#include "CompteBase.h"
#include "DeclarationsTVA.h"
#include "OutilsRequetes.h"
#include "TransactionGuard.h"
#include "UClassesComplement.h"
#include "UComponents.h"

namespace Complement {

namespace {

using donnees::non;
using donnees::oui;

// A customer's registration: a CLI_SAP row with a service identifier.
const QString Inscrit = QStringLiteral("IIF(EXISTS(SELECT 1 FROM CLI_SAP S WHERE S.CLI_CODE = C.CLI_CODE AND "
                                       "TRIM(COALESCE(S.ID_CLIENT_URSSAF, '')) <> ''), 'T', 'F')");

} // namespace

// The numbering base receives QrRechPref and QrRechNbFact before these members are constructed, so
// its constructor may keep references to them but must not use them.
TMdBaseFactDev::TMdBaseFactDev(QObject* owner)
    : QObject(owner)
    , TNumerotationDocuments(QrRechPref, QrRechNbFact)
{
    // The members are parented to the module though it holds them by value. This causes no double
    // deletion: members are destroyed before the QObject base, and each leaves its parent as it
    // goes.
    VaDovuzADO.setParent(this);
    VaDovuzADO.DatabaseName = QString::fromLatin1(NomConnexionComplement);

    lecture(QrEntreprise, "QrEntreprise", QStringLiteral("SELECT * FROM ENTREPRISE"));
    lecture(QrServPers, "QrServPers", QStringLiteral("SELECT * FROM SERV_PERS"));
    lecture(QrRechServPers, "QrRechServPers", QStringLiteral("SELECT * FROM SERV_PERS"));
    lecture(QrSAPParam, "QrSAPParam", QStringLiteral("SELECT SAP_AUTORISER_ACCES, SAP_CALCUL_AUTO, SAP_COMPTE_KO FROM SAP_PARAM"));
    lecture(QrParamGene, "QrParamGene", QStringLiteral("SELECT APP_MDP, PWD FROM PARAM_GENE_APPLI"));
    enCache(QrParamGeneSR, UpdParamGeneSR, "QrParamGeneSR", QStringLiteral("SELECT ID, SVG_DATE_DERN_SVG, SVG_DATE_DERN_REST FROM PARAM_GENE_APPLI"),
        QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
    enCache(TblResto, UpdResto, "TblResto",
        QStringLiteral("SELECT ID, DATE_SVG, VERSION_APP, VERSION_MOT, DATE_REST, CHEMIN, NOM_FIC FROM SAUVEGARDE ORDER BY DATE_SVG DESC"),
        QStringLiteral("SAUVEGARDE"), {QStringLiteral("ID")});
    lecture(QrRechPref, "QrRechPref", QStringLiteral("SELECT * FROM PREFIXE"));
    lecture(QrPrefixe, "QrPrefixe", QStringLiteral("SELECT * FROM PREFIXE"));
    lecture(QrRechNbFact, "QrRechNbFact", QString());
    lecture(QrPaiement, "QrPaiement",
        QStringLiteral("SELECT CODE, LIBELLE, PAIEMENT, JOURS, FIN_MOIS, CHOIX, RECETTE, COMM_BANQ FROM TYPE_PAIEMENT WHERE CODE = :PAIEMENT"));
    lecture(QrRechDecla, "QrRechDecla", SqlDeclarationsDeposees);
    lecture(QrClient, "QrClient", QStringLiteral("SELECT CLI_CODE FROM CLIENT"));
    lecture(QrRechClient, "QrRechClient", QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrCliSAP, "QrCliSAP", QStringLiteral("SELECT * FROM CLI_SAP WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrCliSAPMAJ, "QrCliSAPMAJ", QStringLiteral("SELECT * FROM CLI_SAP WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrRechClientSAP, "QrRechClientSAP", QStringLiteral("SELECT * FROM CLI_SAP WHERE ID_CLIENT_URSSAF = :ID_CLIENT_URSSAF"));
    // TRIM(COALESCE(...)) makes NULL and blanks count alike as no identifier. The LEFT JOIN keeps
    // customers without an address, and a customer with several addresses comes out once for each.
    lecture(QrClientSAP, "QrClientSAP",
        QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, A.CLI_CP, A.CLI_VILLE, S.STATUT_DP, S.DATE_DP, S.STATUT_CODE_DP, %1 AS INSCRIT "
                       "FROM CLIENT C JOIN CLI_SAP S ON S.CLI_CODE = C.CLI_CODE LEFT JOIN CLI_ADR A ON A.CLI_CODE = C.CLI_CODE "
                       "WHERE TRIM(COALESCE(S.ID_CLIENT_URSSAF, '')) <> '' ORDER BY C.CLI_CODE")
            .arg(Inscrit));
    lecture(QrRechClientsEligibles2, "QrRechClientsEligibles2",
        QStringLiteral("SELECT COUNT(*) AS COMPTEUR FROM CLI_SAP WHERE TRIM(COALESCE(ID_CLIENT_URSSAF, '')) <> ''"));
    // Narrower than QrRechClientsEligibles2, which counts any row with an identifier: here the
    // status must also be 'OK' and the row active.
    lecture(QrRechClientsEligibles, "QrRechClientsEligibles",
        QStringLiteral("SELECT COUNT(*) AS COMPTEUR FROM CLI_SAP WHERE TRIM(COALESCE(ID_CLIENT_URSSAF, '')) <> '' AND STATUT_DP = 'OK' "
                       "AND ACTIF = 'T'"));
    lecture(QrRechPaysNaiss, "QrRechPaysNaiss", QStringLiteral("SELECT COG, LIB_COG, SAISIE_COMMUNE FROM SAP_PAYS_INSEE WHERE COG = :COG"));
    enCache(QrRechINSEE, UpdRechINSEE, "QrRechINSEE", QStringLiteral("SELECT * FROM SAP_RECHINSEE"), QStringLiteral("SAP_RECHINSEE"),
        {QStringLiteral("CODEINSEE"), QStringLiteral("DATECREATION")});
    lecture(TblDdePaiement, "TblDdePaiement", QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT WHERE ID = :ID ORDER BY ID, ORDER_ID"));
    TblDdePaiement.CachedUpdates = true;
    lecture(TblDdePaiementDetail, "TblDdePaiementDetail",
        QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT_DETAIL_2 WHERE ID = :ID AND ORDER_ID = :ORDER_ID"));
    TblDdePaiementDetail.CachedUpdates = true;
    lecture(QrSAPDdePaiement, "QrSAPDdePaiement", QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT WHERE TRIM(COALESCE(IDDEMANDEPAIEMENT, '')) <> ''"));
    lecture(QrLienFactCoop, "QrLienFactCoop",
        QStringLiteral("SELECT C.SIRET FROM COOP_ENTREPRISE C JOIN FACTDEV F ON F.NUM_ADHERENT = C.NUM_ADHERENT WHERE F.DF_NUM = :DF_NUM"));
    // The LEFT JOIN still returns an intervention whose INTERVENANT row is absent, with a NULL
    // INT_SIREN.
    lecture(QrRechInterventions, "QrRechInterventions",
        QStringLiteral("SELECT I.INT_CODE, N.INT_SIREN FROM INTERVENTIONS I LEFT JOIN INTERVENANT N ON N.INT_CODE = I.INT_CODE "
                       "WHERE I.DF_NUM = :DF_NUM AND I.ART_CODE = :ART_CODE AND I.DF_TYPE = :DF_TYPE AND I.DF_LIG = :DF_LIG"));
    // No SQL yet, since the table depends on the document; exerciceDocument sets it before
    // opening.
    lecture(QrExerciceDocument, "QrExerciceDocument", QString());
    // RANG fixes which row comes first when several tables hold the number: FACTDEV, then FACTACT,
    // then FOU_BDC. RefusNumeroSaisi reads only that first row.
    lecture(QrRechNumero, "QrRechNumero",
        QStringLiteral("SELECT 1 AS RANG, DF_TYPE FROM FACTDEV WHERE DF_NUM = :DF_NUM UNION ALL "
                       "SELECT 2, 'AC' FROM FACTACT WHERE DF_NUM = :DF_NUM UNION ALL "
                       "SELECT 3, 'CF' FROM FOU_BDC WHERE DF_NUM = :DF_NUM ORDER BY 1"));

    procedure(SpSuppSAPRechInsee, "SpSuppSAPRechInsee", "SUPP_SAP_RECHINSEE");
    procedure(SpMajStatutClient, "SpMajStatutClient", "SAP_MAJ_STATUT_CLIENT");
    procedure(SpMajStatutClientDesinscrit, "SpMajStatutClientDesinscrit", "SAP_MAJ_STATUT_CLIENT_DESINS");
    procedure(SpMajContactClient, "SpMajContactClient", "SAP_CONTACT_CLI");
    procedure(SpPurgeErreurTransfert, "SpPurgeErreurTransfert", "PURGE_ERREUR_TRANSFERT");
    procedure(SpTransfertVenteVal, "SpTransfertVenteVal", "TRANSFERT_COMPTA_VENTE_VAL");
    procedure(SpTransfertVenteAnnul, "SpTransfertVenteAnnul", "TRANSFERT_COMPTA_VENTE_ANNUL");
    procedure(SpTransfertVenteValAcpt, "SpTransfertVenteValAcpt", "TRANSFERT_COMPTA_VENTE_VAL_ACPT");
    procedure(SpRecTauxTVA, "SpRecTauxTVA", "REC_TAUX_TVA");

    // Runs after the datasets and procedures above have their parent and name, to bind them to
    // VaDovuzADO.
    InitDataModule(*this, VaDovuzADO);
    // Each Post on these queries is written to the database at once, in its own transaction. A
    // query added with cached updates must join this list, or its changes stay in the cache. The
    // handlers capture this, which is valid because the queries belong to the module.
    for (TQuery* enCacheLu : {&QrParamGeneSR, &TblResto, &QrRechINSEE, &TblDdePaiement, &TblDdePaiementDetail})
        enCacheLu->AfterPost = [this](TDataSet& DataSet) { AppliquerCache(DataSet); };
}

void TMdBaseFactDev::lecture(TQuery& Requete, const char* Nom, const QString& Sql)
{
    Requete.setParent(this);
    Requete.setObjectName(QString::fromLatin1(Nom));
    Requete.SetSQL(Sql);
}

// Reuses lecture for the parent, name and SQL. Cles must identify a single row of Table, as the
// write-back finds the row to change by these columns.
void TMdBaseFactDev::enCache(TQuery& Requete, TUpdateSQL& Maj, const char* Nom, const QString& Sql, const QString& Table, const QStringList& Cles)
{
    lecture(Requete, Nom, Sql);
    Maj.setParent(this);
    Requete.WriteThrough(Maj, Table, Cles);
}

void TMdBaseFactDev::procedure(TStoredProc& Procedure, const char* Nom, const char* NomProcedure)
{
    Procedure.setParent(this);
    Procedure.setObjectName(QString::fromLatin1(Nom));
    Procedure.StoredProcName = QString::fromLatin1(NomProcedure);
}

// The shared pointer is set last: if Open throws, ConnexionComplement does not point to a
// connection that failed to open.
void TMdBaseFactDev::DataModuleCreate()
{
    VaDovuzADO.Location = cheminBDD();
    VaDovuzADO.Params = {QStringLiteral("USER NAME=") + UtilisateurBase(), QStringLiteral("PASSWORD=") + MotDePasseBase()};
    VaDovuzADO.Open();
    ConnexionComplement = &VaDovuzADO;
}

// Cleared only when it still points to this module's connection, so destroying one module does not
// cut off another that has since taken its place.
TMdBaseFactDev::~TMdBaseFactDev()
{
    if (ConnexionComplement == &VaDovuzADO)
        ConnexionComplement = nullptr;
}

// Turns the base routine's output argument into a return value; numero starts empty and stays so
// if the base sets nothing. The call must be qualified, because this method hides the base one of
// the same name.
QString TMdBaseFactDev::Num_Fact(const QDate& Date_Fact, const QString& Type_DF)
{
    QString numero;
    TNumerotationDocuments::Num_Fact(Type_DF, numero, Date_Fact);
    return numero;
}

QString TMdBaseFactDev::Num_Fact_AV(const QDate& Date_Fact)
{
    QString numero;
    TNumerotationDocuments::Num_Fact_AV(numero, Date_Fact);
    return numero;
}

QString TMdBaseFactDev::Num_Fact_AA(const QDate& Date_Fact)
{
    QString numero;
    TNumerotationDocuments::Num_Fact_AA(numero, Date_Fact);
    return numero;
}

// Inputs are set by name after Prepare, so their order in Entrees does not matter, but the names
// must be those of the procedure's parameters. Outputs can be read from the same object
// afterwards, as RechTauxTVA does.
void TMdBaseFactDev::executer(TStoredProc& Procedure, std::initializer_list<std::pair<const char*, QVariant>> Entrees)
{
    Procedure.UnPrepare();
    Procedure.Prepare();
    for (const auto& [nom, valeur] : Entrees)
        Procedure.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Procedure.ExecProc();
}

// The order of the tests decides the message: blank first, then already used, then forbidden
// characters. A number such as "12/3" that exists already is therefore reported as a duplicate,
// not for its slash.
QString TMdBaseFactDev::RefusNumeroSaisi(const QString& Numero)
{
    if (Numero.trimmed().isEmpty())
        return QStringLiteral("Saisie obligatoire");
    donnees::Rouvrir(QrRechNumero, {{"DF_NUM", Numero}});
    if (!QrRechNumero.IsEmpty()) {
        static const std::pair<const char*, const char*> textes[] = {
            {"FA", "Ce numéro de facture existe déjà"},
            {"DV", "Ce numéro de devis existe déjà"},
            {"AV", "Ce numéro d'avoir existe déjà"},
            {"BC", "Ce numéro de bon de commande existe déjà"},
            {"AA", "Ce numéro d'avoir d'acompte existe déjà"},
            {"CO", "Ce numéro de contrat existe déjà"},
            {"AC", "Ce N° de la facture d'acompte existe déjà"},
            {"CF", "Ce N° de la commande fournisseur existe déjà"},
        };
        const QString genre = QrRechNumero.FieldByName(QStringLiteral("DF_TYPE")).AsString();
        for (const auto& [code, texte] : textes)
            if (genre == QLatin1String(code))
                return QString::fromUtf8(texte);
        // Reached when the document found has a DF_TYPE outside the table above; the number is
        // still refused, with a general text.
        return QStringLiteral("Ce numéro de document existe déjà");
    }
    if (Numero.contains(QLatin1Char('/')) || Numero.contains(QLatin1Char('\\')))
        return QStringLiteral("La saisie des caractères '/' ou '\\' est interdite");
    return {};
}

double TMdBaseFactDev::RechTauxTVA(const QString& DFTypeTVA)
{
    executer(SpRecTauxTVA, {{"DF_TYPE_TVA", DFTypeTVA}});
    return SpRecTauxTVA.ParamByName(QStringLiteral("WTAUX_TVA")).AsFloat();
}

// The company row is read again at every call, so a changed VAT setting counts from the next
// posting. Any value other than oui means not liable.
bool TMdBaseFactDev::assujetti()
{
    donnees::Rouvrir(QrEntreprise);
    return QrEntreprise.FieldByName(QStringLiteral("ASSUJETTI_TVA")).AsString() == donnees::oui;
}

// Liability is tested first: for a company not liable to VAT the purge does not run, and the
// caller stops on false.
bool TMdBaseFactDev::debutTransfert()
{
    if (!assujetti())
        return false;
    executer(SpPurgeErreurTransfert, {});
    return true;
}

int TMdBaseFactDev::exerciceDocument(const QString& Num_Facture, bool Acompte)
{
    // The query is closed before its SQL changes. The table name comes from one of two fixed
    // words, while the document number is passed as a parameter.
    QrExerciceDocument.Close();
    QrExerciceDocument.SetSQL(QStringLiteral("SELECT ID_EXERCICE FROM %1 WHERE DF_NUM = :DF_NUM").arg(Acompte ? "FACTACT" : "FACTDEV"));
    donnees::Rouvrir(QrExerciceDocument, {{"DF_NUM", Num_Facture}});
    return QrExerciceDocument.IsEmpty() ? 0 : QrExerciceDocument.Fields(0).AsInteger();
}

void TMdBaseFactDev::Transfert_Compta_Validation(const QString& Client, const QString& Type_Facture, const QString& Num_Facture, int Recette_ID,
    int Order_ID, bool Reglement, const QString& Valide, const QString& Annulee, const QDate& Jour)
{
    // debutTransfert is evaluated first, so for a liable company the purge runs even when the
    // flags then stop the posting. An Annulee that is neither oui nor non posts nothing.
    if (!debutTransfert() || Valide != oui || (Annulee != non && Annulee != oui))
        return;
    executer(SpPurgeErreurTransfert, {});
    const int exercice = exerciceDocument(Num_Facture, false);
    // With Valide "T", Annulee "F" posts the sale along with its receipt identifiers and
    // settlement flag; Annulee "T" reverses it, sending Jour in their place.
    if (Annulee == non)
        executer(SpTransfertVenteVal,
            {{"EXERCICE", exercice}, {"CLIENT", Client}, {"DF_NUM", Num_Facture}, {"TYPE_DF", Type_Facture}, {"RECETTE_ID", Recette_ID},
                {"RECETTE_ORDER_ID", Order_ID}, {"REGLEMENT", Reglement ? oui : non}});
    else
        executer(
            SpTransfertVenteAnnul, {{"EXERCICE", exercice}, {"CLIENT", Client}, {"DF_NUM", Num_Facture}, {"TYPE_DF", Type_Facture}, {"JOUR", Jour}});
}

// The last argument, the cancelled flag, is unnamed because it plays no part here: Valide alone
// decides.
void TMdBaseFactDev::Transfert_Compta_Validation_AC(const QString& Client, const QString& Type_Facture, const QString& Num_Facture, int Recette_ID,
    int Order_ID, bool Reglement, const QString& Valide, const QString&)
{
    if (!debutTransfert() || Valide != oui)
        return;
    // A deposit lives in FACTACT; a credit note on a deposit in FACTDEV.
    const int exercice = exerciceDocument(Num_Facture, Type_Facture == QLatin1String("AC"));
    executer(SpTransfertVenteValAcpt,
        {{"EXERCICE", exercice}, {"CLIENT", Client}, {"DF_NUM", Num_Facture}, {"TYPE_DF", Type_Facture}, {"RECETTE_ID", Recette_ID},
            {"RECETTE_ORDER_ID", Order_ID}, {"REGLEMENT", Reglement ? oui : non}});
}

void TMdBaseFactDev::AppliquerCache(TDataSet& DataSet)
{
    // The guard covers both steps: if ApplyUpdates throws, Commit is not reached, the guard rolls
    // back, and the exception goes on to whoever posted the row.
    TTransactionGuard transaction(VaDovuzADO);
    static_cast<void>(transaction.ApplyUpdates({&DataSet}));
    transaction.Commit();
}

} // namespace Complement
