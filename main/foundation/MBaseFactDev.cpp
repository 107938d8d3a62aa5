#include "MBaseFactDev.h"

#include "AppSettings.h"
#include "DatabaseScripts.h"
#include "Globales.h"
#include "Messages.h"
#include "UClasses.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>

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

qint64 centimes(double montant)
{
    return std::llround(montant * 100.0);
}

const QStringList clesFacture{QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")};
const QStringList clesSauvegarde{QStringLiteral("ID")};

QString cheminParDefaut()
{
    return QFileInfo(DossierDonnees() + QStringLiteral("RAVOZEZU.GDB")).absoluteFilePath();
}

// Written in the data folder once its database exists: from then on a missing file is a fault to
// report, never a reason to start again from an empty database.
QString marqueBaseInstallee()
{
    return DossierDonnees() + QStringLiteral("RAVOZEZU.GDB.installee");
}

void marquerBaseInstallee()
{
    QFile marque(marqueBaseInstallee());
    if (marque.exists())
        return;
    if (!marque.open(QIODevice::WriteOnly) || marque.write("RAVOZEZU.GDB\n") < 0 || !marque.flush())
        qWarning("Marque de la base impossible à écrire : %s", qUtf8Printable(marque.errorString()));
}

// The database is created only on the first start in this data folder, at its default place;
// anywhere else a missing file fails the connection.
std::unique_ptr<fb::Attachment> connecterBase(const fb::ConnectParams& params)
{
    const bool parDefaut = !fb::isServerLocation(params.location) && QFileInfo(params.location).absoluteFilePath() == cheminParDefaut();
    if (!fb::isServerLocation(params.location) && !QFileInfo::exists(params.location)) {
        if (!parDefaut || QFileInfo::exists(marqueBaseInstallee()))
            throw fb::Error(QStringLiteral("Base de données introuvable : %1").arg(params.location));
        TAttente attente(QStringLiteral("Création de la base de données, veuillez patienter..."));
        DatabaseScripts::create(params, [&attente](int etape, int total) { attente.Avancer(etape, total); });
    }
    auto base = DatabaseScripts::open(params);
    if (parDefaut)
        marquerBaseInstallee();
    return base;
}

} // namespace

TMdBaseFactDev::TMdBaseFactDev(QObject* owner)
    : QObject(owner)
    , TNumerotationDocuments(QrRechPref, QrRechNbFact, QrRechNbClient, QrRechNbIntervenant)
    , TTotauxDocument({.CdsLigFact = CdsLigFact,
          .TblFactOpt = TblFactOpt,
          .QrTVA = QrTVA,
          .SpRecTauxTVA = SpRecTauxTVA,
          .SpMontantHT = SpMontantHT,
          .SpMontant_Fact = SpMontant_Fact,
          .SpMontantHT_BDC = SpMontantHT_BDC,
          .SpMontantHTHorsRem = SpMontantHTHorsRem,
          .SpCalculRemiseLigne = SpCalculRemiseLigne,
          .SpMontantTVA = SpMontantTVA})
{
    VaDovuzADO.DatabaseName = nomBase;
    VaDovuzADO.AliasName = QStringLiteral("VADOVUZADO");
    VaDovuzADO.LoginPrompt = false;
    VaDovuzADO.DatabasePrincipal = true;
    VaDovuzADO.Params = {QStringLiteral("USER NAME=") + UtilisateurBase(), QStringLiteral("PASSWORD=") + MotDePasseBase()};
    VaDovuzADO.Connector = &connecterBase;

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
    DefinirProcedures();
    DefinirSources();
}

TMdBaseFactDev::~TMdBaseFactDev() = default;

void TMdBaseFactDev::DefinirDataSets()
{
    DefinirCdsLigFact();
    DsLigFact.SetDataSet(&CdsLigFact);
    for (const char* nom : {"FACT_BROU", "FACT_VAL", "FACT_REGLEE", "DEVIS", "MNT_DEVIS", "MNT_FACT_BROU", "MNT_TOT_FACT", "MNT_NBR_FACT",
             "MNT_BIENS_DEVIS", "MNT_SERV_DEVIS", "MNT_BIENS_BROU", "MNT_SERV_BROU", "MNT_BIENS_VAL", "MNT_SERV_VAL", "MNT_BIENS_REGLEE",
             "MNT_SERV_REGLEE", "MNT_TOT_BIENS", "MNT_TOT_SERV", "MNT_FACT_VAL", "MNT_FACT_REGLEE", "MNT_GAINS", "MNT_PERTE", "MNT_TOT_GAINS",
             "MNT_TOT_PERTE", "MNT_CA", "MNT_NBR_FACT_R", "MNT_TOT_FACT_R", "MNT_TOT_BIENS_R", "MNT_TOT_SERV_R", "MNT_CHARGES_SOC", "MNT_CHARGES_IMP",
             "ACPT_PP", "ACPT_PP_BIENS", "ACPT_PP_MNT", "ACPT_PP_SERV", "RESULTAT", "GAINS_PERTES", "MNT_ACHAT", "RESULTAT_NET", "MNT_AVOIR_RBT",
             "NB_AVOIR_RBT", "NB_AVOIR_NRBT", "MNT_AVOIR_NRBT", "AVOIR_PP_BIENS", "AVOIR_PP_SERV", "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV",
             "CONT_FORM_PRO", "MARGE", "MNT_AUT_REC", "FRAIS_CHAMBRE", "FACTURES", "MNT_ENCOURS_FACT", "PANIER_MOYEN", "POURC_ENCOURS_FACT", "BDC",
             "MNT_BDC", "MNT_BIENS_BDC", "MNT_SERV_BDC", "MNT_CA_NET", "NBR_MNT_NON_AFFECTE", "MNT_RGLT_NON_AFFECTE"})
        CdsTablBord.AddField(QString::fromLatin1(nom), ftFloat);

    for (TClientDataSet* ds : {&CdsFactures, &CdsFacturesDV})
        ajouter(*ds,
            {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDateTime}, {"CLI_RAISOC", ftString, 60},
                {"CLI_CODE", ftString, 7}, {"DF_MONTANT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT_TTC", ftFloat},
                {"DF_DEJA_REGLE", ftFloat}, {"DF_RESTE", ftFloat}, {"DF_ACOMPTE", ftFloat}, {"DF_DATE_ECHE", ftDateTime},
                {"RC_NATURE", ftString, 100}, {"RC_REF", ftString, 50}, {"RC_PAIEMENT", ftString, 20}, {"RBA_NOM", ftString, 20},
                {"RC_DATE", ftDateTime}, {"RC_MONTANT", ftFloat}});
    ajouter(CdsFactures, {{"NB_RELANCE", ftInteger}, {"DATE_RELANCE", ftDateTime}, {"DF_VALIDE", ftString, 1}});

    ajouter(CdsFacturesDVFAImp,
        {{"DF_TYPE", ftString, 2}, {"DF_NUM", ftString, 15}, {"CLI_RAISOC", ftString, 60}, {"DF_MONTANT", ftFloat}, {"DF_DATE", ftDateTime},
            {"DF_REF", ftString, 64}, {"DF_DATE_ECHE", ftDateTime}});

    ajouter(CdsFactValid,
        {{"DF_NUM", ftString, 15}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDateTime}, {"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60},
            {"SELECTION", ftString, 1}, {"FACTURER_TTC", ftString, 1}});
    CdsFactValid.AddField(QStringLiteral("DF_MONTANT"), ftFloat, 0, fkCalculated);
    CdsFactValid.OnCalcFields = [this](TDataSet& ds) { CdsFactValidCalcFields(ds); };

    ajouter(CdsRgltRecette,
        {{"RC_DATE", ftDateTime}, {"RC_MONTANT", ftFloat}, {"TYPE_DF", ftString, 2}, {"SELECTION", ftString, 1}, {"MNT_RGLT_AFF", ftFloat},
            {"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"ORDER_ID", ftInteger}, {"RC_PAIEMENT", ftString, 20}, {"DF_NUM", ftString, 15},
            {"DF_NUM_ACPT", ftString, 15}});
    CdsRgltRecette.FieldByName(QStringLiteral("TYPE_DF")).OnGetText
        = [this](TField& f, QString& t, bool d) { CdsRgltRecetteTYPE_DFGetText(f, t, d); };

    ajouter(CdsAvoir,
        {{"CLI_CODE", ftString, 7}, {"NUM_FACT", ftString, 15}, {"NUM_AVOIR", ftString, 15}, {"MNT_AVOIR", ftFloat}, {"MNT_RBT", ftFloat},
            {"SELECTION", ftString, 1}, {"MNT_A_REGLER", ftFloat}});
    CdsAvoir.BeforePost = [this](TDataSet& ds) { CdsAvoirBeforePost(ds); };

    ajouter(CdsClientAttestation,
        {{"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"CLI_NOM", ftString, 30}, {"CLI_PRENOM", ftString, 30}, {"CLI_ADR1", ftString, 54},
            {"CLI_ADR2", ftString, 54}, {"CLI_LIEU_DIT", ftString, 54}, {"CLI_BP", ftString, 20}, {"CLI_CP", ftString, 10},
            {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 30}, {"CLI_CIVILITE", ftSmallint}, {"MNT_CESU", ftFloat}, {"MNT_CESU_P", ftFloat},
            {"TEXTE", ftMemo}, {"DATE_PRESTA", ftDate}, {"INTER", ftString, 54}, {"INT_DUREE", ftFloat}, {"UNIT_J_H", ftSmallint},
            {"DF_MNT_LIG", ftFloat}, {"TX_HORAIRE", ftFloat}, {"ART_LIBCOURT", ftString, 100}, {"RUPTURE", ftString, 100},
            {"DATE_PRESTA_DEBUT", ftDate}, {"MNT_AICI", ftFloat}});

    ajouter(CdsImpSelNote,
        {{"CLI_CODE", ftString, 7}, {"RAISOC", ftString, 54}, {"CLI_CIVILITE", ftString, 3}, {"CLI_COMMENTAIRE", ftMemo},
            {"CLI_NOTE_RAPPEL", ftString, 1}, {"CLI_NOTE_DATE_ECHEANCE", ftDate}, {"CLI_NOTE_DATE_CREAT", ftDateTime},
            {"CLI_NOTE_DATE_MOD", ftDateTime}, {"CLI_ADR1", ftString, 54}, {"CLI_ADR2", ftString, 54}, {"CLI_LIEU_DIT", ftString, 54},
            {"CLI_BP", ftString, 54}, {"CLI_CP", ftString, 20}, {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 54}});

    // The full version text of a backup is 35 characters: the field holds it whole.
    ajouter(CdsSauvegarde,
        {{"ID", ftInteger}, {"DATE_SVG", ftDateTime}, {"DATE_REST", ftDateTime}, {"CHEMIN", ftString, 250}, {"NOM_FIC", ftString, 70},
            {"VERSION_APP", ftString, 40}});

    const std::pair<TSDataSource*, TDataSet*> sources[] = {{&DsTablBord, &CdsTablBord}, {&DsFactures, &CdsFactures}, {&DsFacturesDV, &CdsFacturesDV},
        {&DsFacturesDVFAImp, &CdsFacturesDVFAImp}, {&DsFactValid, &CdsFactValid}, {&DsRecette, &CdsRecette}, {&DsRgltRecette, &CdsRgltRecette},
        {&DsAvoir, &CdsAvoir}, {&DsListeDevis, &CdsListeDevis}, {&DsSauvegarde, &CdsSauvegarde}};
    for (const auto& [source, dataSet] : sources)
        source->SetDataSet(dataSet);
}

namespace {

void lecture(TQuery& qr, const QString& sql)
{
    qr.DatabaseName = nomBase;
    qr.SetSQL(sql);
}

void enCache(TQuery& qr, const QString& sql)
{
    lecture(qr, sql);
    qr.CachedUpdates = true;
}

void modifiable(TQuery& qr, TUpdateSQL& upd, const QString& sql, const QString& table, const QStringList& cles, const QStringList& colonnes = {})
{
    lecture(qr, sql);
    qr.WriteThrough(upd, table, cles, colonnes);
}

QStringList noms(std::initializer_list<const char*> liste)
{
    QStringList resultat;
    for (const char* nom : liste)
        resultat << QString::fromLatin1(nom);
    return resultat;
}

// The columns a receipt line is written with; the variants of the catalogue leave some out.
const QStringList colonnesRecette = noms({"ID_EXERCICE", "ID", "ORDER_ID", "TYPE_DF", "RC_CLI_CODE", "RC_MONTANT", "RC_PAIEMENT", "RC_DETAIL",
    "RC_POINTE", "RC_DATE", "RBA_NOM", "RC_NUM_PIECE", "RC_TYP_REC", "DF_NUM", "RC_REF", "RC_NATURE", "RC_MONTANT_TVA", "TRANSFERT_COMPTA",
    "RC_MONTANT_ECART", "RC_MONTANT_HT", "ENTITE_RAISOC", "DF_DEBOURS"});
const QStringList clesRecette = noms({"ID_EXERCICE", "ID", "ORDER_ID"});

QStringList sauf(QStringList colonnes, std::initializer_list<const char*> exclues)
{
    for (const char* nom : exclues)
        colonnes.removeAll(QString::fromLatin1(nom));
    return colonnes;
}

// Receipts of one calendar year, whatever the fiscal years.
QString sqlCAAnnee(int annee)
{
    return QStringLiteral("SELECT SUM(RC_MONTANT) AS SOMME FROM RECETTE WHERE RC_DATE >= '%1-01-01' AND RC_DATE < '%2-01-01'")
        .arg(annee)
        .arg(annee + 1);
}

const QString sqlBanque = QStringLiteral("BANQUE, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_DOMICI, RBA_IBAN, RBA_BIC FROM BANQUE");

// The stock alerts: the balance of an article is that of its latest movement.
QString sqlAlerteStock(bool parFournisseur)
{
    return QStringLiteral("SELECT A.ART_CODE, A.ART_LIBCOURT, S.SUIVI_STOCK, A.ART_STOCK_LIMITE, %1"
                          "(SELECT SUM(E.STOCK_QTE) FROM STOCK E WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree') AS ENTREE, "
                          "COALESCE((SELECT SUM(O.STOCK_QTE) FROM STOCK O WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie'), 0) AS SORTIE "
                          "FROM ARTICLES A JOIN STOCK S ON S.ART_CODE = A.ART_CODE "
                          "AND S.ID = (SELECT MAX(M.ID) FROM STOCK M WHERE M.ART_CODE = A.ART_CODE) "
                          "WHERE A.ACTIF = 'T' AND A.ART_ALERTE_STOCK = 'T' AND S.SUIVI_STOCK <= A.ART_STOCK_LIMITE%2")
        .arg(parFournisseur ? QStringLiteral("A.FOU_CODE, ") : QString(),
            parFournisseur ? QStringLiteral(" AND A.FOU_CODE = :FOU_CODE ORDER BY A.ART_CODE") : QString());
}

// The receipts book: receipts, then the credit notes refunded to customers as negative lines.
const QString sqlERecette = QStringLiteral(
    "SELECT R.ID_EXERCICE, R.ID, SUM(COALESCE(R.RC_MONTANT, 0)), SUM(COALESCE(R.RC_MONTANT_TVA, 0)) AS TVA, "
    "SUM(COALESCE(R.RC_MONTANT_HT, 0)) AS HT, R.RC_DATE, R.RC_DETAIL, R.RC_REF, R.RC_NATURE, R.RC_CLI_CODE, E.DT_DEB_EX, E.DT_FIN_EX, E.ID, "
    "R.DF_NUM, R.RC_POINTE, C.CLI_RAISOC, R.RC_PAIEMENT, R.RBA_NOM, R.RC_NUM_PIECE, R.RC_TYP_REC, R.TYPE_DF, R.ORDER_ID, R.RC_MONTANT, "
    "R.ENTITE_RAISOC, (SELECT COUNT(*) FROM DOCUMENTS D WHERE D.ID_EXERCICE = R.ID_EXERCICE AND D.ID_RECETTE = R.ID) AS NB_DOC "
    "FROM RECETTE R JOIN EXERCICES E ON E.ID = R.ID_EXERCICE JOIN TYPE_RECETTE T ON T.CODE_TYP_REC = R.RC_TYP_REC "
    "LEFT JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
    "WHERE R.RC_DATE BETWEEN :DATE_DEB_EX AND :DATE_FIN_EX AND R.RC_TYP_REC NOT IN ('GAINSDIV', 'PERTE') %s %s "
    "GROUP BY R.ID_EXERCICE, R.ID, R.RC_DATE, R.RC_DETAIL, R.RC_REF, R.RC_NATURE, R.RC_CLI_CODE, E.DT_DEB_EX, E.DT_FIN_EX, E.ID, R.DF_NUM, "
    "R.RC_POINTE, C.CLI_RAISOC, R.RC_PAIEMENT, R.RBA_NOM, R.RC_NUM_PIECE, R.RC_TYP_REC, R.TYPE_DF, R.ORDER_ID, R.RC_MONTANT, R.ENTITE_RAISOC "
    "UNION "
    "SELECT A.ID_EXERCICE, A.ID, -SUM(COALESCE(A.AC_MONTANT, 0)), -SUM(COALESCE(A.AC_MONTANT_TVA, 0)), -SUM(COALESCE(A.AC_MONTANT_HT, 0)), "
    "A.AC_DATE, A.AC_DETAIL, A.AC_REF, A.AC_NATURE, F.CLI_CODE, E.DT_DEB_EX, E.DT_FIN_EX, E.ID, A.DF_NUM, A.AC_POINTE, F.CLI_RAISOC, "
    "A.AC_PAIEMENT, A.RBA_NOM, A.AC_NUM_PIECE, 'AVOIR', 'AV', 0, A.AC_MONTANT, A.ENTITE_RAISOC, "
    "(SELECT COUNT(*) FROM DOCUMENTS D WHERE D.ID_EXERCICE = A.ID_EXERCICE AND D.ID_ACHAT = A.ID) "
    "FROM ACHAT A JOIN EXERCICES E ON E.ID = A.ID_EXERCICE "
    "LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_NUM AND F.ID_EXERCICE = A.ID_EXERCICE "
    "WHERE A.AC_TYPE_DEP = 'AVOIR' AND COALESCE(A.DF_NUM_RBT, '') = '' AND A.AC_DATE BETWEEN :DATE_DEB_EX AND :DATE_FIN_EX %s %s "
    "GROUP BY A.ID_EXERCICE, A.ID, A.AC_DATE, A.AC_DETAIL, A.AC_REF, A.AC_NATURE, F.CLI_CODE, E.DT_DEB_EX, E.DT_FIN_EX, E.ID, A.DF_NUM, "
    "A.AC_POINTE, F.CLI_RAISOC, A.AC_PAIEMENT, A.RBA_NOM, A.AC_NUM_PIECE, A.AC_MONTANT, A.ENTITE_RAISOC");

const QString sqlTotalRecette
    = QStringLiteral("SELECT SUM(COALESCE(R.RC_MONTANT, 0) - COALESCE(A.AC_MONTANT, 0)), "
                     "SUM(COALESCE(R.RC_MONTANT_HT, 0) - COALESCE(A.AC_MONTANT_HT, 0)) AS HT, "
                     "SUM(COALESCE(R.RC_MONTANT_TVA, 0) - COALESCE(A.AC_MONTANT_TVA, 0)) AS TVA "
                     "FROM RECETTE R JOIN EXERCICES E ON E.ID = R.ID_EXERCICE JOIN TYPE_RECETTE T ON T.CODE_TYP_REC = R.RC_TYP_REC "
                     "LEFT JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
                     "LEFT JOIN ACHAT A ON A.DF_NUM = R.DF_NUM AND A.ID_EXERCICE = R.ID_EXERCICE AND A.AC_TYPE_DEP = 'AVOIR' "
                     "AND COALESCE(A.DF_NUM_RBT, '') = '' %s "
                     "WHERE R.RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND R.RC_TYP_REC NOT IN ('GAINSDIV', 'PERTE') %s %s");

const QString sqlAchats
    = QStringLiteral("SELECT A.*, COALESCE(F.FOU_RAISOC, '') AS FOU_RAISOC, T.LIBELLE "
                     "FROM ACHAT A LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = A.AC_FOU_CODE JOIN TYPE_PAIEMENT T ON T.CODE = A.AC_PAIEMENT "
                     "WHERE A.AC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND COALESCE(A.AC_TYPE_DEP, '') <> 'AVOIR' %s %s %s "
                     "ORDER BY A.AC_DATE, A.ID");

const QString sqlTotalAchat = QStringLiteral("SELECT SUM(A.AC_MONTANT) AS TTC, SUM(A.AC_MONTANT_HT) AS HT, SUM(A.AC_MONTANT_TVA) AS TVA "
                                             "FROM ACHAT A LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = A.AC_FOU_CODE "
                                             "WHERE A.AC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND COALESCE(A.AC_TYPE_DEP, '') <> 'AVOIR' %s %s");

// A link of a quote to the documents made from it, with the kind of the quote or order.
QString sqlLienDevis(const QString& table, const QString& colonne)
{
    return QStringLiteral("SELECT L.*, COALESCE(F.DF_TYPE, '') AS DF_TYPE FROM %1 L LEFT JOIN FACTDEV F ON F.DF_NUM = L.NUM_DEVIS "
                          "WHERE L.%2 = :DF_NUM")
        .arg(table, colonne);
}

} // namespace

void TMdBaseFactDev::DefinirRequetes()
{
    // Company, settings and reference tables.
    modifiable(QrEntreprise, UpdEntreprise, QStringLiteral("SELECT * FROM ENTREPRISE"), QStringLiteral("ENTREPRISE"), noms({"ENT_RAISOC"}));
    enCache(QrParamGene, QStringLiteral("SELECT PWD FROM PARAM_GENE_APPLI"));
    modifiable(QrParamGeneSR, UpdParamGeneSR, QStringLiteral("SELECT * FROM PARAM_GENE_APPLI"), QStringLiteral("PARAM_GENE_APPLI"), noms({"ID"}),
        noms({"SVG_DATE_DERN_SVG", "SVG_DATE_DERN_REST", "CHARTTYPE", "GRAPH_3D", "GRAPH_CUMUL"}));
    modifiable(QrParamGeneAppli, UpdParamGeneAppli, QStringLiteral("SELECT ID, MAJ_COMMUNE FROM PARAM_GENE_APPLI"),
        QStringLiteral("PARAM_GENE_APPLI"), noms({"ID"}), noms({"MAJ_COMMUNE"}));
    enCache(QrPrefixe, QStringLiteral("SELECT DF_DUR_VAL_DEV FROM PREFIXE"));
    lecture(QrPrefixe2, QStringLiteral("SELECT * FROM PREFIXE"));
    lecture(QrRechPref, QStringLiteral("SELECT * FROM PREFIXE"));
    lecture(QrTypeArt, QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_ART'"));
    lecture(QrLanguage, QStringLiteral("SELECT * FROM LANGUAGE WHERE CODE_LANG = :CODE_LANG"));
    lecture(QrRechLangue, QStringLiteral("SELECT CODE_LANG, LIBELLE_LANG FROM LANGUAGE"));
    lecture(QrImpression, QStringLiteral("SELECT * FROM IMPRESSION"));
    lecture(QrImprimante, QStringLiteral("SELECT * FROM LISTE_IMPRIMANTES"));
    enCache(TblParamMessagerie, QStringLiteral("SELECT * FROM PARAM_MAIL"));
    lecture(QrLiens, QStringLiteral("SELECT * FROM LIEN_WEB ORDER BY CODE_LIEN DESC"));
    lecture(QrRechIndexSiteWeb, QStringLiteral("SELECT LIEN, TAG FROM LIEN_WEB WHERE TAG = :TAG"));
    enCache(QrTVA, QStringLiteral("SELECT * FROM TVA"));
    enCache(QrPays, QStringLiteral("SELECT * FROM PAYS WHERE LIB_PAYS = :LIB_PAYS"));
    lecture(QrListeEntites, QStringLiteral("SELECT * FROM ENTITE ORDER BY ENTITE_RAISOC"));
    enCache(QrEntite, QStringLiteral("SELECT * FROM ENTITE WHERE ENTITE_RAISOC = :ENTITE_RAISOC"));
    lecture(QrRechParamSP, QStringLiteral("SELECT * FROM SERV_PERS"));
    lecture(QrRechCommission, QStringLiteral("SELECT * FROM COMMISSION_BQE WHERE CODE = :CODE"));
    lecture(QrPaiement, QStringLiteral("SELECT * FROM TYPE_PAIEMENT WHERE CODE = :PAIEMENT"));
    lecture(QrPaiement2, QStringLiteral("SELECT * FROM TYPE_PAIEMENT"));
    lecture(QrBanque, QStringLiteral("SELECT RBA_NOM, ") + sqlBanque + QStringLiteral(" ORDER BY RBA_NOM"));
    lecture(QrBanqueEdt, QStringLiteral("SELECT ") + sqlBanque + QStringLiteral(" WHERE RBA_NOM = :RBA_NOM"));
    lecture(QrBanqueEdt_2, QStringLiteral("SELECT ") + sqlBanque + QStringLiteral(" ORDER BY RBA_NOM"));
    lecture(QrCptBqe, QStringLiteral("SELECT COUNT(*) FROM BANQUE"));
    lecture(QrSeuilExercice, QStringLiteral("SELECT COUNT(*) FROM BANQUE"));

    // Fiscal years, periods, turnover and contributions. Only the dates of a fiscal year count.
    enCache(QrExercice, QStringLiteral("SELECT * FROM EXERCICES"));
    enCache(QrRechExercice, QStringLiteral("SELECT * FROM EXERCICES WHERE EX_CLOTURE = 'F' AND DT_DEB_EX <= :DAT_EXE AND :DAT_EXE < DT_FIN_EX + 1"));
    enCache(QrEXInitCA, QStringLiteral("SELECT * FROM EXERCICES WHERE ID = 1"));
    lecture(QrPeriode, QStringLiteral("SELECT ANNEE, SERV_SEUIL, BIENS_SEUIL FROM PERIODES WHERE ANNEE = :ANNEE"));
    lecture(QrPeriode2, QStringLiteral("SELECT ANNEE, SERV_SEUIL, BIENS_SEUIL FROM PERIODES WHERE ANNEE = :ANNEE"));
    modifiable(QrPeriodes, UpdPeriode, QStringLiteral("SELECT * FROM PERIODES ORDER BY ANNEE"), QStringLiteral("PERIODES"), noms({"ANNEE"}));
    QrPeriodes.AfterPost = [this](TDataSet& ds) { QrPeriodesAfterPost(ds); };
    modifiable(QrContFormPro, UpdContFormPro, QStringLiteral("SELECT * FROM CONT_FORM_PRO"), QStringLiteral("CONT_FORM_PRO"), noms({"ANNEE"}),
        noms({"TX_CONT_FORM", "ANNEE", "FORCER_TAUX"}));
    QrContFormPro.AfterPost = [this](TDataSet& ds) { QrContFormProAfterPost(ds); };
    enCache(QrValeurCA, QStringLiteral("SELECT VALEUR_CA FROM PERIODES WHERE ANNEE = :ANNEE"));
    lecture(QrSeuilsTVA, QStringLiteral("SELECT * FROM SEUILS_TVA WHERE ANNEE = :ANNEE"));
    lecture(QrAccre, QStringLiteral("SELECT * FROM ACCRE ORDER BY ANNEE"));
    lecture(TblInitCA, QStringLiteral("SELECT * FROM INIT_CA WHERE ANNEE = :ANNEE"));
    lecture(QrCalcCA,
        QStringLiteral("SELECT SUM(RC_MONTANT) FROM RECETTE WHERE ID_EXERCICE = :EXERCICE AND RC_TYP_REC = 'RECETTE' "
                       "AND RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN"));
    lecture(QrRechCA, sqlCAAnnee(2015));
    const std::pair<TQuery*, int> parAnnee[] = {{&QrRechCA2016, 2016}, {&QrRechCA2017, 2017}, {&QrRechCA2018, 2018}, {&QrRechCA2019, 2019},
        {&QrRechCA2020, 2020}, {&QrREchCA2021, 2021}, {&QrRechCA2022, 2022}, {&QrRechCA2023, 2023}};
    for (const auto& [requete, annee] : parAnnee)
        lecture(*requete, sqlCAAnnee(annee));
    enCache(QrRgltCharges, QStringLiteral("SELECT * FROM RGLT_CHARGES WHERE PERIODE_DU = :PERIODE_DU AND PERIODE_AU = :PERIODE_AU"));
    enCache(QrRechRgltChrg, QStringLiteral("SELECT 'X' FROM RGLT_CHARGES WHERE PERIODE_DU = :PERIODE_DU AND PERIODE_AU = :PERIODE_AU"));
    lecture(QrRechDecla,
        QStringLiteral("SELECT * FROM DECLA_TVA WHERE DATE_DEBUT <= :DATE_FACT AND :DATE_FACT <= DATE_FIN "
                       "AND ETAT IN ('Déclarée', 'Déclarée et payée')"));

    // Sales documents and their lines.
    const QString sqlDocument = QStringLiteral("SELECT * FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE");
    modifiable(QrFacture, UpdFacture, sqlDocument, QStringLiteral("FACTDEV"), clesFacture);
    QrFacture.AfterPost = [this](TDataSet& ds) { QrFactureAfterPost(ds); };
    QrFacture.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesFacture);
    };
    modifiable(QrFactureAss, UpdFactureAss, sqlDocument, QStringLiteral("FACTDEV"), clesFacture);
    modifiable(QrFactureAV, UpdFactureAV, QStringLiteral("SELECT * FROM FACTDEV WHERE ID_EXERCICE = :ID_EXERCICE AND DF_TYPE IN ('AV', 'AA')"),
        QStringLiteral("FACTDEV"), clesFacture);
    enCache(QrFactures, QStringLiteral("SELECT * FROM FACTDEV WHERE DF_TYPE = 'FA' AND DF_ANNULEE = 'F'"));
    enCache(
        QrFacturesDV, QStringLiteral("SELECT * FROM FACTDEV WHERE DF_TYPE = 'DV' AND DF_ANNULEE = 'F' AND DF_DEV_FACT = 'F' AND DF_REGLEE = 'F'"));
    lecture(QrListeDevis, QStringLiteral("SELECT * FROM FACTDEV WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = 'DV'"));
    lecture(QrListeBdC, QStringLiteral("SELECT * FROM FACTDEV WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = 'BC'"));
    lecture(QrFactValid,
        QStringLiteral("SELECT * FROM FACTDEV WHERE ID_EXERCICE = :ID_EXERCICE AND DF_TYPE = 'FA' AND DF_ANNULEE = 'F' "
                       "AND DF_REGLEE = 'F' AND DF_VALIDE = :DF_VALID"));
    lecture(QrTopEcheance,
        QStringLiteral("SELECT CLI_RAISOC, DF_NUM, DF_TYPE, DF_DATE_ECHEANCE FROM FACTDEV WHERE DF_TYPE IN ('DV', 'BC', 'FA') "
                       "AND DF_REGLEE = 'F' AND DF_ANNULEE = 'F' ORDER BY DF_DATE_ECHEANCE DESC"));
    lecture(QrNbDevis, QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'DV'"));
    lecture(QrNbBdC, QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'BC'"));
    lecture(QrNbFactures, QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'"));
    enCache(TblFactures, QStringLiteral("SELECT COUNT(*) FROM FACTDEV"));
    QrRechNbFact.DatabaseName = nomBase;
    lecture(QrRechFacture, QStringLiteral("SELECT DF_TYPE_REMISE, DF_REMISE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"));
    lecture(QrRechRemise,
        QStringLiteral("SELECT DF_REMISE, DF_TYPE_REMISE, MNT_REMISE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    lecture(QrRechRem,
        QStringLiteral("SELECT 'X' FROM LIGNE_DF WHERE ID_EXERCICE = :ID_EXERCICE AND DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    lecture(QrRechRemCF,
        QStringLiteral("SELECT 'X' FROM LIGNE_CF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    lecture(QrRechUnite, QStringLiteral("SELECT 'X' FROM LIGNE_DF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(UNITE) <> ''"));
    lecture(QrRechUniteCF, QStringLiteral("SELECT 'X' FROM LIGNE_CF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(UNITE) <> ''"));
    lecture(QrRechServPers, QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND SERV_PERS = 'T'"));
    const QString lignesArticles
        = QStringLiteral(" FROM LIGNE_DF WHERE ID_EXERCICE = :ID_EXERCICE AND DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(ART_CODE) <> ''");
    enCache(QrRechRensArtDF, QStringLiteral("SELECT *") + lignesArticles);
    enCache(QrRechRensArtCF, QStringLiteral("SELECT ART_CODE") + lignesArticles);
    modifiable(QrLigneDF, UpdLigneDF, QStringLiteral("SELECT * FROM LIGNE_DF"), QStringLiteral("LIGNE_DF"), noms({"DF_NUM", "DF_TYPE", "DF_LIG"}),
        noms(
            {"DF_NUM", "DF_TYPE", "DF_LIG", "ART_CODE", "ART_QTE", "ART_PU", "DF_MNT_LIG", "DF_TYPE_TVA", "DF_REMISE", "DF_TYPE_REMISE", "DF_SAUT_LG",
                "ART_DESIGNATION", "DF_NB_LIG", "TYPE_ART", "CODE_EP", "MNT_EP", "ART_DESIGNATION_TXT", "SERV_PERS", "MNT_A_ZERO", "UNITE"}));
    const QString sqlOptions = QStringLiteral("SELECT * FROM FACTOPT WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE");
    modifiable(QrFactureOpt, UpdFactureOpt, sqlOptions, QStringLiteral("FACTOPT"), clesFacture,
        noms({"DF_NUM", "DF_TYPE", "DF_FRAIS_PORT", "DF_FRAIS_DOSSIER", "DF_ESCOMPTE"}));
    enCache(TblFactOpt, sqlOptions);
    lecture(QrRechEscompte, QStringLiteral("SELECT DF_ESCOMPTE FROM FACTOPT WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND DF_ESCOMPTE > 0"));
    lecture(QrRechLienDevFact, sqlLienDevis(QStringLiteral("LIEN_DEV_FACT"), QStringLiteral("NUM_FACT")));
    lecture(QrRechLienDevBdC, sqlLienDevis(QStringLiteral("LIEN_DEV_BDC"), QStringLiteral("NUM_BDC")));
    lecture(QrTypePaiementFact,
        QStringLiteral("SELECT T.PAIEMENT FROM FACTDEV F JOIN TYPE_PAIEMENT T ON T.CODE = F.DF_TYPE_PAIEMENT "
                       "WHERE F.DF_NUM = :DF_NUM AND F.CLI_CODE = :CLI_CODE"));
    lecture(QrTypePaiementCli,
        QStringLiteral("SELECT T.PAIEMENT FROM CLIENT C JOIN TYPE_PAIEMENT T ON T.CODE = C.DF_TYPE_PAIEMENT "
                       "WHERE C.CLI_CODE = :CLI_CODE"));
    lecture(QrRelance, QStringLiteral("SELECT NUMERO_ENVOI, DATE_RELANCE FROM RELANCE WHERE DF_NUM = :DF_NUM ORDER BY NUMERO_ENVOI DESC"));
    // The check lists invoices only: a quote may carry the same number.
    lecture(QrControleCoherence,
        QStringLiteral("SELECT C.*, F.DF_REF, F.CLI_RAISOC, F.DF_DATE, F.DF_REGLEE, F.DF_DATE_REGLEE "
                       "FROM COHERENCE_RECETTE C JOIN FACTDEV F ON F.DF_NUM = C.DF_NUM AND F.DF_TYPE = 'FA'"));

    // Deposit invoices.
    const QStringList cleAcompte = noms({"DF_NUM"});
    modifiable(QrFactureAC, UpdFactureAC, QStringLiteral("SELECT * FROM FACTACT WHERE DF_NUM = :DF_NUM"), QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC.OnNewRecord = [this](TDataSet& ds) { QrFactureACNewRecord(ds); };
    modifiable(QrFactureAC2, UpdFactureAC2, QStringLiteral("SELECT * FROM FACTACT WHERE DF_REGLEE = 'F'"), QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC2.OnNewRecord = [this](TDataSet& ds) { QrFactureAC2NewRecord(ds); };
    lecture(QrFactValidAcpt, QStringLiteral("SELECT * FROM FACTACT WHERE DF_FACT_ASS = :DF_FACT_ASS AND DF_REGLEE = 'T'"));
    enCache(QrRechAcompte,
        QStringLiteral("SELECT A.DF_NUM, A.DF_DATE_ACT, A.DF_FACT_ASS, COALESCE(F.CLI_RAISOC, '') AS CLI_RAISOC, "
                       "COALESCE(F.DF_REF, '') AS DF_REF FROM FACTACT A "
                       "LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' "
                       "WHERE A.DF_MONTANT = :DF_MONTANT AND A.DF_REGLEE = 'F' AND A.DF_ANNULEE = 'F'"));
    enCache(QrRechAvoirAcompte, QStringLiteral("SELECT * FROM FACTACT WHERE DF_AC_AV_ASS = :DF_NUM"));
    enCache(TblFactACTempo, QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_FACT_ASS = 'NUM_TEMPO'"));
    lecture(QrTypePaiementFActAC,
        QStringLiteral("SELECT T.PAIEMENT FROM FACTACT A JOIN TYPE_PAIEMENT T ON T.CODE = A.DF_MODE_PAIEMENT "
                       "WHERE A.DF_NUM = :DF_NUM AND A.CLI_CODE = :CLI_CODE"));

    // Receipts and credit notes. Each line of a receipt is its own row: every statement addresses
    // it by the three key columns, or one line's change would be written over its siblings.
    const QString sqlRecettesExercice = QStringLiteral("SELECT * FROM RECETTE WHERE ID_EXERCICE = :ID_EXERCICE");
    modifiable(QrNewRecette, UpdNewRecette, sqlRecettesExercice, QStringLiteral("RECETTE"), clesRecette, colonnesRecette);
    modifiable(QrRecetteEcart, UpdRecetteEcart, sqlRecettesExercice, QStringLiteral("RECETTE"), clesRecette, sauf(colonnesRecette, {"DF_DEBOURS"}));
    const QStringList colonnesMajRecette = [] {
        QStringList c = sauf(colonnesRecette, {"RC_MONTANT_HT", "ENTITE_RAISOC", "DF_DEBOURS"});
        c.insert(c.indexOf(QStringLiteral("TRANSFERT_COMPTA")) + 1, QStringLiteral("CODE_COMPTA"));
        return c;
    }();
    modifiable(QrMajRecette, UpdMajRecette, sqlRecettesExercice + QStringLiteral(" AND ID = :ID_RECETTE"), QStringLiteral("RECETTE"), clesRecette,
        colonnesMajRecette);
    modifiable(QrRgltRecette, UpdRgltRecette,
        QStringLiteral("SELECT * FROM RECETTE WHERE RC_CLI_CODE = :CLI_CODE AND DF_NUM IN ('TEMPO', 'TEMPO_ACPT') ORDER BY RC_MONTANT DESC"),
        QStringLiteral("RECETTE"), clesRecette, sauf(colonnesRecette, {"DF_DEBOURS"}));
    lecture(QrRecette,
        QStringLiteral("SELECT SUM(RC_MONTANT) AS RC_MONTANT FROM RECETTE WHERE DF_NUM = :DF_NUM AND TYPE_DF = :TYPE_DF "
                       "AND ID_EXERCICE = :ID_EXERCICE"));
    lecture(QrDeValidRec, QStringLiteral("SELECT * FROM RECETTE WHERE DF_NUM = :DF_NUM"));
    const QStringList colonnesLien = noms({"ID_EXERCICE", "ID", "ID_ORDER", "DF_NUM", "DF_TYPE", "CLI_CODE"});
    modifiable(QrLienRecFact, UpdLienRecFact, QStringLiteral("SELECT * FROM LIEN_FACT_RECETTE WHERE ID_EXERCICE = :ID_EXERCICE"),
        QStringLiteral("LIEN_FACT_RECETTE"), colonnesLien, colonnesLien);
    lecture(QrERecette, sqlERecette);
    QrERecette.AddField(QStringLiteral("LIBELLE"), ftString, 60, fkCalculated);
    QrERecette.OnCalcFields = [this](TDataSet& ds) { QrERecetteCalcFields(ds); };
    enCache(QrTotalRecette, sqlTotalRecette);
    enCache(QrCliAvoir, QStringLiteral("SELECT * FROM CLI_AVOIR WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrCliAvoir_2, QStringLiteral("SELECT * FROM CLI_AVOIR WHERE CLI_CODE = :CLI_CODE AND DF_RBT = 'F'"));
    lecture(QrTopClients,
        QStringLiteral("SELECT R.RC_CLI_CODE, C.CLI_RAISOC, SUM(R.RC_MONTANT_HT) AS MNT_CA FROM RECETTE R "
                       "JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
                       "WHERE R.RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND R.DF_DEBOURS = 'F' "
                       "GROUP BY R.RC_CLI_CODE, C.CLI_RAISOC ORDER BY 3 DESC, 1"));

    // Purchases, schedules and accounting.
    modifiable(QrNewAchat, UpdNewAchat, QStringLiteral("SELECT * FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE"), QStringLiteral("ACHAT"), clesRecette);
    lecture(TblAchat, QStringLiteral("SELECT * FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE AND COALESCE(DF_NUM_RBT, '') = ''"));
    enCache(TblAchatEcheance, QStringLiteral("SELECT * FROM ACHAT WHERE BASCULE_COMPTA = 'F'"));
    enCache(QrAchats, sqlAchats);
    enCache(QrTotalAchat, sqlTotalAchat);
    modifiable(TblEcheancier, UpdEcheancier,
        QStringLiteral("SELECT E.*, P.LIBELLE FROM ECHEANCIER E LEFT JOIN PERIODICITE P ON P.PERIODE = E.PERIODE ORDER BY E.ID DESC"),
        QStringLiteral("ECHEANCIER"), noms({"ID"}),
        noms({"ID", "PERIODE", "DATE_DEBUT", "DATE_FIN", "AC_TYPE_DEP", "AC_REF", "AC_FOU_CODE", "AC_NATURE", "RBA_NOM", "AC_PAIEMENT", "AC_MONTANT",
            "DATE_DERN_ECHEANCE", "DF_TYPE_TVA", "TVA_RECUP", "TAUX_RECUP_TVA", "AC_MONTANT_HT", "COMPTE", "NOM_A_AFFICHER", "ENTITE_RAISOC",
            "LIEU_OPER"}));
    enCache(QrTransfertCompta,
        QStringLiteral("SELECT T.JOURNAL, J.LIBELLE_JOURNAL, T.ID, T.DATE_PIECE, T.CODE_COMPTE, P.NOM_A_AFFICHER, T.DF_NUM, "
                       "T.DATE_ECHEANCE, T.NATURE, T.MONTANT_DEBIT, T.MONTANT_CREDIT, T.DATE_PIECE "
                       "FROM TRANSFERT_COMPTA T JOIN JOURNAUX J ON J.JOURNAL = T.JOURNAL "
                       "JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE ORDER BY T.ID"));
    lecture(QrRechTransfertCompta, QStringLiteral("SELECT 'X' FROM TRANSFERT_COMPTA"));

    // Customers, workers, articles, stock and reminders.
    lecture(TblClient,
        QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, C.CLI_ACTIVITE, C.COD_CIV, C.CLI_SITE_WEB, C.CLI_REMISE, C.CLI_ADR_F, "
                       "C.DF_TYPE_PAIEMENT, C.CIVILITE, I.LIB_CIV, A.CLI_CP_FACT, A.CLI_VILLE_FACT FROM CLIENT C "
                       "JOIN CIVILITES I ON I.CODE_CIV = C.COD_CIV JOIN CLI_ADR_FACT A ON A.CLI_CODE = C.CLI_CODE ORDER BY C.CLI_CODE"));
    lecture(TblContactCli, QStringLiteral("SELECT * FROM CONTACT_CLIENT WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrClient,
        QStringLiteral("SELECT C.CLI_CODE, C.DF_TYPE_PAIEMENT, T.JOURS, T.FIN_MOIS, T.CHOIX, T.FIN_MOIS_2 FROM CLIENT C "
                       "LEFT JOIN TYPE_PAIEMENT T ON T.CODE = C.DF_TYPE_PAIEMENT WHERE C.CLI_CODE = :CLI_CODE"));
    lecture(QrRechClient, QStringLiteral("SELECT COD_CIV, CIVILITE FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrRechClientAdr, QStringLiteral("SELECT * FROM CLI_ADR WHERE CLI_CODE = :CLI_CODE"));
    lecture(QrRechNbClient, QStringLiteral("SELECT CLI_CODE FROM CLIENT"));
    lecture(QrNbClient, QStringLiteral("SELECT COUNT(*) FROM CLIENT"));
    lecture(QrNbClients, QStringLiteral("SELECT COUNT(*) FROM CLIENT"));
    lecture(QrClientProspect, QStringLiteral("SELECT CODE_PROSPECT, COUNT(*) FROM CLIENT GROUP BY CODE_PROSPECT"));
    lecture(QrRechNbIntervenant, QStringLiteral("SELECT INT_CODE FROM INTERVENANT"));
    lecture(QrNbArticles, QStringLiteral("SELECT COUNT(*) FROM ARTICLES"));
    lecture(QrNbProduits, QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE TYPE_ART = 'Biens'"));
    lecture(QrNbPrestations, QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE TYPE_ART = 'Services'"));
    lecture(QrArtPU, QStringLiteral("SELECT * FROM ARTICLES WHERE ART_CODE = :ART_CODE"));
    lecture(QrRechStock, QStringLiteral("SELECT ART_CODE FROM ARTICLES WHERE ART_GESTION_STOCK = 'T'"));
    enCache(QrAlerteStock, sqlAlerteStock(false));
    enCache(QrAlerteStock2, sqlAlerteStock(true));
    // A credit note counts against the article; a line of any other kind gives no amount.
    lecture(QrTopVentes,
        QStringLiteral("SELECT CASE L.DF_TYPE WHEN 'FA' THEN SUM(L.DF_MNT_LIG_HT) WHEN 'AV' THEN -SUM(L.DF_MNT_LIG_HT) END AS MNT_CA, "
                       "L.ART_CODE, A.ART_LIBCOURT FROM LIGNE_DF L "
                       "JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE JOIN ARTICLES A ON A.ART_CODE = L.ART_CODE "
                       "WHERE F.DF_REGLEE = 'T' AND F.DF_DATE_REGLEE BETWEEN :DATE_DEB AND :DATE_FIN AND F.DF_DEBOURS = 'F' "
                       "GROUP BY L.DF_TYPE, L.ART_CODE, A.ART_LIBCOURT ORDER BY 1 DESC"));
    lecture(QrNotes, QStringLiteral("SELECT COUNT(*) FROM NOTES WHERE DATE_ECHEANCE <= CURRENT_DATE + 3 AND TERMINEE = 'F' AND STATUS <> 3"));
    lecture(QrClientNote, QStringLiteral("SELECT COUNT(*) FROM CLI_NOTES WHERE CLI_NOTE_DATE_ECHEANCE <= CURRENT_DATE + 3"));

    // Backups and supplier orders.
    const QStringList colonnesSauvegarde = noms({"ID", "DATE_SVG", "VERSION_APP", "VERSION_MOT", "DATE_REST", "CHEMIN", "NOM_FIC"});
    modifiable(TblResto, UpdResto, QStringLiteral("SELECT * FROM SAUVEGARDE ORDER BY DATE_SVG DESC"), QStringLiteral("SAUVEGARDE"), clesSauvegarde,
        colonnesSauvegarde);
    modifiable(QrFicRestoSupp, UpdFicRestoSupp, QStringLiteral("SELECT * FROM SAUVEGARDE WHERE DATE_SVG <= :DATE_SUPP"), QStringLiteral("SAUVEGARDE"),
        clesSauvegarde, colonnesSauvegarde);
    QrFicRestoSupp.AfterDelete = [this](TDataSet& ds) { QrFicRestoSuppAfterDelete(ds); };
    QrFicRestoSupp.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesSauvegarde);
    };
    modifiable(TblBdc, UpdBdc, QStringLiteral("SELECT * FROM FOU_BDC ORDER BY DF_NUM DESC"), QStringLiteral("FOU_BDC"), noms({"DF_NUM"}));
    modifiable(
        QrLigBdcFour, UpdLigBdcFour, QStringLiteral("SELECT * FROM LIGNE_CF"), QStringLiteral("LIGNE_CF"), noms({"DF_NUM", "DF_TYPE", "DF_LIG"}));
    modifiable(TblBdcLIV, UpdBdcLiv, QStringLiteral("SELECT * FROM BDC_LIV"), QStringLiteral("BDC_LIV"), noms({"DF_NUM"}),
        noms({"DF_NUM", "BDC_LIV_ADR1", "BDC_LIV_ADR2", "BDC_LIV_LIEU_DIT", "BDC_LIV_BP", "BDC_LIV_CP", "BDC_LIV_VILLE", "BDC_LIV_PAYS",
            "BDC_LIV_RAISOC", "BDC_LIV_CLI_CODE"}));
    lecture(QrFouAdr, QStringLiteral("SELECT * FROM FOU_ADR WHERE FOU_CODE = :FOU_CODE"));
    lecture(QrFournisseur, QStringLiteral("SELECT * FROM FOURNISSEUR"));
}

void TMdBaseFactDev::DefinirProcedures()
{
    const std::pair<TSStoredProc*, const char*> procedures[] = {
        {&SpIdRecette, "ID_RECETTE"},
        {&SPIdRec_Order, "ID_REC_ENCA"},
        {&SpIdAchat, "ID_ACHAT"},
        {&SpIdSuivi, "ID_SUIVI"},
        {&SpNumTache, "NUM_TACHE"},
        {&SP_IdLienDevFact, "ID_LIEN_DEV_FACT"},
        {&Sp_IdLienDevBdC, "ID_LIEN_DEV_BDC"},
        {&SpNumExercice, "NUM_EXERCICE"},
        {&SpNumDeclaTVA, "ID_DECLA_TVA"},
        {&SpRecClient, "REC_CLIENT"},
        {&SpMdpClient, "MDP_CLIENT"},
        {&SpMntFact, "CALCUL_MONTANT_FACT"},
        {&SpMntFact_2, "CALCUL_MONTANT_FACT_2"},
        {&SpMntFactTTC, "CALCUL_MNTTVATTCREM"},
        {&SpMontantHT, "CALCUL_MONTANT_HT"},
        {&SpMontant_Fact, "CALCUL_MONTANT_HT"},
        {&SpMontantHT_TVA, "CALCUL_MONTANT_HT_TVA"},
        {&SpMontant_Fact_TVA, "CALCUL_MONTANT_HT_TVA"},
        {&SpMontantHTByTVA, "CALCUL_MONTANT_HT_BY_TVA"},
        {&SpMontantTVA, "CALCUL_MONTANT_TVA"},
        {&SpMontantHTHorsRem, "CALCUL_MONTANT_FACT_HORS_REM"},
        {&SpCalculRemiseLigne, "CALCUL_REMISE"},
        {&SpCalculMntTVAApplic, "CALCUL_MNT_TVA_APPLIC"},
        {&Sp_Rec_FDP_FDD, "REC_FDP_FDD"},
        {&SpMntBiensServ, "MNT_BIENS_SERV"},
        {&SpMnt_Biens_Serv_Edt, "MNT_BIENS_SERV_EDT"},
        {&SpMntServRglt, "MNT_BIENS_SERV_RGLT"},
        {&SpRecTauxTVA, "REC_TAUX_TVA"},
        {&SpRechCompte, "REC_COMPTE_ART_TVA"},
        {&SpMontantHT_BDC, "CALCUL_MONTANT_HT_BDC"},
        {&SpMontantHT_BDC_TVA, "CALCUL_MONTANT_HT_BDC_TVA"},
        {&SpMontantTVA_BDC, "CALCUL_MONTANT_TVA_BDC"},
        {&SpMntRegleBdC, "MNT_REGLE_BDC"},
        {&SpMntRegle, "CALCUL_MONTANT_REGLE"},
        {&SpCalculMontantRegleAcpt, "CALCUL_MONTANT_REGLE_ACPT_2"},
        {&Sp_Mnt_Acpt_Rglt_Edt, "CALCUL_MONTANT_REGLE_ACPT"},
        {&SpMntRegleHorsAcpte, "MNT_REGLE_EDT_HACPT"},
        {&SpMntRegleAcptEdt2, "MNT_REGLE_ACPTE_EDT_2"},
        {&SpMntPaye, "MNT_REGLE"},
        {&SpMntRembFac, "MNT_AVOIR_REMB"},
        {&SpAvoirClient, "MNT_AVOIR_CLIENT"},
        {&SpClientAvoirAV, "MNT_AVOIR_CLIENT_AV"},
        {&SpMnt_Perte_Gains, "MNT_PERTE_GAINS"},
        {&SpEcartImputation, "REC_ECART_IMPUTATION"},
        {&SpCalculerCommission, "CALCULER_COMMISSION"},
        {&SpMajRecetteDebours, "MAJ_RECETTE_DEBOURS"},
        {&SpMajClientAcompte, "MAJ_CLIENT_ACOMPTE"},
        {&SpRechFactDebours, "REC_FACT_DEBOURS"},
        {&SpRechFactDeboursAcpt, "REC_FACT_DEBOURS_ACPT"},
        {&SpControleCoherence, "CONTROLE_RECETTE"},
        {&SPCoherenceFacture, "COHERENCE_FACTURE"},
        {&SpDupliDevis, "DUPLI_DEVIS"},
        {&SpDupliDevisBdC, "DUPLI_DEVIS_2"},
        {&SpCreerLigneDevis, "CREER_LIGNE_DEVIS"},
        {&SpCreationFacture, "CREATION_FACTURE"},
        {&SPMiseAJourDevis, "MISE_A_JOUR_DEVIS"},
        {&SPNbDevisPourFacture, "RECH_NB_DEVIS_FACT"},
        {&SpModNumFact, "MOD_NUM_FACT"},
        {&SpOrdreLigFact, "ORDRE_LIG_FACT"},
        {&SpValidFact, "VALID_FACT"},
        {&SpSuppFact, "SUPP_FACT"},
        {&SpSuppDevis, "SUPP_DEVIS"},
        {&SpSuppBdC, "SUPP_BDC"},
        {&SpSuppAvoir, "SUPP_AVOIR"},
        {&SpStockRechBdc, "STOCK_RECH_BDC"},
        {&SpSuppStock, "SUPP_STOCK"},
        {&SpTabBord, "TABLEAU_BORD"},
        {&SpCalculCA, "TABLEAU_BORD"},
        {&SpPurgeTmpTB, "PURGE_TMP_TB"},
        {&SpInitCA, "CALCUL_CA_INIT"},
        {&SpCalculInitCA, "CALCUL_CA_INIT"},
        {&SpInitCADep, "CALCUL_CA_INIT_DEP"},
        {&SpCalculInitCADep, "CALCUL_CA_INIT_DEP"},
        {&SpReinitCA, "CALCUL_CA_REINIT"},
        {&SpMajValeurCA, "MAJ_VALEUR_CA"},
        {&SpCharges_Impots, "CHARGES_IMPOTS"},
        {&SpCharges_Impots_ACPT, "CHARGES_IMPOTS_ACOMPTE"},
        {&SpCharge_Impots_Avoir_Acpt, "CHARGES_IMPOTS_AVOIR_ACPT"},
        {&SpCharges_Impots_avoir_fact, "CHARGES_IMPOTS_AVOIR_FACT"},
        {&Sp_Charges_Impots_PP, "CHARGES_IMPOTS_PP"},
        {&SpCharges_Impots_Rglt_NAff, "CHARGES_IMPOTS_RGLT_NAFF"},
        {&SpFormPro, "CHARGES_CONT_FORM"},
        {&SpRgltChrg, "RGLT_CHRG"},
        {&SpRgltChrgMAJ, "RGLT_CHRG_MAJ"},
        {&SpDatePremRglt, "DATE_PREM_RGLT"},
        {&SpDateSuivRglt, "DATE_RGLT_SUIV"},
        {&SpTauxAccre, "ACCRE_DEF"},
        {&SpTaux, "ACCRE_TX"},
        {&SpAccreDates, "ACCRE_DATES"},
        {&SpTauxACCRE_2020, "ACCRE_DEF_2020"},
        {&SpAccreDates_2020, "ACCRE_DATES_2020"},
        {&SpTauxFP, "CONT_FORM_TX"},
        {&SpContFormSSI, "CONT_FORM_SSI"},
        {&SpDateDom, "CALCUL_DATE_DOM"},
        {&SpClotExeFactNV, "CLOT_EXE_FACT_NV"},
        {&SpClotExeFactNR, "CLOT_EXE_FACT_NR"},
        {&SpCotExeRechFactNV, "CLOT_EXE_RECH_FACT_NV"},
        {&SpPurge, "PURGE_DATA"},
        {&SpPurgeData, "PURGE_DATA"},
        {&SpAddImprimante, "ADD_IMPRIMANTE"},
        {&SpSuppListeImp, "SUPP_LISTE_IMPRIMANTE"},
        {&SpInsertEcheance, "AJOUT_ECHEANCE"},
        {&SpMiseAJourAchat, "MISE_A_JOUR_ACHAT"},
        {&SpTransfertCompta, "TRANSFERT_COMPTA_ACHAT_SIMPLE"},
        {&SpCalculCompta, "DEL_TRANSFERT_COMPTA"},
        {&SpAjustmentTVACA3, "AJUSTEMENT_TVA_CA3"},
    };
    for (const auto& [procedure, nom] : procedures) {
        procedure->DatabaseName = nomBase;
        procedure->StoredProcName = QString::fromLatin1(nom);
    }
}

void TMdBaseFactDev::DefinirSources()
{
    const std::pair<TSDataSource*, TDataSet*> sources[] = {{&DsFacture, &QrFacture}, {&DsFactureAV, &QrFactureAV}, {&DsLigneDF, &QrLigneDF},
        {&DsTypeArt, &QrTypeArt}, {&DsAlerteStock, &QrAlerteStock}, {&DsControleCoherence, &QrControleCoherence}, {&DsEcheancier, &TblEcheancier},
        {&DsImprimante, &QrImprimante}, {&DsBdc, &TblBdc}, {&DsLigBdCFour, &QrLigBdcFour}, {&DsBdcLiv, &TblBdcLIV}};
    for (const auto& [source, dataSet] : sources)
        source->SetDataSet(dataSet);
    for (TSDataSource* lectureSeule : {&DsTypeArt, &DsControleCoherence, &DsEcheancier})
        lectureSeule->AutoEdit = false;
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
        ajouter(CdsRecette,
            {{"DF_RESTE", ftFloat}, {"CLI_RAISOC", ftString, 60}, {"MNT_ACPTE", ftFloat}, {"REF_FACT", ftString, 64}, {"MNT_TOT_FACT", ftFloat},
                {"DF_RESTE_FA", ftFloat}, {"DF_ACPT_REGLE", ftFloat}, {"MNT_AVOIR", ftFloat}, {"DF_FACT_ASS", ftString, 15},
                {"MNT_AVOIR_RBT", ftFloat}, {"MNT_PAYE_FACT", ftFloat}});
    } catch (const std::exception& e) {
        qWarning("Connexion à la base impossible : %s", e.what());
        VaDovuzADO.Close();
        QString texte = QStringLiteral("Impossible d'accéder à\u00A0l'application, redémarrez votre ordinateur, si le problème persiste "
                                       "contactez la Ombrix à ")
            + MailSupport();
        // A file that is not there is named: the user can look for it, or restore a backup there.
        if (!fb::isServerLocation(VaDovuzADO.Location) && !QFileInfo::exists(VaDovuzADO.Location))
            texte += QStringLiteral("<br>") + VaDovuzADO.Location.toHtmlEscaped();
        MessageDlgErreur(texte);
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

void TMdBaseFactDev::QrPeriodesAfterPost(TDataSet&)
{
    ValiderMisesAJour(VaDovuzADO, {&QrPeriodes});
}

void TMdBaseFactDev::QrContFormProAfterPost(TDataSet&)
{
    ValiderMisesAJour(VaDovuzADO, {&QrContFormPro});
}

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

void TMdBaseFactDev::CdsFactValidCalcFields(TDataSet& ds)
{
    const QString numero = ds.FieldByName(QStringLiteral("DF_NUM")).AsString();
    double ht = 0;
    double tva = 0;
    double ttc = 0;
    const bool calcule = ds.FieldByName(QStringLiteral("FACTURER_TTC")).AsString() == QStringLiteral("T")
        ? MontantFactureTTC(numero, QStringLiteral("FA"), ht, tva, ttc)
        : MontantFacture(numero, QStringLiteral("FA"), ht, tva);
    ds.FieldByName(QStringLiteral("DF_MONTANT")).SetAsFloat(calcule ? ht : 0);
}

void TMdBaseFactDev::QrERecetteCalcFields(TDataSet& ds)
{
    // The label of the payment mode, looked up in the payment kinds without moving their cursor.
    if (!QrPaiement2.Active())
        QrPaiement2.Open();
    const QString mode = ds.FieldByName(QStringLiteral("RC_PAIEMENT")).AsString();
    QString libelle;
    for (int i = 0; i < QrPaiement2.RecordCount() && libelle.isNull(); ++i)
        QrPaiement2.WithRecord(i, [&] {
            if (QrPaiement2.FieldByName(QStringLiteral("CODE")).AsString() == mode)
                libelle = QrPaiement2.FieldByName(QStringLiteral("LIBELLE")).AsString();
        });
    ds.FieldByName(QStringLiteral("LIBELLE")).SetAsString(libelle.isNull() ? QString(QStringLiteral("")) : libelle);
}

void TMdBaseFactDev::Executer(TStoredProc& sp, std::initializer_list<std::pair<const char*, QVariant>> entrees)
{
    sp.UnPrepare();
    sp.Prepare();
    for (int i = 0; i < sp.Params().Count(); ++i)
        if (sp.Params().Items(i).ParamType() == ptInput)
            sp.Params().Items(i).Clear();
    for (const auto& [nom, valeur] : entrees)
        sp.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    sp.ExecProc();
}

namespace {

double sortie(TStoredProc& sp, const char* nom)
{
    return sp.ParamByName(QString::fromLatin1(nom)).AsFloat();
}
int entier(TStoredProc& sp, const char* nom)
{
    return sp.ParamByName(QString::fromLatin1(nom)).AsInteger();
}
QString texte(TStoredProc& sp, const char* nom)
{
    return sp.ParamByName(QString::fromLatin1(nom)).AsString();
}

} // namespace

void TMdBaseFactDev::IdRecette(int& Id)
{
    IdRecetteExercice(Id, IdExerciceCourant);
}

void TMdBaseFactDev::IdRecetteExercice(int& Id, int Exercice)
{
    Executer(SpIdRecette, {{"ID_EXERCICE", Exercice}});
    Id = entier(SpIdRecette, "X");
}

void TMdBaseFactDev::IdRecetteOrdre(int IdRecette, int& Ordre)
{
    IdRecetteOrdreExercice(IdExerciceCourant, IdRecette, Ordre);
}

void TMdBaseFactDev::IdRecetteOrdreExercice(int Exercice, int IdRecette, int& Ordre)
{
    Executer(SPIdRec_Order, {{"ID_EXERCICE", Exercice}, {"ID_RECETTE", IdRecette}});
    Ordre = entier(SPIdRec_Order, "Y");
}

int TMdBaseFactDev::IdAchat()
{
    Executer(SpIdAchat, {{"ID_EXERCICE", IdExerciceCourant}});
    const int id = entier(SpIdAchat, "X");
    if (ModeDebug)
        LogDebug(QStringLiteral("ID Achat : %1").arg(id), CheminLogDebug());
    return id;
}

int TMdBaseFactDev::IdSuivi()
{
    Executer(SpIdSuivi);
    return entier(SpIdSuivi, "X");
}

int TMdBaseFactDev::NumTache()
{
    Executer(SpNumTache);
    return entier(SpNumTache, "X");
}

int TMdBaseFactDev::IdLienDevFact()
{
    Executer(SP_IdLienDevFact);
    return entier(SP_IdLienDevFact, "X");
}

int TMdBaseFactDev::IdLienDevBdC()
{
    Executer(Sp_IdLienDevBdC);
    return entier(Sp_IdLienDevBdC, "X");
}

void TMdBaseFactDev::MontantRegle(const QString& DF_NUM, double& Montant, double& MontantTVA)
{
    Executer(SpMntRegle, {{"DF_NUM", DF_NUM}});
    Montant = sortie(SpMntRegle, "MONTANT");
    MontantTVA = sortie(SpMntRegle, "MONTANT_TVA");
}

void TMdBaseFactDev::MontantRegleHorsAcompte(const QString& NUM_FACT, double& Montant, double& MontantTVA)
{
    Executer(SpMntRegleHorsAcpte, {{"NUM_FACT", NUM_FACT}});
    Montant = sortie(SpMntRegleHorsAcpte, "MONTANT");
    MontantTVA = sortie(SpMntRegleHorsAcpte, "MONTANT_TVA");
}

void TMdBaseFactDev::MontantRegleAcompte(const QString& DF_NUM, const QString& DF_TYPE, double& Montant, double& MontantTVA)
{
    Executer(SpCalculMontantRegleAcpt, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
    Montant = sortie(SpCalculMontantRegleAcpt, "MONTANT");
    MontantTVA = sortie(SpCalculMontantRegleAcpt, "MONTANT_TVA");
}

double TMdBaseFactDev::MontantAcompteEdition(const QString& NUM_FACT)
{
    Executer(SpMntRegleAcptEdt2, {{"NUM_FACT", NUM_FACT}});
    return sortie(SpMntRegleAcptEdt2, "ACOMPTE");
}

bool TMdBaseFactDev::MontantFacture(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA)
{
    try {
        Executer(SpMntFact, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return false;
    }
    MontantHT = sortie(SpMntFact, "MONTANT_HT");
    MontantTVA = sortie(SpMntFact, "MONTANT_TVA");
    return true;
}

bool TMdBaseFactDev::MontantFactureTTC(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA, double& MontantTTC)
{
    try {
        Executer(SpMntFactTTC, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
    } catch (const std::exception&) {
        return false;
    }
    MontantHT = sortie(SpMntFactTTC, "MONTANT_HT");
    MontantTVA = sortie(SpMntFactTTC, "MONTANT_TVA");
    MontantTTC = sortie(SpMntFactTTC, "MONTANT_TTC");
    return true;
}

void TMdBaseFactDev::MontantAvoirRembourse(const QString& NUM_FACT, double& Montant, double& MontantTVA)
{
    Executer(SpMntRembFac, {{"NUM_FACT", NUM_FACT}});
    if (ModeDebug)
        LogDebug(QStringLiteral("Montant remb. facture : %1").arg(sortie(SpMntRembFac, "MONTANT")), CheminLogDebug());
    Montant = arrondi(sortie(SpMntRembFac, "MONTANT"), 2);
    MontantTVA = arrondi(sortie(SpMntRembFac, "MONTANT_TVA"), 2);
}

void TMdBaseFactDev::RechFraisPortDossier(const QString& NUM_FACT, double& MntFDP, double& MntFDD)
{
    Executer(Sp_Rec_FDP_FDD, {{"NUM_FACT", NUM_FACT}});
    MntFDP = sortie(Sp_Rec_FDP_FDD, "MNT_FDP");
    MntFDD = sortie(Sp_Rec_FDP_FDD, "MNT_FDD");
}

double TMdBaseFactDev::CAInitial(const QDate& DateDeb, const QDate& DateFin)
{
    Executer(SpCalculInitCA, {{"DATE_DEB", DateDeb}, {"DATE_FIN", DateFin}});
    return sortie(SpCalculInitCA, "MNT_CA_INIT_BIENS") + sortie(SpCalculInitCA, "MNT_CA_INIT_SERV");
}

double TMdBaseFactDev::CAInitialDepenses(const QDate& DateDeb, const QDate& DateFin)
{
    Executer(SpCalculInitCADep, {{"DATE_DEB", DateDeb}, {"DATE_FIN", DateFin}});
    return sortie(SpCalculInitCADep, "MNT_CA_INIT_DEP");
}

void TMdBaseFactDev::RechCompteArticleTVA(const QString& DF_TYPE_TVA, const QString& TYPE_PRODUIT, QString& Compte)
{
    Compte.clear();
    Executer(SpRechCompte, {{"DF_TYPE_TVA", DF_TYPE_TVA}, {"TYPE_PRODUIT", TYPE_PRODUIT}});
    Compte = texte(SpRechCompte, "WCOMPTE");
}

int TMdBaseFactDev::NbDevisPourFacture(const QString& NUM_DEVIS)
{
    Executer(SPNbDevisPourFacture, {{"NUM_DEVIS", NUM_DEVIS}});
    return entier(SPNbDevisPourFacture, "X");
}

void TMdBaseFactDev::MontantAvoirClient(
    const QString& AvoirDevis, const QString& Reglee, const QString& CLI_CODE, const QString& NUM_FACT, double& MontantHT, double& MontantTVA)
{
    MontantHT = 0;
    MontantTVA = 0;
    const bool reglee = Reglee == QStringLiteral("T");
    if (TypeDFCourant == QStringLiteral("FA") || TypeDFCourant == QStringLiteral("DV") || TypeDFCourant == QStringLiteral("BC")) {
        if (reglee || AvoirDevis == QStringLiteral("F"))
            return;
        Executer(SpAvoirClient, {{"CLI_CODE", CLI_CODE}, {"NUM_FACT", NUM_FACT}});
        MontantHT = sortie(SpAvoirClient, "MONTANT");
        MontantTVA = sortie(SpAvoirClient, "MONTANT_TVA");
    } else if (TypeDFCourant == QStringLiteral("AV")) {
        if (reglee)
            return;
        Executer(
            SpClientAvoirAV, {{"EXERCICE", IdExerciceCourant}, {"CLI_CODE", CLI_CODE}, {"NUM_FACT", NUM_FACT}, {"TYPE_DF", QStringLiteral("AV")}});
        if (texte(SpClientAvoirAV, "EXISTE") != QStringLiteral("F")) {
            MontantHT = sortie(SpClientAvoirAV, "MONTANT_HT");
            MontantTVA = sortie(SpClientAvoirAV, "MONTANT_TVA");
            return;
        }
        // Not stored yet: the credit note is what its lines in memory add up to.
        double totalTVA = 0;
        double totalTTC = 0;
        CalculTotauxDocument(NUM_FACT, QStringLiteral("AV"), QString(), QStringLiteral("F"), 0, totalTVA, totalTTC);
        MontantTVA = totalTVA;
        MontantHT = totalTTC - totalTVA;
    }
}

void TMdBaseFactDev::DupliDevis(const QString& NUM_DEVIS, const QString& NUM_FACT, int Exercice)
{
    Executer(SpDupliDevis, {{"NUM_DEVIS", NUM_DEVIS}, {"NUM_FACT", NUM_FACT}, {"EXERCICE", Exercice}});
}

void TMdBaseFactDev::DupliDevisBdC(const QString& NUM_DEVIS, const QString& NUM_BDC, int Exercice)
{
    Executer(SpDupliDevisBdC, {{"NUM_DEVIS", NUM_DEVIS}, {"NUM_BDC", NUM_BDC}, {"EXERCICE", Exercice}});
}

void TMdBaseFactDev::MiseAJourDevis(const QString& NUM_DEVIS, bool Facture)
{
    Executer(SPMiseAJourDevis, {{"NUM_DEVIS", NUM_DEVIS}, {"FACTURE", Facture ? QStringLiteral("T") : QStringLiteral("F")}});
}

bool TMdBaseFactDev::SuppAvoir(const QString& NUM_FACT)
{
    Executer(SpSuppAvoir, {{"NUM_FACT", NUM_FACT}});
    return texte(SpSuppAvoir, "SUPP_POSSIBLE") == QStringLiteral("T");
}

void TMdBaseFactDev::CoherenceFacture()
{
    Executer(SPCoherenceFacture);
}

void TMdBaseFactDev::PurgeTmpTB()
{
    Executer(SpPurgeTmpTB);
}
