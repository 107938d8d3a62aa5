#include "MParamComp.h"

#include "DbError.h"
#include "MParametrage.h"
#include "RequetesParametres.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <initializer_list>

namespace {

// Columns of PARAM_GENE_APPLI that the accounting settings never write.
const QStringList NonEcrites{QStringLiteral("PARAM_IK"), QStringLiteral("METHODE_PARAM_IK"), QStringLiteral("MONTANT_IK_KM"), QStringLiteral("IK_AR"),
    QStringLiteral("IK_INTER"), QStringLiteral("DATE_FACTURE"), QStringLiteral("PER_TVA_CPTR"), QStringLiteral("PER_TVA_SIG"),
    QStringLiteral("PER_TVA_BILAN"), QStringLiteral("PER_TVA_BALG"), QStringLiteral("PER_TVA_BALA"), QStringLiteral("PER_TVA_GL"),
    QStringLiteral("CALCUL_AUTO_COMPTA")};

struct ColonneEvenement {
    const char* nom;
    TFieldType type;
    int taille;
};

// The columns of the event list, in order.
const ColonneEvenement ColonnesEvenements[] = {
    {"ID_EXERCICE", ftInteger, 0},
    {"DF_DATE", ftDateTime, 0},
    {"CLI_CODE", ftString, 7},
    {"DF_TYPE", ftString, 2},
    {"DF_NUM", ftString, 15},
    {"DF_VALIDE", ftString, 1},
    {"DF_ANNULEE", ftString, 1},
    {"ID", ftInteger, 0},
    {"ORDER_ID", ftInteger, 0},
    {"REGLEMENT", ftBoolean, 0},
    {"TYPE_ENREG", ftInteger, 0},
    {"DATE_DEBUT", ftDateTime, 0},
    {"DATE_FIN", ftDateTime, 0},
    {"NATURE", ftString, 100},
    {"WMNT_CASE_32", ftFloat, 0},
    {"WMNT_CASE_32A", ftFloat, 0},
    {"WMNT_CASE_25", ftFloat, 0},
    {"WMNT_CASE_25A", ftFloat, 0},
    {"WMNT_CASE_26A", ftFloat, 0},
    {"WMNT_CASE_27A", ftFloat, 0},
    {"WMNT_BASE_HT_COLL", ftFloat, 0},
    {"WMNT_BASE_HT_DEDU", ftFloat, 0},
    {"DATE_PAIEMENT", ftDateTime, 0},
    {"MONTANT", ftFloat, 0},
    {"MOD_PAIEMENT", ftString, 10},
    {"RBA_CODE", ftString, 20},
    {"PAIEMENT", ftString, 1},
    {"DF_DATE_2", ftDateTime, 0},
    {"WMNT_CASE_AC1", ftFloat, 0},
    {"WMNT_CASE_AC2", ftFloat, 0},
    {"WMNT_CASE_19_NA", ftFloat, 0},
    {"WMNT_CASE_19", ftFloat, 0},
    {"WMNT_CASE_26", ftFloat, 0},
    {"WMNT_CASE_14", ftFloat, 0},
    {"WMNT_CASE_14T", ftFloat, 0},
    {"WMNT_CASE_49", ftFloat, 0},
    {"WMNT_CASE_56", ftFloat, 0},
    {"WMNT_DM_D", ftFloat, 0},
    {"ID_TVA", ftInteger, 0},
    {"WMNT_CASE_26_NA", ftFloat, 0},
    {"TYPE_PAIEMENT", ftString, 10},
    {"WORDER_ID", ftInteger, 0},
    {"WMNT_CASE_21", ftFloat, 0},
    {"WMNT_CASE_22", ftFloat, 0},
    {"WMNT_CASE_15", ftFloat, 0},
    {"WMNT_CASE_20", ftFloat, 0},
    {"WMNT_CASE_17", ftFloat, 0},
    {"WMNT_CASE_18", ftFloat, 0},
    {"WMNT_CASE_AD", ftFloat, 0},
    {"WMNT_CASE_24", ftFloat, 0},
    {"WMNT_CASE_AE", ftFloat, 0},
    {"CASE_09T", ftFloat, 0},
    {"CASE_09", ftFloat, 0},
    {"CASE_08T", ftFloat, 0},
    {"CASE_08", ftFloat, 0},
    {"CASE_9B", ftFloat, 0},
    {"CASE_9BT", ftFloat, 0},
    {"CASE_20", ftFloat, 0},
    {"CASE_20B", ftFloat, 0},
    {"CASE_19", ftFloat, 0},
    {"CASE_19B", ftFloat, 0},
    {"CASE_10", ftFloat, 0},
    {"CASE_10T", ftFloat, 0},
    {"CASE_11", ftFloat, 0},
    {"CASE_11T", ftFloat, 0},
};

bool ProcedureExiste(const QString& Nom)
{
    TSQuery q;
    q.SetSQL(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOM"));
    q.ParamByName(QStringLiteral("NOM")).SetAsString(Nom);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

TMdParamComp::TMdParamComp(QObject* owner)
    : QObject(owner)
{
    DefinirParametrage();
    DefinirCalcul();
    DefinirEvenements();
}

TMdParamComp::~TMdParamComp()
{
    if (MdParamComp == this)
        MdParamComp = nullptr;
}

void TMdParamComp::DefinirParametrage()
{
    EnCache(QrParamGene, QStringLiteral("Select * From PARAM_GENE_APPLI"), QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
    // The columns written are known once the table has been read.
    QrParamGene.AfterOpen = [this](TDataSet& g) {
        QStringList colonnes;
        for (int i = 0; i < g.FieldCount(); ++i)
            if (g.Fields(i).FieldKind() == fkData && !NonEcrites.contains(g.Fields(i).FieldName()))
                colonnes << g.Fields(i).FieldName();
        QrParamGene.UpdateObject->SetTable(QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")}, colonnes);
    };
    QrParamGene.AfterPost = [this](TDataSet& ds) { QrParamGeneAfterPost(ds); };
    DsParamGene.SetDataSet(&QrParamGene);
    QrPeriodeTVA.SetSQL(QStringLiteral("Select DIF_LIB From PARAMS Where ZON_CODE = 'PERIODE_TVA'"));
    DsPeriodeTVA.SetDataSet(&QrPeriodeTVA);
    QrArticles.SetSQL(
        QStringLiteral("Select * From ARTICLES Where TYPE_ART = 'Biens' And (TYPE_BIENS Is Null Or TYPE_BIENS Not In (0, 1)) Order By ART_CODE"));
    QrRechArticles.SetSQL(QStringLiteral("Select * From ARTICLES Where TYPE_BIENS = -1 Order By ART_CODE"));
    QrLigneDF.SetSQL(QStringLiteral("Select * From LIGNE_DF Where (CODE_COMPTA Is Null Or CODE_COMPTA = '') And TYPE_ART <> 'Services'"));

    CdsArticles.AddField(QStringLiteral("ART_CODE"), ftString, 15);
    CdsArticles.AddField(QStringLiteral("ART_LIBCOURT"), ftString, 100);
    CdsArticles.AddField(QStringLiteral("SELECTION"), ftString, 1);
    DsArticles.SetDataSet(&CdsArticles);
    CdsFactures.AddField(QStringLiteral("DF_NUM"), ftString, 15);
    CdsFactures.AddField(QStringLiteral("ART_DESIGNATION"), ftString, 255);
    TField& type = CdsFactures.AddField(QStringLiteral("DF_TYPE"), ftString, 2);
    CdsFactures.AddField(QStringLiteral("DF_LIG"), ftInteger);
    CdsFactures.AddField(QStringLiteral("SELECTION"), ftString, 1);
    DsFactures.SetDataSet(&CdsFactures);
    static const std::pair<const char*, const char*> genres[] = {{"FA", "Facture"}, {"AV", "Avoir"}, {"AC", "Acompte"}, {"DV", "Rarod"}};
    type.OnGetText = [](TField& f, QString& texte, bool) {
        texte.clear();
        for (const auto& [code, mot] : genres)
            if (f.AsString() == QLatin1String(code))
                texte = QString::fromUtf8(mot);
    };
    type.OnSetText = [](TField& f, const QString& texte) {
        for (const auto& [code, mot] : genres)
            if (texte == QString::fromUtf8(mot))
                f.SetAsString(QLatin1String(code));
    };

    const std::pair<TSStoredProc*, const char*> procedures[] = {
        {&SpMajArticles, "MAJ_ARTICLES"},
        {&SpMajArticles2, "MAJ_ARTICLES_2"},
        {&SpMajFactures2, "MAJ_LIGNE_DF"},
        {&SPPurgeErreurTransfert, "PURGE_ERREUR_TRANSFERT"},
        {&SpMntTransfert, "TRANSFERT_COMPTA_VENTE_VAL"},
        {&SpMntTransfertAC, "TRANSFERT_COMPTA_VENTE_VAL_ACPT"},
    };
    for (const auto& [procedure, nom] : procedures) {
        procedure->DatabaseName = NomBasePrincipale;
        procedure->StoredProcName = QLatin1String(nom);
    }
    // Whether the deposit of a credit note on a deposit is still unsettled: the deposit's own flag.
    QrRechACAA.SetSQL(QStringLiteral("Select F.DF_NUM, F.DF_FA_AV_ASS From FACTDEV F Join FACTACT A On A.DF_NUM = F.DF_FA_AV_ASS "
                                     "Where F.DF_NUM = :DF_NUM And F.DF_TYPE = 'AA' And A.DF_REGLEE = 'F'"));
}

void TMdParamComp::DefinirCalcul()
{
    const std::pair<TSStoredProc*, const char*> procedures[] = {
        {&SpMajCompta, "MAJ_COMPTA"},
        {&SpMajArticlesRD, "MAJ_ARTICLES_RD"},
        {&SpMajErreurExercice, "MAJ_ERREUR_EXERCICE"},
        {&SpDeleteFacture, "DELETE_FACTURE"},
        {&SpTransfertAchatSimple, "TRANSFERT_COMPTA_ACHAT_SIMPLE"},
        {&SpTransfertVirement, "TRANSFERT_COMPTA_VIREMENT"},
        {&SpTransfertEcritures, "TRANSFERT_COMPTA_ECRITURES"},
        {&SpTransfertComptaTVA, "TRANSFERT_COMPTA_TVA"},
        {&SpTransfertComptaTVACA12, "TRANSFERT_COMPTA_TVA_CA12"},
        {&SpEnregPaiementTVA, "TRANSFERT_COMPTA_PAIEMENT_TVA"},
        {&SpEnregPaiementTVA_ACPT, "TRANSFERT_COMPTA_PMT_TVA_ACPT"},
        {&SpMajDeclaTVARglt, "MAJ_DECLA_TVA_RGLT"},
        {&SpMajDeclaTVARglt_Acpte, "MAJ_DECLA_TVA_RGLT_ACOMPTE"},
        {&SpValidation, "TRANSFERT_COMPTA_VALIDATION"},
        {&SpCloture, "CLOTURE_EXERCICE"},
    };
    for (const auto& [procedure, nom] : procedures) {
        procedure->DatabaseName = NomBasePrincipale;
        procedure->StoredProcName = QLatin1String(nom);
    }
    const QString rechTC = QStringLiteral("Select * From TRANSFERT_COMPTA Where DATE_PIECE = :DATE_PIECE And JOURNAL = :JOURNAL "
                                          "And DATE_ECHEANCE = :DATE_ECHEANCE And DF_NUM = :DF_NUM");
    const std::pair<TSQuery*, QString> requetes[] = {
        {&TblFactures, QStringLiteral("Select * From FACTDEV Where DF_TYPE In ('FA', 'AV') And DF_VALIDE = 'T' Order By DF_TYPE Desc, DF_DATE")},
        {&TblRecette,
            QStringLiteral("Select * From RECETTE Where DF_NUM = :DF_NUM And TYPE_DF = :DF_TYPE And TRANSFERT_COMPTA = 'F' "
                           "And ID_EXERCICE = :ID_EXERCICE Order By ID_EXERCICE, ID, ORDER_ID")},
        {&TblFactAC,
            QStringLiteral("Select A.*, (Select F.ID_EXERCICE From FACTDEV F Where F.DF_NUM = A.DF_FACT_ASS) As ID_EXERCICE_FACT "
                           "From FACTACT A Where A.DF_FACT_ASS = :DF_NUM And A.CREATION = 'A'")},
        {&TblFacturesAV, QStringLiteral("Select * From FACTDEV Where DF_TYPE = 'AA' And DF_FA_AV_ASS = :DF_FA_AV_ASS")},
        {&TblFactACTempo,
            QStringLiteral("Select A.* From FACTACT A Where A.CREATION = 'M' And (A.DF_FACT_ASS = 'NUM_TEMPO' Or Exists (Select 1 "
                           "From FACTDEV F Where F.DF_NUM = A.DF_FACT_ASS And (F.DF_VALIDE = 'F' Or A.DF_DATE_ACT <= F.DF_DATE)))")},
        {&QrRechAcompteM,
            QStringLiteral("Select DF_NUM, DF_FACT_ASS, CREATION, DF_VALIDE, DF_REGLEE, RECETTE_ID From FACTACT "
                           "Where DF_FACT_ASS = :DF_FACT_ASS And CREATION = 'M'")},
        {&QrFactureAA, QStringLiteral("Select * From FACTDEV Where DF_TYPE = 'AA'")},
        {&QrFactureAC, QStringLiteral("Select * From FACTACT Where DF_NUM = :DF_NUM")},
        {&TblAchat, QStringLiteral("Select * From ACHAT Where ID_EXERCICE = :ID_EXERCICE Order By AC_DATE")},
        {&TblVirement, QStringLiteral("Select * From VIREMENT Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' Order By DATE_VIR")},
        {&TblEcritures, QStringLiteral("Select * From ECRITURE_JOURNAL Where ID_EXERCICE = :ID_EXERCICE Order By DATE_PIECE")},
        {&TblDeclaTVACA3, QStringLiteral("Select * From DECLARATION_TVA_CA3 C Join DECLA_TVA D On D.ID = C.ID Order By C.ID")},
        {&TblDeclaTVACA12, QStringLiteral("Select * From DECLARATION_TVA_CA12 C Join DECLA_TVA D On D.ID = C.ID Order By C.ID")},
        {&TblDeclaTVAACPT, QStringLiteral("Select * From DECLA_TVA_RGLT_ACOMPTE R Join DECLA_TVA_ACOMPTE A On A.ID = R.ID Order By R.ID")},
        {&TblListeDeclaTVARglt, QStringLiteral("Select * From DECLA_TVA_RGLT Where ID = :ID Order By ID Desc")},
        {&QrRechTVACA12ACPT,
            QStringLiteral("Select * From DECLA_TVA_RGLT_ACOMPTE Where ID_EX_RECETTE = :ID_EX_EXERCICE And ORDER_ID_ACHAT = :ORDER_ID_ACHAT")},
        {&TblRechCA3TC, rechTC},
        {&TblRechCA12TC, rechTC},
        {&TblRechCA12_ATC, rechTC},
        {&QrRechExercice, QStringLiteral("Select ID From EXERCICES Where ID = :ID And :DATE_DECLA Between DT_DEB_EX And DT_FIN_EX")},
        {&QrExercice, QStringLiteral("Select * From EXERCICES Order By ID")},
        {&TblExercice, QStringLiteral("Select * From EXERCICES Where ID = :ID And EX_CLOTURE = 'T'")},
        {&QrRechRP, QStringLiteral("Select * From TRANSFERT_COMPTA Where JOURNAL = 'RP' And DF_NUM = 'CLOTURE' And DATE_PIECE = :DATE_PIECE")},
    };
    for (const auto& [requete, sql] : requetes)
        requete->SetSQL(sql);
    QrFactureAA.CachedUpdates = true;
    auto* maj = new TSUpdateSQL(&QrFactureAA);
    maj->SetTable(QStringLiteral("FACTDEV"), {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    QrFactureAA.UpdateObject = maj;
    QrFactureAA.AfterPost = [this](TDataSet& ds) { QrFactureAAAfterPost(ds); };
}

void TMdParamComp::DefinirEvenements()
{
    for (const ColonneEvenement& c : ColonnesEvenements)
        CdsParamComp.AddField(QLatin1String(c.nom), c.type, c.taille);
    CdsParamComp.OnNewRecord = [this](TDataSet& ds) { CdsParamCompNewRecord(ds); };
}

void TMdParamComp::CdsParamCompNewRecord(TDataSet& e)
{
    const auto ecrire = [&e](const char* c, const QVariant& v) { e.FieldByName(QLatin1String(c)).SetValue(v); };
    for (const char* c : {"ID_EXERCICE", "ID", "ORDER_ID", "TYPE_ENREG"})
        ecrire(c, 0);
    for (const char* c : {"CLI_CODE", "DF_TYPE", "DF_NUM", "NATURE", "MOD_PAIEMENT", "RBA_CODE"})
        ecrire(c, QString(QStringLiteral("")));
    for (const char* c : {"DF_VALIDE", "DF_ANNULEE", "PAIEMENT"})
        ecrire(c, QStringLiteral("F"));
    ecrire("REGLEMENT", false);
    for (const char* c : {"WMNT_CASE_32", "WMNT_CASE_32A", "WMNT_CASE_25", "WMNT_CASE_25A", "WMNT_CASE_26A", "WMNT_CASE_27A", "WMNT_BASE_HT_COLL",
             "WMNT_BASE_HT_DEDU", "MONTANT"})
        ecrire(c, 0.0);
}

void TMdParamComp::Executer(TStoredProc& Procedure, std::initializer_list<std::pair<const char*, QVariant>> Entrees)
{
    Procedure.UnPrepare();
    Procedure.Prepare();
    for (const auto& [nom, valeur] : Entrees)
        Procedure.ParamByName(QLatin1String(nom)).SetValue(valeur);
    Procedure.ExecProc();
}

void TMdParamComp::Purger()
{
    Executer(SPPurgeErreurTransfert);
}

void TMdParamComp::Poster(TSStoredProc& Procedure, int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
    int RecetteOrdre, bool Reglement)
{
    if (!ProcedureExiste(Procedure.StoredProcName))
        return;
    Executer(Procedure,
        {{"EXERCICE", Exercice}, {"CLIENT", Client}, {"DF_NUM", NumDF}, {"TYPE_DF", TypeDF}, {"RECETTE_ID", RecetteId},
            {"RECETTE_ORDER_ID", RecetteOrdre}, {"REGLEMENT", Reglement ? QStringLiteral("T") : QStringLiteral("F")}});
}

void TMdParamComp::Transfert_Compta_Validation(int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
    int RecetteOrdre, bool Reglement, const QString& Valide, const QString& Annulee)
{
    if (Entreprise == nullptr || !Entreprise->WAssujettiTVA())
        return;
    Purger();
    if (Valide != QLatin1String("T"))
        return;
    if (Annulee == QLatin1String("F"))
        Purger();
    else if (Annulee != QLatin1String("T"))
        return;
    Poster(SpMntTransfert, Exercice, Client, TypeDF, NumDF, RecetteId, RecetteOrdre, Reglement);
}

void TMdParamComp::Transfert_Compta_Validation_AC(int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
    int RecetteOrdre, bool Reglement, const QString& Valide, const QString& Annulee)
{
    if (Entreprise == nullptr || !Entreprise->WAssujettiTVA())
        return;
    Purger();
    bool valide = Valide == QLatin1String("T");
    if (TypeDF == QLatin1String("AA")) {
        QrRechACAA.Close();
        QrRechACAA.ParamByName(QStringLiteral("DF_NUM")).SetAsString(NumDF);
        QrRechACAA.Open();
        if (!QrRechACAA.IsEmpty())
            valide = false;
    }
    if (!valide || Annulee != QLatin1String("F"))
        return;
    Purger();
    Poster(SpMntTransfertAC, Exercice, Client, TypeDF, NumDF, RecetteId, RecetteOrdre, Reglement);
}

void TMdParamComp::QrParamGeneAfterPost(TDataSet&)
{
    if (!ValiderMisesAJour(*BasePrincipale(), {&QrParamGene}) || ParamGeneraux == nullptr)
        return;
    ParamGeneraux->SetGestionTVA(QrParamGene.FieldByName(QStringLiteral("GESTION_TVA")).AsString());
    ParamGeneraux->SetRegimeTVA(QrParamGene.FieldByName(QStringLiteral("REGIME_TVA")).AsString());
    ParamGeneraux->SetPeriodeTVA(QrParamGene.FieldByName(QStringLiteral("PERIODE_TVA")).AsString());
}

void TMdParamComp::QrFactureAAAfterPost(TDataSet&)
{
    TTransactionGuard transaction(*BasePrincipale());
    // A record its handler skipped was reported there: nothing is written and the posting stops.
    if (!transaction.ApplyUpdates({&QrFactureAA}))
        Abort();
    transaction.Commit();
}
