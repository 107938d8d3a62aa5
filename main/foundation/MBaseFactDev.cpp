/*
 * Sets up the data module through which documents, receipts, purchases and reference tables are
 * read and written. The constructor describes the databases and declares the in-memory datasets,
 * queries, stored procedures and data sources; DataModuleCreate then locates the database and
 * opens it, creating it on a first start. Handlers attached here write some edited rows as soon as
 * they are posted or deleted, and fill calculated columns and labels. The methods at the end run
 * stored procedures and read their output parameters back from the component, so a result must be
 * read before the same component runs again.
 */
#include "MBaseFactDev.h"

#include "AppSettings.h"
#include "CommittedWrites.h"
#include "DatabaseScripts.h"
#include "DatabaseTemplate.h"
#include "DeclarationModule.h"
#include "DeclarationsTVA.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"
#include "UClasses.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <tuple>

namespace {

// The fields of a table, for an in-memory dataset that holds rows of it.
void copierStructure(TDatabase& base, const QString& table, TClientDataSet& cible)
{
    // The caller must have opened base, since the fields come from a real query. WHERE 1 = 0
    // returns the columns without a single row, so the cost does not grow with the table. The
    // table name goes into the text as it is: pass a constant, as DataModuleCreate does with
    // RECETTE.
    TQuery structure;
    structure.SetDatabase(&base);
    structure.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    structure.Open();
    for (int i = 0; i < structure.FieldCount(); ++i) {
        const TField& f = structure.Fields(i);
        // A name the target already holds is left alone, with its own type and size, so fields
        // declared beforehand are not doubled and a repeated call adds nothing.
        if (!cible.FindField(f.FieldName()))
            cible.AddField(f.FieldName(), f.DataType(), f.Size());
    }
}

// Amounts are compared in whole cents, because sums of doubles seldom land on the exact decimal:
// 0.1 + 0.2 is 0.30000000000000004, not equal to 0.3, yet both give 30 here. llround takes halves
// away from zero, for negative amounts too.
qint64 centimes(double montant)
{
    return std::llround(montant * 100.0);
}

// The number alone does not identify a document: a quote and an order may carry the same one, so
// the kind completes the key. These columns address the rows of FACTDEV and FACTOPT in the updates
// declared below and are handed to the functions that word the update errors.
const QStringList clesFacture{QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")};
const QStringList clesSauvegarde{QStringLiteral("ID")};

// Made absolute so that connecterBase can compare it as text with the location it is given.
// absoluteFilePath does not follow symbolic links: the same file reached through a link counts as
// another place, so it is neither created on a first start nor marked.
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

// Runs after a successful opening at the default place. An existing marker is left as it is; one
// that cannot be written is logged and nothing more, since the database itself is open, and the
// next start tries again.
void marquerBaseInstallee()
{
    QFile marque(marqueBaseInstallee());
    if (marque.exists())
        return;
    // flush is part of the test because QFile buffers its writes: on a full disk, write may accept
    // the bytes and the failure show up at the flush.
    if (!marque.open(QIODevice::WriteOnly) || marque.write("RAVOZEZU.GDB\n") < 0 || !marque.flush())
        qWarning("Marque de la base impossible à écrire : %s", qUtf8Printable(marque.errorString()));
}

// The database is created only on the first start in this data folder, at its default place;
// anywhere else a missing file fails the connection.
std::unique_ptr<fb::Attachment> connecterBase(const fb::ConnectParams& params)
{
    // Four cases follow. A server location is passed on without looking for a file; a local file
    // that exists is opened; a missing one at the default place, with no marker, is created; a
    // missing one elsewhere, or with the marker present, throws.
    const bool parDefaut = !fb::isServerLocation(params.location) && QFileInfo(params.location).absoluteFilePath() == cheminParDefaut();
    if (!fb::isServerLocation(params.location) && !QFileInfo::exists(params.location)) {
        if (!parDefaut || QFileInfo::exists(marqueBaseInstallee()))
            throw fb::Error(QStringLiteral("Base de données introuvable : %1").arg(params.location));
        TAttente attente(QStringLiteral("Création de la base de données, veuillez patienter..."));
        DatabaseTemplate::create(params, [&attente](int etape, int total) { attente.Avancer(etape, total); });
    }
    // A database just created goes through the same open as an existing one. If open throws, the
    // marker is not written, so it stands for a database that has really been opened once. A
    // default database that exists without a marker gets one here.
    auto base = DatabaseScripts::open(params);
    if (parDefaut)
        marquerBaseInstallee();
    return base;
}

} // namespace

// The base classes are constructed before this body runs, so the queries and procedures they are
// handed have no text yet; the Definir methods called below supply it. These objects are shared
// with the numbering and totals code: changing the columns or parameters of QrRechPref, QrTVA or
// TblFactOpt, for instance, changes what that code has to read.
TMdBaseFactDev::TMdBaseFactDev(QObject* owner)
    : QObject(owner)
    , TNumerotationDocuments(QrRechPref, QrRechNbFact)
    , TNumerotationCodes(QrRechNbClient, QrRechNbIntervenant)
    , TTotauxDocument({.CdsLigFact = CdsLigFact,
          .TblFactOpt = TblFactOpt,
          .QrTVA = QrTVA,
          .SpRecTauxTVA = SpRecTauxTVA,
          .SpMontantHT = SpMontantHT,
          .SpMontant_Fact = SpMontant_Fact,
          .SpMontantHT_BDC = SpMontantHT_BDC,
          .SpMontantHTHorsRem = SpMontantHTHorsRem,
          .SpCalculRemiseLigne = SpCalculRemiseLigne,
          .QrMontantsDocument = QrMontantsDocument})
{
    // Every committed write of the program's databases, in a transaction or committed by itself,
    // passes here: the one place the figures learn of it.
    CommittedWrites::Listen([](TDatabase& Base) {
        if (qobject_cast<TSDataBase*>(&Base))
            DonneesModifiees = true;
    });
    // Here the connection is only described. Its location is still missing: DataModuleCreate sets
    // it and opens, so code that runs between the two must not query the database.
    VaDovuzADO.DatabaseName = NomBasePrincipale;
    VaDovuzADO.AliasName = QStringLiteral("VADOVUZADO");
    VaDovuzADO.LoginPrompt = false;
    // Two workstations writing one article's stock or one year's entries follow each other: the
    // second waits for the first, as long as a save lasts, instead of being refused.
    VaDovuzADO.AttenteVerrou = AttenteVerrouReglee();
    VaDovuzADO.DatabasePrincipal = true;
    VaDovuzADO.Params = {QStringLiteral("USER NAME=") + UtilisateurBase(), QStringLiteral("PASSWORD=") + MotDePasseBase()};
    VaDovuzADO.Connector = &connecterBase;

    DbDIVAR.DatabaseName = QStringLiteral("divar.gdb");
    DbDIVAR.AliasName = QStringLiteral("DBKORVP");
    // Taken from VaDovuzADO, so this line must stay after the one that fills its Params, or
    // DbDIVAR would be left without a user.
    DbDIVAR.Params = VaDovuzADO.Params;

    BDE321.LocalShare = false;
    BDE321.MaxBufSize = 2048;
    BDE321.MaxFileHandles = 1256;
    BDE321.MemSize = 2048;
    BDE321.SharedMemSize = 2048;

    // These steps declare and link without reading a table, as no connection exists yet.
    // CdsRecette gets its columns later, in DataModuleCreate, because they are read from the
    // database.
    DefinirDataSets();
    DefinirRequetes();
    DefinirProcedures();
    DefinirSources();
}

TMdBaseFactDev::~TMdBaseFactDev() = default;

int AttenteVerrouReglee()
{
    // A workstation on a slow network may want longer; a value that is no number of seconds keeps
    // the usual wait rather than one of no wait at all.
    constexpr int Usuelle = 10, Plus = 600;
    bool ok = false;
    // Read as text and trimmed before the conversion, so " 30 " gives 30. A missing key or "10 s"
    // does not convert and gives 10; so do -1 and 601, which convert but lie outside 0 to 600.
    // Both ends of the range are accepted, so a 0 is kept as it was set.
    const int secondes = OuvrirRegistre()->value(QStringLiteral("Installation/AttenteVerrou")).toString().trimmed().toInt(&ok);
    return ok && secondes >= 0 && secondes <= Plus ? secondes : Usuelle;
}

// DeclarerChamps adds to what a dataset already holds: CdsLigFact and CdsFactures are filled in
// more than one step. The names matter as much as the types, since RemplirListeDevis copies rows
// by matching names: a renamed column would stay unfilled without an error.
void TMdBaseFactDev::DefinirDataSets()
{
    // Must come first: ART_QTE, ART_PU, ART_PU_HT, DF_MNT_LIG and DF_MNT_LIG_HT, formatted a few
    // lines below, are not in the list that follows, so they have to exist already when
    // FieldByName asks for them.
    DefinirCdsLigFact();
    // The rest of a line, with the amounts of its refund, for the lines of an invoice that a credit
    // note may take over.
    DeclarerChamps(CdsLigFact,
        {{"ID_EXERCICE", ftInteger}, {"DF_NUM", ftString, 15}, {"DF_LIG", ftInteger}, {"DF_NB_LIG", ftInteger}, {"ART_CODE", ftString, 15},
            {"ART_LIBCOURT", ftString, 100}, {"TAR_ID", ftInteger}, {"ART_DESIGNATION", ftMemo}, {"ART_DESIGNATION_TXT", ftMemo},
            {"TYP_ART", ftString, 20}, {"ART_UNITE", ftString, 7}, {"CODE_EP", ftString, 15}, {"MNT_EP", ftFloat}, {"SERV_PERS", ftString, 1},
            {"CODE_NATURE", ftString, 3}, {"CODE_ACTIVITE", ftString, 7}, {"SP_TYPE_FACTURATION", ftString, 1}, {"ART_LIEN_WEB", ftString, 255},
            {"CODE_COMPTA", ftString, 10}, {"COMPTE_TVA", ftString, 10}, {"DF_MNT_HT_REMISE", ftFloat}, {"DF_MNT_REMISE", ftFloat},
            {"DF_MNT_LIG_TTC", ftFloat}, {"MNT_TTC_TVA", ftFloat}, {"DF_TAUX_TVA", ftFloat}, {"SELECTED", ftString, 1, "", true}});
    for (const char* nom : {"ART_QTE", "DF_MNT_LIG", "DF_MNT_LIG_HT", "DF_MNT_HT_REMISE", "DF_MNT_REMISE", "DF_MNT_LIG_TTC", "MNT_TTC_TVA"})
        FormaterChamp(CdsLigFact.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(CdsLigFact.FieldByName(QStringLiteral("DF_TAUX_TVA")), QStringLiteral("#0.00%;-#0.00%;0.00%"), QStringLiteral("0.00"));
    // Until the entry screen sets its own, as the list roads print them.
    FormaterChamp(CdsLigFact.FieldByName(QStringLiteral("ART_PU")), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(CdsLigFact.FieldByName(QStringLiteral("ART_PU_HT")), QStringLiteral("### ##0.00;-### ##0.00;''"), QStringLiteral("0.00"));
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
        DeclarerChamps(*ds,
            {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDateTime}, {"CLI_RAISOC", ftString, 60},
                {"CLI_CODE", ftString, 7}, {"DF_MONTANT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT_TTC", ftFloat},
                {"DF_DEJA_REGLE", ftFloat}, {"DF_RESTE", ftFloat}, {"DF_ACOMPTE", ftFloat}, {"DF_DATE_ECHE", ftDateTime},
                {"RC_NATURE", ftString, 100}, {"RC_REF", ftString, 50}, {"RC_PAIEMENT", ftString, 20}, {"RBA_NOM", ftString, 20},
                {"RC_DATE", ftDateTime}, {"RC_MONTANT", ftFloat}});
    DeclarerChamps(CdsFactures, {{"NB_RELANCE", ftInteger}, {"DATE_RELANCE", ftDateTime}, {"DF_VALIDE", ftString, 1, "", true}});

    // The print list's kind is a word, "Facture" or "Rarod".
    DeclarerChamps(CdsFacturesDVFAImp,
        {{"DF_TYPE", ftString, 7}, {"DF_NUM", ftString, 15}, {"CLI_RAISOC", ftString, 60}, {"DF_MONTANT", ftFloat}, {"DF_DATE", ftDateTime},
            {"DF_REF", ftString, 64}, {"DF_DATE_ECHE", ftDateTime}});

    DeclarerChamps(CdsFactValid,
        {{"DF_NUM", ftString, 15}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDateTime}, {"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60},
            {"SELECTION", ftString, 1, "", true}, {"FACTURER_TTC", ftString, 1}});
    // Not stored in the row: a calculated field is filled by the OnCalcFields handler set on the
    // next line. That handler runs a stored procedure for the row, so this column needs an open
    // database although the dataset is in memory.
    CdsFactValid.AddField(QStringLiteral("DF_MONTANT"), ftFloat, 0, fkCalculated);
    CdsFactValid.OnCalcFields = [this](TDataSet& ds) { CdsFactValidCalcFields(ds); };

    // The discount is kept as the text of its number, as the merge screens read it.
    DeclarerChamps(CdsListeDevis,
        {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 64}, {"DF_REF", ftString, 64},
            {"DF_DATE", ftDate}, {"DF_SELECTION", ftString, 1, "", true}, {"DF_REMISE", ftString, 20}, {"DF_ACOMPTE", ftFloat},
            {"CLI_ADR1", ftString, 64}, {"CLI_ADR2", ftString, 64}, {"CLI_LIEU_DIT", ftString, 54}, {"CLI_BP", ftString, 20},
            {"CLI_CP", ftString, 10}, {"CLI_VILLE", ftString, 64}, {"CLI_PAYS", ftString, 54}, {"COD_CIV", ftString, 20},
            {"DF_TYPE_PAIEMENT", ftString, 30}, {"AVOIR_DEVIS", ftString, 15}, {"CIVILITE", ftInteger}, {"DF_TYPE_REMISE", ftString, 1},
            {"ENTITE_RAISOC", ftString, 64}, {"CLI_ADR_FACT", ftInteger}, {"CLI_ADR1_FACT", ftString, 38}, {"CLI_ADR2_FACT", ftString, 38},
            {"CLI_LIEU_DIT_FACT", ftString, 38}, {"CLI_BP_FACT", ftString, 15}, {"CLI_CP_FACT", ftString, 10}, {"CLI_VILLE_FACT", ftString, 54},
            {"CLI_PAYS_FACT", ftString, 54}, {"NUM_BDC_CLIENT", ftString, 30}, {"NUM_ADHERENT", ftInteger}});

    DeclarerChamps(CdsRgltRecette,
        {{"RC_DATE", ftDateTime}, {"RC_MONTANT", ftFloat}, {"TYPE_DF", ftString, 2}, {"SELECTION", ftString, 1}, {"MNT_RGLT_AFF", ftFloat},
            {"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"ORDER_ID", ftInteger}, {"RC_PAIEMENT", ftString, 20}, {"DF_NUM", ftString, 15},
            {"DF_NUM_ACPT", ftString, 15}});
    // Changes the text that is shown and leaves the stored code alone, so code that compares
    // TYPE_DF with "AC" or "FA" must read the value and not the display text.
    CdsRgltRecette.FieldByName(QStringLiteral("TYPE_DF")).OnGetText
        = [this](TField& f, QString& t, bool d) { CdsRgltRecetteTYPE_DFGetText(f, t, d); };

    DeclarerChamps(CdsAvoir,
        {{"CLI_CODE", ftString, 7}, {"NUM_FACT", ftString, 15}, {"NUM_AVOIR", ftString, 15}, {"MNT_AVOIR", ftFloat}, {"MNT_RBT", ftFloat},
            {"SELECTION", ftString, 1}, {"MNT_A_REGLER", ftFloat}});
    CdsAvoir.BeforePost = [this](TDataSet& ds) { CdsAvoirBeforePost(ds); };

    DeclarerChamps(CdsClientAttestation,
        {{"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"CLI_NOM", ftString, 30}, {"CLI_PRENOM", ftString, 30}, {"CLI_ADR1", ftString, 54},
            {"CLI_ADR2", ftString, 54}, {"CLI_LIEU_DIT", ftString, 54}, {"CLI_BP", ftString, 20}, {"CLI_CP", ftString, 10},
            {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 30}, {"CLI_CIVILITE", ftSmallint}, {"MNT_CESU", ftFloat}, {"MNT_CESU_P", ftFloat},
            {"TEXTE", ftMemo}, {"DATE_PRESTA", ftDate}, {"INTER", ftString, 54}, {"INT_DUREE", ftFloat}, {"UNIT_J_H", ftSmallint},
            {"DF_MNT_LIG", ftFloat}, {"TX_HORAIRE", ftFloat}, {"ART_LIBCOURT", ftString, 100}, {"RUPTURE", ftString, 100},
            {"DATE_PRESTA_DEBUT", ftDate}, {"MNT_AICI", ftFloat}});

    DeclarerChamps(CdsImpSelNote,
        {{"CLI_CODE", ftString, 7}, {"RAISOC", ftString, 54}, {"CLI_CIVILITE", ftString, 3}, {"CLI_COMMENTAIRE", ftMemo},
            {"CLI_NOTE_RAPPEL", ftString, 1}, {"CLI_NOTE_DATE_ECHEANCE", ftDate}, {"CLI_NOTE_DATE_CREAT", ftDateTime},
            {"CLI_NOTE_DATE_MOD", ftDateTime}, {"CLI_ADR1", ftString, 54}, {"CLI_ADR2", ftString, 54}, {"CLI_LIEU_DIT", ftString, 54},
            {"CLI_BP", ftString, 54}, {"CLI_CP", ftString, 20}, {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 54}});

    // The full version text of a backup is 35 characters: the field holds it whole.
    DeclarerChamps(CdsSauvegarde,
        {{"ID", ftInteger}, {"DATE_SVG", ftDateTime}, {"DATE_REST", ftDateTime}, {"CHEMIN", ftString, 250}, {"NOM_FIC", ftString, 70},
            {"VERSION_APP", ftString, 40}});

    // A source can be linked before its dataset is open or has fields: CdsRecette has none until
    // DataModuleCreate copies them. The sources over queries are linked in DefinirSources.
    const std::pair<TSDataSource*, TDataSet*> sources[] = {{&DsTablBord, &CdsTablBord}, {&DsFactures, &CdsFactures}, {&DsFacturesDV, &CdsFacturesDV},
        {&DsFacturesDVFAImp, &CdsFacturesDVFAImp}, {&DsFactValid, &CdsFactValid}, {&DsRecette, &CdsRecette}, {&DsRgltRecette, &CdsRgltRecette},
        {&DsAvoir, &CdsAvoir}, {&DsListeDevis, &CdsListeDevis}, {&DsSauvegarde, &CdsSauvegarde}};
    for (const auto& [source, dataSet] : sources)
        source->SetDataSet(dataSet);
}

namespace {

// The columns a receipt line is written with; the variants of the catalogue leave some out.
const QStringList colonnesRecette
    = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID"), QStringLiteral("TYPE_DF"), QStringLiteral("RC_CLI_CODE"),
        QStringLiteral("RC_MONTANT"), QStringLiteral("RC_PAIEMENT"), QStringLiteral("RC_DETAIL"), QStringLiteral("RC_POINTE"),
        QStringLiteral("RC_DATE"), QStringLiteral("RBA_NOM"), QStringLiteral("RC_NUM_PIECE"), QStringLiteral("RC_TYP_REC"), QStringLiteral("DF_NUM"),
        QStringLiteral("RC_REF"), QStringLiteral("RC_NATURE"), QStringLiteral("RC_MONTANT_TVA"), QStringLiteral("TRANSFERT_COMPTA"),
        QStringLiteral("RC_MONTANT_ECART"), QStringLiteral("RC_MONTANT_HT"), QStringLiteral("ENTITE_RAISOC"), QStringLiteral("DF_DEBOURS")};
// Also the key given for ACHAT by QrNewAchat, so a change here reaches both tables. In RECETTE,
// ORDER_ID tells apart the lines that share one receipt ID in one fiscal year.
const QStringList clesRecette = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID")};

// Takes the list by value, so the shared constant keeps its columns and the caller gets a
// shortened copy. removeAll ignores a name that is not there: a misspelled exclusion passes
// unnoticed and its column stays in the list.
QStringList sauf(QStringList colonnes, std::initializer_list<const char*> exclues)
{
    for (const char* nom : exclues)
        colonnes.removeAll(QString::fromLatin1(nom));
    return colonnes;
}

// Receipts of one calendar year, whatever the fiscal years.
QString sqlCAAnnee(int annee)
{
    // A half-open range rather than BETWEEN: for 2015 it runs from '2015-01-01' up to, but not
    // including, '2016-01-01', so a receipt of 31 December counts whatever its time of day. With
    // no receipt in the year the query still returns one row, and SOMME is null in it.
    return QStringLiteral("SELECT SUM(RC_MONTANT) AS SOMME FROM RECETTE WHERE RC_DATE >= '%1-01-01' AND RC_DATE < '%2-01-01'")
        .arg(annee)
        .arg(annee + 1);
}

// A fragment, not a query: it starts in the middle of a column list and ends with the FROM clause.
// Its users put SELECT in front, with RBA_NOM when they need it, and a WHERE or ORDER BY behind.
// BANQUE is both a column and the table.
const QString sqlBanque = QStringLiteral("BANQUE, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_DOMICI, RBA_IBAN, RBA_BIC FROM BANQUE");

// The stock alerts: the balance of an article is that of its latest movement, found at the head
// of the article's descending index.
QString sqlAlerteStock(bool parFournisseur)
{
    // An article with no movement gives null here; the comparison with the limit is then not true
    // and the article is not listed. With a limit of 5, a balance of 5 is listed, since the test
    // is <=.
    const QString solde
        = QStringLiteral("(SELECT FIRST 1 S.SUIVI_STOCK FROM STOCK S WHERE S.ART_CODE = A.ART_CODE ORDER BY S.ART_CODE DESC, S.ID DESC)");
    // The balance expression is repeated in the WHERE because a condition there cannot use the
    // alias SUIVI_STOCK. The three-argument arg replaces both %1 in one pass and does not search
    // the inserted text for marks. With parFournisseur the supplier code joins the columns and
    // :FOU_CODE becomes a parameter to set before opening.
    return QStringLiteral("SELECT A.ART_CODE, A.ART_LIBCOURT, %1 AS SUIVI_STOCK, A.ART_STOCK_LIMITE, %2"
                          "(SELECT SUM(E.STOCK_QTE) FROM STOCK E WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree') AS ENTREE, "
                          "COALESCE((SELECT SUM(O.STOCK_QTE) FROM STOCK O WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie'), 0) AS SORTIE "
                          "FROM ARTICLES A WHERE A.ACTIF = 'T' AND A.ART_ALERTE_STOCK = 'T' AND %1 <= A.ART_STOCK_LIMITE%3")
        .arg(solde, parFournisseur ? QStringLiteral("A.FOU_CODE, ") : QString(),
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

// Credit notes are subtracted through a left join, so a receipt without one keeps its full amount:
// 100 - 0 = 100. The first %s stands in the join condition, where it limits which credit notes are
// subtracted without removing a receipt; the last two stand in the WHERE and do remove receipts.
// The period parameters are DATE_DEB and DATE_FIN, not the DATE_DEB_EX and DATE_FIN_EX of the
// receipts book.
const QString sqlTotalRecette
    = QStringLiteral("SELECT SUM(COALESCE(R.RC_MONTANT, 0) - COALESCE(A.AC_MONTANT, 0)), "
                     "SUM(COALESCE(R.RC_MONTANT_HT, 0) - COALESCE(A.AC_MONTANT_HT, 0)) AS HT, "
                     "SUM(COALESCE(R.RC_MONTANT_TVA, 0) - COALESCE(A.AC_MONTANT_TVA, 0)) AS TVA "
                     "FROM RECETTE R JOIN EXERCICES E ON E.ID = R.ID_EXERCICE JOIN TYPE_RECETTE T ON T.CODE_TYP_REC = R.RC_TYP_REC "
                     "LEFT JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
                     "LEFT JOIN ACHAT A ON A.DF_NUM = R.DF_NUM AND A.ID_EXERCICE = R.ID_EXERCICE AND A.AC_TYPE_DEP = 'AVOIR' "
                     "AND COALESCE(A.DF_NUM_RBT, '') = '' %s "
                     "WHERE R.RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND R.RC_TYP_REC NOT IN ('GAINSDIV', 'PERTE') %s %s");

// COALESCE on AC_TYPE_DEP keeps the purchases whose type is null: null <> 'AVOIR' is not true, and
// they would drop out. The three %s follow a complete condition, so what replaces them begins with
// AND, or is nothing.
const QString sqlAchats
    = QStringLiteral("SELECT A.*, COALESCE(F.FOU_RAISOC, '') AS FOU_RAISOC, T.LIBELLE "
                     "FROM ACHAT A LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = A.AC_FOU_CODE LEFT JOIN TYPE_PAIEMENT T ON T.CODE = A.AC_PAIEMENT "
                     "WHERE A.AC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND COALESCE(A.AC_TYPE_DEP, '') <> 'AVOIR' %s %s %s "
                     "ORDER BY A.AC_DATE, A.ID");

// Keeps the WHERE of sqlAchats and its join to FOURNISSEUR, so the same conditions on A and F fit
// both texts and the sums agree with the list. TYPE_PAIEMENT is not joined here and there are two
// marks, not three: a condition on T cannot be used.
const QString sqlTotalAchat = QStringLiteral("SELECT SUM(A.AC_MONTANT) AS TTC, SUM(A.AC_MONTANT_HT) AS HT, SUM(A.AC_MONTANT_TVA) AS TVA "
                                             "FROM ACHAT A LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = A.AC_FOU_CODE "
                                             "WHERE A.AC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND COALESCE(A.AC_TYPE_DEP, '') <> 'AVOIR' %s %s");

// A link of a quote to the documents made from it, with the kind of the quote or order.
// A quote and an order may share a number: the source is the one of the link's kind.
QString sqlLienDevis(const QString& table, const QString& colonne, const QString& typeSource)
{
    // typeSource goes into the text as SQL, not as a value: pass a column such as L.TYPE_DEVIS or
    // a quoted literal such as 'DV'. If number 12 exists both as a quote and as an order, a link
    // of kind DV joins the quote alone. The left join keeps a link whose source document is not
    // found.
    return QStringLiteral("SELECT L.*, COALESCE(F.DF_TYPE, '') AS DF_TYPE FROM %1 L LEFT JOIN FACTDEV F ON F.DF_NUM = L.NUM_DEVIS "
                          "AND F.DF_TYPE = %3 WHERE L.%2 = :DF_NUM")
        .arg(table, colonne, typeSource);
}

} // namespace

// The text is a pattern, not yet a query: four %s wait for extra conditions, two in the receipts
// half, where R, E, T and C can be used, and two in the credit-note half, where the names are A, E
// and F. They follow a complete condition, so a replacement starts with AND. Both halves must keep
// the same columns in the same order for the UNION. For a credit note the sums are negated, while
// the RC_MONTANT column shows AC_MONTANT with its stored sign.
const QString& ModeleLivreRecettes()
{
    return sqlERecette;
}

// The same sort of pattern, with three marks in front of the ORDER BY. QrAchats is declared with
// it as it stands, so its text has to be completed before it is opened.
const QString& ModeleLivreAchats()
{
    return sqlAchats;
}

// Declares the queries in three ways: DeclarerLecture and DeclarerEnCache take a name and a text,
// while DeclarerModifiable also takes the update object, the table, its key columns and, where
// given, the columns a row is written with. It runs from the constructor, before the database has
// a location, so nothing here may open a query. Setting the parameters is left to the code that
// opens them.
void TMdBaseFactDev::DefinirRequetes()
{
    // Company, settings and reference tables.
    DeclarerModifiable(QrEntreprise, UpdEntreprise, QStringLiteral("QrEntreprise"), QStringLiteral("SELECT * FROM ENTREPRISE"),
        QStringLiteral("ENTREPRISE"), {QStringLiteral("ENT_RAISOC")});
    DeclarerEnCache(QrParamGene, QStringLiteral("QrParamGene"), QStringLiteral("SELECT PWD FROM PARAM_GENE_APPLI"));
    // This dataset and QrParamGeneAppli below both write to PARAM_GENE_APPLI, by ID, with column
    // lists that do not overlap: five columns here, MAJ_COMMUNE there. Keep them apart, or saving
    // one could write over what the other has just saved.
    DeclarerModifiable(QrParamGeneSR, UpdParamGeneSR, QStringLiteral("QrParamGeneSR"), QStringLiteral("SELECT * FROM PARAM_GENE_APPLI"),
        QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")},
        {QStringLiteral("SVG_DATE_DERN_SVG"), QStringLiteral("SVG_DATE_DERN_REST"), QStringLiteral("CHARTTYPE"), QStringLiteral("GRAPH_3D"),
            QStringLiteral("GRAPH_CUMUL")});
    DeclarerModifiable(QrParamGeneAppli, UpdParamGeneAppli, QStringLiteral("QrParamGeneAppli"),
        QStringLiteral("SELECT ID, MAJ_COMMUNE FROM PARAM_GENE_APPLI"), QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")},
        {QStringLiteral("MAJ_COMMUNE")});
    DeclarerEnCache(QrPrefixe, QStringLiteral("QrPrefixe"), QStringLiteral("SELECT DF_DUR_VAL_DEV FROM PREFIXE"));
    DeclarerLecture(QrPrefixe2, QStringLiteral("QrPrefixe2"), QStringLiteral("SELECT * FROM PREFIXE"));
    DeclarerLecture(QrRechPref, QStringLiteral("QrRechPref"), QStringLiteral("SELECT * FROM PREFIXE"));
    DeclarerLecture(QrTypeArt, QStringLiteral("QrTypeArt"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_ART'"));
    DeclarerLecture(QrLanguage, QStringLiteral("QrLanguage"), QStringLiteral("SELECT * FROM LANGUAGE WHERE CODE_LANG = :CODE_LANG"));
    DeclarerLecture(QrRechLangue, QStringLiteral("QrRechLangue"), QStringLiteral("SELECT CODE_LANG, LIBELLE_LANG FROM LANGUAGE"));
    DeclarerLecture(QrImpression, QStringLiteral("QrImpression"), QStringLiteral("SELECT * FROM IMPRESSION"));
    DeclarerLecture(QrImprimante, QStringLiteral("QrImprimante"), QStringLiteral("SELECT * FROM LISTE_IMPRIMANTES"));
    DeclarerEnCache(TblParamMessagerie, QStringLiteral("TblParamMessagerie"), QStringLiteral("SELECT * FROM PARAM_MAIL"));
    DeclarerLecture(QrLiens, QStringLiteral("QrLiens"), QStringLiteral("SELECT * FROM LIEN_WEB ORDER BY CODE_LIEN DESC"));
    DeclarerLecture(QrRechIndexSiteWeb, QStringLiteral("QrRechIndexSiteWeb"), QStringLiteral("SELECT LIEN, TAG FROM LIEN_WEB WHERE TAG = :TAG"));
    DeclarerEnCache(QrTVA, QStringLiteral("QrTVA"), QStringLiteral("SELECT * FROM TVA"));
    DeclarerLecture(QrMontantsDocument, QStringLiteral("QrMontantsDocument"), SqlMontantsDocument);
    DeclarerEnCache(QrPays, QStringLiteral("QrPays"), QStringLiteral("SELECT * FROM PAYS WHERE LIB_PAYS = :LIB_PAYS"));
    DeclarerLecture(QrListeEntites, QStringLiteral("QrListeEntites"), QStringLiteral("SELECT * FROM ENTITE ORDER BY ENTITE_RAISOC"));
    DeclarerEnCache(QrEntite, QStringLiteral("QrEntite"), QStringLiteral("SELECT * FROM ENTITE WHERE ENTITE_RAISOC = :ENTITE_RAISOC"));
    DeclarerLecture(QrRechParamSP, QStringLiteral("QrRechParamSP"), QStringLiteral("SELECT * FROM SERV_PERS"));
    DeclarerLecture(QrRechCommission, QStringLiteral("QrRechCommission"), QStringLiteral("SELECT * FROM COMMISSION_BQE WHERE CODE = :CODE"));
    DeclarerLecture(QrPaiement, QStringLiteral("QrPaiement"), QStringLiteral("SELECT * FROM TYPE_PAIEMENT WHERE CODE = :PAIEMENT"));
    DeclarerLecture(QrPaiement2, QStringLiteral("QrPaiement2"), QStringLiteral("SELECT * FROM TYPE_PAIEMENT"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, ") + sqlBanque + QStringLiteral(" ORDER BY RBA_NOM"));
    DeclarerLecture(QrBanqueEdt, QStringLiteral("QrBanqueEdt"), QStringLiteral("SELECT ") + sqlBanque + QStringLiteral(" WHERE RBA_NOM = :RBA_NOM"));
    DeclarerLecture(QrBanqueEdt_2, QStringLiteral("QrBanqueEdt_2"), QStringLiteral("SELECT ") + sqlBanque + QStringLiteral(" ORDER BY RBA_NOM"));
    DeclarerLecture(QrCptBqe, QStringLiteral("QrCptBqe"), QStringLiteral("SELECT COUNT(*) FROM BANQUE"));
    DeclarerLecture(QrSeuilExercice, QStringLiteral("QrSeuilExercice"), QStringLiteral("SELECT COUNT(*) FROM BANQUE"));

    // Fiscal years, periods, turnover and contributions. Only the dates of a fiscal year count.
    DeclarerEnCache(QrExercice, QStringLiteral("QrExercice"), QStringLiteral("SELECT * FROM EXERCICES"));
    // DT_FIN_EX + 1 is the day after the last one and the comparison is strict, so the whole last
    // day belongs to the year: with an end of 2023-12-31, 18:00 on that day is still before
    // 2024-01-01. Closed years are left out, so a date that falls in one finds no row.
    DeclarerEnCache(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("SELECT * FROM EXERCICES WHERE EX_CLOTURE = 'F' AND DT_DEB_EX <= :DAT_EXE AND :DAT_EXE < DT_FIN_EX + 1"));
    DeclarerEnCache(QrEXInitCA, QStringLiteral("QrEXInitCA"), QStringLiteral("SELECT * FROM EXERCICES WHERE ID = 1"));
    DeclarerLecture(
        QrPeriode, QStringLiteral("QrPeriode"), QStringLiteral("SELECT ANNEE, SERV_SEUIL, BIENS_SEUIL FROM PERIODES WHERE ANNEE = :ANNEE"));
    DeclarerLecture(
        QrPeriode2, QStringLiteral("QrPeriode2"), QStringLiteral("SELECT ANNEE, SERV_SEUIL, BIENS_SEUIL FROM PERIODES WHERE ANNEE = :ANNEE"));
    DeclarerModifiable(QrPeriodes, UpdPeriode, QStringLiteral("QrPeriodes"), QStringLiteral("SELECT * FROM PERIODES ORDER BY ANNEE"),
        QStringLiteral("PERIODES"), {QStringLiteral("ANNEE")});
    QrPeriodes.AfterPost = [this](TDataSet& ds) { QrPeriodesAfterPost(ds); };
    DeclarerModifiable(QrContFormPro, UpdContFormPro, QStringLiteral("QrContFormPro"), QStringLiteral("SELECT * FROM CONT_FORM_PRO"),
        QStringLiteral("CONT_FORM_PRO"), {QStringLiteral("ANNEE")},
        {QStringLiteral("TX_CONT_FORM"), QStringLiteral("ANNEE"), QStringLiteral("FORCER_TAUX")});
    QrContFormPro.AfterPost = [this](TDataSet& ds) { QrContFormProAfterPost(ds); };
    DeclarerEnCache(QrValeurCA, QStringLiteral("QrValeurCA"), QStringLiteral("SELECT VALEUR_CA FROM PERIODES WHERE ANNEE = :ANNEE"));
    DeclarerLecture(QrSeuilsTVA, QStringLiteral("QrSeuilsTVA"), QStringLiteral("SELECT * FROM SEUILS_TVA WHERE ANNEE = :ANNEE"));
    DeclarerLecture(QrAccre, QStringLiteral("QrAccre"), QStringLiteral("SELECT * FROM ACCRE ORDER BY ANNEE"));
    DeclarerLecture(TblInitCA, QStringLiteral("TblInitCA"), QStringLiteral("SELECT * FROM INIT_CA WHERE ANNEE = :ANNEE"));
    // Narrower than sqlCAAnnee: it keeps to one fiscal year and to receipts of type RECETTE,
    // whereas the yearly queries below add up receipts of every type by calendar year. The two
    // sums can therefore differ for the same dates.
    DeclarerLecture(QrCalcCA, QStringLiteral("QrCalcCA"),
        QStringLiteral("SELECT SUM(RC_MONTANT) FROM RECETTE WHERE ID_EXERCICE = :EXERCICE AND RC_TYP_REC = 'RECETTE' "
                       "AND RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN"));
    DeclarerLecture(QrRechCA, QStringLiteral("QrRechCA"), sqlCAAnnee(2015));
    // One query object per year, with the year fixed in its text, so there is no parameter to set.
    // A new year needs a member and a row here. The unusual capitals of QrREchCA2021 are those of
    // the member itself.
    const std::tuple<TQuery*, const char*, int> parAnnee[] = {{&QrRechCA2016, "QrRechCA2016", 2016}, {&QrRechCA2017, "QrRechCA2017", 2017},
        {&QrRechCA2018, "QrRechCA2018", 2018}, {&QrRechCA2019, "QrRechCA2019", 2019}, {&QrRechCA2020, "QrRechCA2020", 2020},
        {&QrREchCA2021, "QrREchCA2021", 2021}, {&QrRechCA2022, "QrRechCA2022", 2022}, {&QrRechCA2023, "QrRechCA2023", 2023}};
    for (const auto& [requete, nom, annee] : parAnnee)
        DeclarerLecture(*requete, QString::fromLatin1(nom), sqlCAAnnee(annee));
    DeclarerEnCache(QrRgltCharges, QStringLiteral("QrRgltCharges"),
        QStringLiteral("SELECT * FROM RGLT_CHARGES WHERE PERIODE_DU = :PERIODE_DU AND PERIODE_AU = :PERIODE_AU"));
    // Returns a constant instead of columns: the answer is whether a row comes back. Keep the
    // condition the same as that of QrRgltCharges, or the test would speak of another period than
    // the row read there.
    DeclarerEnCache(QrRechRgltChrg, QStringLiteral("QrRechRgltChrg"),
        QStringLiteral("SELECT 'X' FROM RGLT_CHARGES WHERE PERIODE_DU = :PERIODE_DU AND PERIODE_AU = :PERIODE_AU"));
    DeclarerLecture(QrRechDecla, QStringLiteral("QrRechDecla"), SqlDeclarationsDeposees);

    // Sales documents and their lines.
    const QString sqlDocument = QStringLiteral("SELECT * FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE");
    // Reads one document by number and kind. Its posts are written at once by QrFactureAfterPost;
    // QrFactureAss, below, has the same text but gets no such handler here, so applying its
    // changes is left to the code that uses it.
    DeclarerModifiable(QrFacture, UpdFacture, QStringLiteral("QrFacture"), sqlDocument, QStringLiteral("FACTDEV"), clesFacture);
    QrFacture.AfterPost = [this](TDataSet& ds) { QrFactureAfterPost(ds); };
    // Called for a row whose update failed: the exception, the action to take and the key columns
    // go to GestionErreurMiseAJour. The lambda captures nothing, so the answer it keeps in
    // ErreurMiseAJour is not tied to this module object.
    QrFacture.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesFacture);
    };
    DeclarerModifiable(QrFactureAss, UpdFactureAss, QStringLiteral("QrFactureAss"), sqlDocument, QStringLiteral("FACTDEV"), clesFacture);
    DeclarerModifiable(QrFactureAV, UpdFactureAV, QStringLiteral("QrFactureAV"),
        QStringLiteral("SELECT * FROM FACTDEV WHERE ID_EXERCICE = :ID_EXERCICE AND DF_TYPE IN ('AV', 'AA')"), QStringLiteral("FACTDEV"), clesFacture);
    // The alert's documents, due before LENDEMAIN, the day after today: a time of day never hides one.
    DeclarerEnCache(QrAlerteFactures, QStringLiteral("QrAlerteFactures"), QStringLiteral("SELECT * FROM ALERTE_FACTURES(:LENDEMAIN)"));
    DeclarerLecture(
        QrListeDevis, QStringLiteral("QrListeDevis"), QStringLiteral("SELECT * FROM FACTDEV WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = 'DV'"));
    DeclarerLecture(QrListeBdC, QStringLiteral("QrListeBdC"), QStringLiteral("SELECT * FROM FACTDEV WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = 'BC'"));
    // The parameter is DF_VALID, one letter short of the column DF_VALIDE: its value, T or F,
    // chooses between validated invoices and those still to validate. Settled and cancelled ones
    // are left out in both cases.
    DeclarerLecture(QrFactValid, QStringLiteral("QrFactValid"),
        QStringLiteral("SELECT * FROM FACTDEV WHERE ID_EXERCICE = :ID_EXERCICE AND DF_TYPE = 'FA' AND DF_ANNULEE = 'F' "
                       "AND DF_REGLEE = 'F' AND DF_VALIDE = :DF_VALID"));
    DeclarerLecture(QrTopEcheance, QStringLiteral("QrTopEcheance"),
        QStringLiteral("SELECT CLI_RAISOC, DF_NUM, DF_TYPE, DF_DATE_ECHEANCE FROM FACTDEV WHERE DF_TYPE IN ('DV', 'BC', 'FA') "
                       "AND DF_REGLEE = 'F' AND DF_ANNULEE = 'F' ORDER BY DF_DATE_ECHEANCE DESC"));
    DeclarerLecture(QrNbDevis, QStringLiteral("QrNbDevis"), QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'DV'"));
    DeclarerLecture(QrNbBdC, QStringLiteral("QrNbBdC"), QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'BC'"));
    DeclarerLecture(QrNbFactures, QStringLiteral("QrNbFactures"), QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'"));
    DeclarerEnCache(TblFactures, QStringLiteral("TblFactures"), QStringLiteral("SELECT COUNT(*) FROM FACTDEV"));
    // Its text is given by the numbering that runs it.
    DeclarerLecture(QrRechNbFact, QStringLiteral("QrRechNbFact"), QString());
    DeclarerLecture(QrRechFacture, QStringLiteral("QrRechFacture"),
        QStringLiteral("SELECT DF_TYPE_REMISE, DF_REMISE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"));
    DeclarerLecture(QrRechRemise, QStringLiteral("QrRechRemise"),
        QStringLiteral("SELECT DF_REMISE, DF_TYPE_REMISE, MNT_REMISE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    // The answer is whether a row exists, hence the constant. A null DF_TYPE_REMISE fails the <>
    // test just as 'A' does, so a line without a discount type does not count even when DF_REMISE
    // is above 0.
    DeclarerLecture(QrRechRem, QStringLiteral("QrRechRem"),
        QStringLiteral("SELECT 'X' FROM LIGNE_DF WHERE ID_EXERCICE = :ID_EXERCICE AND DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    DeclarerLecture(QrRechRemCF, QStringLiteral("QrRechRemCF"),
        QStringLiteral("SELECT 'X' FROM LIGNE_CF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE "
                       "AND DF_TYPE_REMISE <> 'A' AND DF_REMISE > 0"));
    DeclarerLecture(QrRechUnite, QStringLiteral("QrRechUnite"),
        QStringLiteral("SELECT 'X' FROM LIGNE_DF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(UNITE) <> ''"));
    DeclarerLecture(QrRechUniteCF, QStringLiteral("QrRechUniteCF"),
        QStringLiteral("SELECT 'X' FROM LIGNE_CF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(UNITE) <> ''"));
    DeclarerLecture(QrRechServPers, QStringLiteral("QrRechServPers"),
        QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND SERV_PERS = 'T'"));
    const QString lignesArticles
        = QStringLiteral(" FROM LIGNE_DF WHERE ID_EXERCICE = :ID_EXERCICE AND DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND TRIM(ART_CODE) <> ''");
    DeclarerEnCache(QrRechRensArtDF, QStringLiteral("QrRechRensArtDF"), QStringLiteral("SELECT *") + lignesArticles);
    DeclarerEnCache(QrRechRensArtCF, QStringLiteral("QrRechRensArtCF"), QStringLiteral("SELECT ART_CODE") + lignesArticles);
    // A line is identified by document number, kind and line number; with the first two alone, one
    // update would hit the whole document. The second list names the columns a line is written
    // with, so a column that is to be edited through this dataset must be added to it as well.
    DeclarerModifiable(QrLigneDF, UpdLigneDF, QStringLiteral("QrLigneDF"), QStringLiteral("SELECT * FROM LIGNE_DF"), QStringLiteral("LIGNE_DF"),
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_LIG")},
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_LIG"), QStringLiteral("ART_CODE"), QStringLiteral("ART_QTE"),
            QStringLiteral("ART_PU"), QStringLiteral("DF_MNT_LIG"), QStringLiteral("DF_TYPE_TVA"), QStringLiteral("DF_REMISE"),
            QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("DF_SAUT_LG"), QStringLiteral("ART_DESIGNATION"), QStringLiteral("DF_NB_LIG"),
            QStringLiteral("TYPE_ART"), QStringLiteral("CODE_EP"), QStringLiteral("MNT_EP"), QStringLiteral("ART_DESIGNATION_TXT"),
            QStringLiteral("SERV_PERS"), QStringLiteral("MNT_A_ZERO"), QStringLiteral("UNITE")});
    // One text for two datasets: QrFactureOpt, through which the row is written, and TblFactOpt,
    // which the constructor hands to the totals. A change to the columns or parameters reaches
    // both.
    const QString sqlOptions = QStringLiteral("SELECT * FROM FACTOPT WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE");
    DeclarerModifiable(QrFactureOpt, UpdFactureOpt, QStringLiteral("QrFactureOpt"), sqlOptions, QStringLiteral("FACTOPT"), clesFacture,
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_FRAIS_PORT"), QStringLiteral("DF_FRAIS_DOSSIER"),
            QStringLiteral("DF_ESCOMPTE")});
    DeclarerEnCache(TblFactOpt, QStringLiteral("TblFactOpt"), sqlOptions);
    DeclarerLecture(QrRechEscompte, QStringLiteral("QrRechEscompte"),
        QStringLiteral("SELECT DF_ESCOMPTE FROM FACTOPT WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND DF_ESCOMPTE > 0"));
    // For an invoice the kind comes from the link itself, since the source may be a quote or an
    // order. For an order, in the next statement, the source is a quote, so the literal 'DV' is
    // passed with its quotes.
    DeclarerLecture(QrRechLienDevFact, QStringLiteral("QrRechLienDevFact"),
        sqlLienDevis(QStringLiteral("LIEN_DEV_FACT"), QStringLiteral("NUM_FACT"), QStringLiteral("L.TYPE_DEVIS")));
    DeclarerLecture(QrRechLienDevBdC, QStringLiteral("QrRechLienDevBdC"),
        sqlLienDevis(QStringLiteral("LIEN_DEV_BDC"), QStringLiteral("NUM_BDC"), QStringLiteral("'DV'")));
    DeclarerLecture(QrTypePaiementFact, QStringLiteral("QrTypePaiementFact"),
        QStringLiteral("SELECT T.PAIEMENT FROM FACTDEV F JOIN TYPE_PAIEMENT T ON T.CODE = F.DF_TYPE_PAIEMENT "
                       "WHERE F.DF_NUM = :DF_NUM AND F.CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrTypePaiementCli, QStringLiteral("QrTypePaiementCli"),
        QStringLiteral("SELECT T.PAIEMENT FROM CLIENT C JOIN TYPE_PAIEMENT T ON T.CODE = C.DF_TYPE_PAIEMENT "
                       "WHERE C.CLI_CODE = :CLI_CODE"));
    // The check lists invoices only: a quote may carry the same number.
    DeclarerLecture(QrControleCoherence, QStringLiteral("QrControleCoherence"),
        QStringLiteral("SELECT C.*, F.DF_REF, F.CLI_RAISOC, F.DF_DATE, F.DF_REGLEE, F.DF_DATE_REGLEE "
                       "FROM COHERENCE_RECETTE C JOIN FACTDEV F ON F.DF_NUM = C.DF_NUM AND F.DF_TYPE = 'FA'"));

    // Deposit invoices.
    const QStringList cleAcompte = {QStringLiteral("DF_NUM")};
    DeclarerModifiable(QrFactureAC, UpdFactureAC, QStringLiteral("QrFactureAC"), QStringLiteral("SELECT * FROM FACTACT WHERE DF_NUM = :DF_NUM"),
        QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC.OnNewRecord = [this](TDataSet& ds) { QrFactureACNewRecord(ds); };
    DeclarerModifiable(QrFactureAC2, UpdFactureAC2, QStringLiteral("QrFactureAC2"), QStringLiteral("SELECT * FROM FACTACT WHERE DF_REGLEE = 'F'"),
        QStringLiteral("FACTACT"), cleAcompte);
    QrFactureAC2.OnNewRecord = [this](TDataSet& ds) { QrFactureAC2NewRecord(ds); };
    DeclarerLecture(QrFactValidAcpt, QStringLiteral("QrFactValidAcpt"),
        QStringLiteral("SELECT * FROM FACTACT WHERE DF_FACT_ASS = :DF_FACT_ASS AND DF_REGLEE = 'T'"));
    // Finds the open deposits by exact amount, so the value passed must equal the stored one:
    // 99.99 does not find 100. The left join keeps a deposit whose invoice is not found; COALESCE
    // then gives its customer and reference as blank text instead of null.
    DeclarerEnCache(QrRechAcompte, QStringLiteral("QrRechAcompte"),
        QStringLiteral("SELECT A.DF_NUM, A.DF_DATE_ACT, A.DF_FACT_ASS, COALESCE(F.CLI_RAISOC, '') AS CLI_RAISOC, "
                       "COALESCE(F.DF_REF, '') AS DF_REF FROM FACTACT A "
                       "LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' "
                       "WHERE A.DF_MONTANT = :DF_MONTANT AND A.DF_REGLEE = 'F' AND A.DF_ANNULEE = 'F'"));
    DeclarerEnCache(QrRechAvoirAcompte, QStringLiteral("QrRechAvoirAcompte"), QStringLiteral("SELECT * FROM FACTACT WHERE DF_AC_AV_ASS = :DF_NUM"));
    DeclarerEnCache(TblFactACTempo, QStringLiteral("TblFactACTempo"), QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_FACT_ASS = 'NUM_TEMPO'"));
    DeclarerLecture(QrTypePaiementFActAC, QStringLiteral("QrTypePaiementFActAC"),
        QStringLiteral("SELECT T.PAIEMENT FROM FACTACT A JOIN TYPE_PAIEMENT T ON T.CODE = A.DF_MODE_PAIEMENT "
                       "WHERE A.DF_NUM = :DF_NUM AND A.CLI_CODE = :CLI_CODE"));

    // Receipts and credit notes. Each line of a receipt is its own row: every statement addresses
    // it by the three key columns, or one line's change would be written over its siblings.
    const QString sqlRecettesExercice = QStringLiteral("SELECT * FROM RECETTE WHERE ID_EXERCICE = :ID_EXERCICE");
    DeclarerModifiable(
        QrNewRecette, UpdNewRecette, QStringLiteral("QrNewRecette"), sqlRecettesExercice, QStringLiteral("RECETTE"), clesRecette, colonnesRecette);
    DeclarerModifiable(QrRecetteEcart, UpdRecetteEcart, QStringLiteral("QrRecetteEcart"), sqlRecettesExercice, QStringLiteral("RECETTE"), clesRecette,
        sauf(colonnesRecette, {"DF_DEBOURS"}));
    const QStringList colonnesMajRecette = [] {
        // Of the 22 shared columns three go and CODE_COMPTA comes in, which makes 20. indexOf
        // finds TRANSFERT_COMPTA at 17, so CODE_COMPTA lands at 18, right after it. If
        // TRANSFERT_COMPTA were ever dropped from colonnesRecette, indexOf would return -1 and the
        // new column would go to the head of the list.
        QStringList c = sauf(colonnesRecette, {"RC_MONTANT_HT", "ENTITE_RAISOC", "DF_DEBOURS"});
        c.insert(c.indexOf(QStringLiteral("TRANSFERT_COMPTA")) + 1, QStringLiteral("CODE_COMPTA"));
        return c;
    }();
    DeclarerModifiable(QrMajRecette, UpdMajRecette, QStringLiteral("QrMajRecette"), sqlRecettesExercice + QStringLiteral(" AND ID = :ID_RECETTE"),
        QStringLiteral("RECETTE"), clesRecette, colonnesMajRecette);
    DeclarerModifiable(QrRgltRecette, UpdRgltRecette, QStringLiteral("QrRgltRecette"),
        QStringLiteral("SELECT * FROM RECETTE WHERE RC_CLI_CODE = :CLI_CODE AND DF_NUM IN ('TEMPO', 'TEMPO_ACPT') ORDER BY RC_MONTANT DESC"),
        QStringLiteral("RECETTE"), clesRecette, sauf(colonnesRecette, {"DF_DEBOURS"}));
    DeclarerLecture(QrRecette, QStringLiteral("QrRecette"),
        QStringLiteral("SELECT SUM(RC_MONTANT) AS RC_MONTANT FROM RECETTE WHERE DF_NUM = :DF_NUM AND TYPE_DF = :TYPE_DF "
                       "AND ID_EXERCICE = :ID_EXERCICE"));
    DeclarerLecture(QrDeValidRec, QStringLiteral("QrDeValidRec"), QStringLiteral("SELECT * FROM RECETTE WHERE DF_NUM = :DF_NUM"));
    // The same list serves as key and as written columns, so an update finds a link by its six old
    // values, whichever of them changes. The order column is called ID_ORDER here, but ORDER_ID in
    // RECETTE.
    const QStringList colonnesLien = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ID_ORDER"), QStringLiteral("DF_NUM"),
        QStringLiteral("DF_TYPE"), QStringLiteral("CLI_CODE")};
    DeclarerModifiable(QrLienRecFact, UpdLienRecFact, QStringLiteral("QrLienRecFact"),
        QStringLiteral("SELECT * FROM LIEN_FACT_RECETTE WHERE ID_EXERCICE = :ID_EXERCICE"), QStringLiteral("LIEN_FACT_RECETTE"), colonnesLien,
        colonnesLien);
    // Declared with the pattern as it stands, %s included, so its text must be completed before it
    // is opened. LIBELLE is not in the SQL: the query brings back the code RC_PAIEMENT, and
    // QrERecetteCalcFields turns it into a label row by row.
    DeclarerLecture(QrERecette, QStringLiteral("QrERecette"), sqlERecette);
    QrERecette.AddField(QStringLiteral("LIBELLE"), ftString, 60, fkCalculated);
    QrERecette.OnCalcFields = [this](TDataSet& ds) { QrERecetteCalcFields(ds); };
    DeclarerEnCache(QrTotalRecette, QStringLiteral("QrTotalRecette"), sqlTotalRecette);
    DeclarerEnCache(QrCliAvoir, QStringLiteral("QrCliAvoir"), QStringLiteral("SELECT * FROM CLI_AVOIR WHERE CLI_CODE = :CLI_CODE"));
    DeclarerLecture(
        QrCliAvoir_2, QStringLiteral("QrCliAvoir_2"), QStringLiteral("SELECT * FROM CLI_AVOIR WHERE CLI_CODE = :CLI_CODE AND DF_RBT = 'F'"));
    // Sorted by position: 3 is MNT_CA, and 1, the customer code, settles equal amounts so that the
    // order does not vary from one run to the next. A column added in front of MNT_CA means
    // changing the 3. Receipts whose DF_DEBOURS is not 'F' are not counted.
    DeclarerLecture(QrTopClients, QStringLiteral("QrTopClients"),
        QStringLiteral("SELECT R.RC_CLI_CODE, C.CLI_RAISOC, SUM(R.RC_MONTANT_HT) AS MNT_CA FROM RECETTE R "
                       "JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
                       "WHERE R.RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN AND R.DF_DEBOURS = 'F' "
                       "GROUP BY R.RC_CLI_CODE, C.CLI_RAISOC ORDER BY 3 DESC, 1"));

    // Purchases, schedules and accounting.
    DeclarerModifiable(QrNewAchat, UpdNewAchat, QStringLiteral("QrNewAchat"), QStringLiteral("SELECT * FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE"),
        QStringLiteral("ACHAT"), clesRecette);
    DeclarerLecture(TblAchat, QStringLiteral("TblAchat"),
        QStringLiteral("SELECT * FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE AND COALESCE(DF_NUM_RBT, '') = ''"));
    DeclarerEnCache(TblAchatEcheance, QStringLiteral("TblAchatEcheance"), QStringLiteral("SELECT * FROM ACHAT WHERE BASCULE_COMPTA = 'F'"));
    DeclarerEnCache(QrAchats, QStringLiteral("QrAchats"), sqlAchats);
    DeclarerEnCache(QrTotalAchat, QStringLiteral("QrTotalAchat"), sqlTotalAchat);
    // LIBELLE is joined from PERIODICITE for display; it is not a column of ECHEANCIER, so it must
    // stay out of the written columns. The left join keeps a schedule whose period code has no
    // label.
    DeclarerModifiable(TblEcheancier, UpdEcheancier, QStringLiteral("TblEcheancier"),
        QStringLiteral("SELECT E.*, P.LIBELLE FROM ECHEANCIER E LEFT JOIN PERIODICITE P ON P.PERIODE = E.PERIODE ORDER BY E.ID DESC"),
        QStringLiteral("ECHEANCIER"), {QStringLiteral("ID")},
        {QStringLiteral("ID"), QStringLiteral("PERIODE"), QStringLiteral("DATE_DEBUT"), QStringLiteral("DATE_FIN"), QStringLiteral("AC_TYPE_DEP"),
            QStringLiteral("AC_REF"), QStringLiteral("AC_FOU_CODE"), QStringLiteral("AC_NATURE"), QStringLiteral("RBA_NOM"),
            QStringLiteral("AC_PAIEMENT"), QStringLiteral("AC_MONTANT"), QStringLiteral("DATE_DERN_ECHEANCE"), QStringLiteral("DF_TYPE_TVA"),
            QStringLiteral("TVA_RECUP"), QStringLiteral("TAUX_RECUP_TVA"), QStringLiteral("AC_MONTANT_HT"), QStringLiteral("COMPTE"),
            QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("ENTITE_RAISOC"), QStringLiteral("LIEU_OPER")});
    DeclarerEnCache(QrTransfertCompta, QStringLiteral("QrTransfertCompta"),
        QStringLiteral("SELECT T.JOURNAL, J.LIBELLE_JOURNAL, T.ID, T.DATE_PIECE, T.CODE_COMPTE, P.NOM_A_AFFICHER, T.DF_NUM, "
                       "T.DATE_ECHEANCE, T.NATURE, T.MONTANT_DEBIT, T.MONTANT_CREDIT, T.DATE_PIECE "
                       "FROM TRANSFERT_COMPTA T JOIN JOURNAUX J ON J.JOURNAL = T.JOURNAL "
                       "JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE ORDER BY T.ID"));
    DeclarerLecture(QrRechTransfertCompta, QStringLiteral("QrRechTransfertCompta"), QStringLiteral("SELECT 'X' FROM TRANSFERT_COMPTA"));

    // Customers, workers, articles, stock and reminders.
    DeclarerLecture(TblClient, QStringLiteral("TblClient"),
        QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, C.CLI_ACTIVITE, C.COD_CIV, C.CLI_SITE_WEB, C.CLI_REMISE, C.CLI_ADR_F, "
                       "C.DF_TYPE_PAIEMENT, C.CIVILITE, I.LIB_CIV, A.CLI_CP_FACT, A.CLI_VILLE_FACT FROM CLIENT C "
                       "JOIN CIVILITES I ON I.CODE_CIV = C.COD_CIV JOIN CLI_ADR_FACT A ON A.CLI_CODE = C.CLI_CODE ORDER BY C.CLI_CODE"));
    DeclarerLecture(TblContactCli, QStringLiteral("TblContactCli"), QStringLiteral("SELECT * FROM CONTACT_CLIENT WHERE CLI_CODE = :CLI_CODE"));
    // A customer without a payment kind, or with one that is not found, still gives a row, with
    // null terms. Code that reads JOURS or FIN_MOIS must allow for that.
    DeclarerLecture(QrClient, QStringLiteral("QrClient"),
        QStringLiteral("SELECT C.CLI_CODE, C.DF_TYPE_PAIEMENT, T.JOURS, T.FIN_MOIS, T.CHOIX, T.FIN_MOIS_2 FROM CLIENT C "
                       "LEFT JOIN TYPE_PAIEMENT T ON T.CODE = C.DF_TYPE_PAIEMENT WHERE C.CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrRechClient, QStringLiteral("QrRechClient"), QStringLiteral("SELECT COD_CIV, CIVILITE FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrRechClientAdr, QStringLiteral("QrRechClientAdr"), QStringLiteral("SELECT * FROM CLI_ADR WHERE CLI_CODE = :CLI_CODE"));
    // Returns the customer codes, not a count: the constructor gives it to the code numbering, as
    // it does QrRechNbIntervenant. QrNbClient and QrNbClients are the ones that count.
    DeclarerLecture(QrRechNbClient, QStringLiteral("QrRechNbClient"), QStringLiteral("SELECT CLI_CODE FROM CLIENT"));
    DeclarerLecture(QrNbClient, QStringLiteral("QrNbClient"), QStringLiteral("SELECT COUNT(*) FROM CLIENT"));
    DeclarerLecture(QrNbClients, QStringLiteral("QrNbClients"), QStringLiteral("SELECT COUNT(*) FROM CLIENT"));
    DeclarerLecture(
        QrClientProspect, QStringLiteral("QrClientProspect"), QStringLiteral("SELECT CODE_PROSPECT, COUNT(*) FROM CLIENT GROUP BY CODE_PROSPECT"));
    DeclarerLecture(QrRechNbIntervenant, QStringLiteral("QrRechNbIntervenant"), QStringLiteral("SELECT INT_CODE FROM INTERVENANT"));
    DeclarerLecture(QrNbArticles, QStringLiteral("QrNbArticles"), QStringLiteral("SELECT COUNT(*) FROM ARTICLES"));
    DeclarerLecture(QrNbProduits, QStringLiteral("QrNbProduits"), QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE TYPE_ART = 'Biens'"));
    DeclarerLecture(QrNbPrestations, QStringLiteral("QrNbPrestations"), QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE TYPE_ART = 'Services'"));
    DeclarerLecture(QrArtPU, QStringLiteral("QrArtPU"), QStringLiteral("SELECT * FROM ARTICLES WHERE ART_CODE = :ART_CODE"));
    DeclarerLecture(QrRechStock, QStringLiteral("QrRechStock"), QStringLiteral("SELECT ART_CODE FROM ARTICLES WHERE ART_GESTION_STOCK = 'T'"));
    DeclarerEnCache(QrAlerteStock, QStringLiteral("QrAlerteStock"), sqlAlerteStock(false));
    DeclarerEnCache(QrAlerteStock2, QStringLiteral("QrAlerteStock2"), sqlAlerteStock(true));
    // A credit note counts against the article; a line of any other kind gives no amount.
    DeclarerLecture(QrTopVentes, QStringLiteral("QrTopVentes"),
        QStringLiteral("SELECT CASE L.DF_TYPE WHEN 'FA' THEN SUM(L.DF_MNT_LIG_HT) WHEN 'AV' THEN -SUM(L.DF_MNT_LIG_HT) END AS MNT_CA, "
                       "L.ART_CODE, A.ART_LIBCOURT FROM LIGNE_DF L "
                       "JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE JOIN ARTICLES A ON A.ART_CODE = L.ART_CODE "
                       "WHERE F.DF_REGLEE = 'T' AND F.DF_DATE_REGLEE BETWEEN :DATE_DEB AND :DATE_FIN AND F.DF_DEBOURS = 'F' "
                       "GROUP BY L.DF_TYPE, L.ART_CODE, A.ART_LIBCOURT ORDER BY 1 DESC"));
    DeclarerLecture(QrNotes, QStringLiteral("QrNotes"),
        QStringLiteral("SELECT COUNT(*) FROM NOTES WHERE DATE_ECHEANCE <= :LIMITE AND TERMINEE = 'F' AND STATUS <> 3"));
    DeclarerLecture(
        QrClientNote, QStringLiteral("QrClientNote"), QStringLiteral("SELECT COUNT(*) FROM CLI_NOTES WHERE CLI_NOTE_DATE_ECHEANCE <= :DATE_LIMITE"));

    // Backups and supplier orders.
    const QStringList colonnesSauvegarde = {QStringLiteral("ID"), QStringLiteral("DATE_SVG"), QStringLiteral("VERSION_APP"),
        QStringLiteral("VERSION_MOT"), QStringLiteral("DATE_REST"), QStringLiteral("CHEMIN"), QStringLiteral("NOM_FIC")};
    DeclarerModifiable(TblResto, UpdResto, QStringLiteral("TblResto"), QStringLiteral("SELECT * FROM SAUVEGARDE ORDER BY DATE_SVG DESC"),
        QStringLiteral("SAUVEGARDE"), clesSauvegarde, colonnesSauvegarde);
    // Selects the backups dated up to :DATE_SUPP, that moment included. Deleting a row here
    // triggers QrFicRestoSuppAfterDelete, which writes the deletion at once. This concerns the
    // SAUVEGARDE row alone: nothing in these lines touches the backup file it names.
    DeclarerModifiable(QrFicRestoSupp, UpdFicRestoSupp, QStringLiteral("QrFicRestoSupp"),
        QStringLiteral("SELECT * FROM SAUVEGARDE WHERE DATE_SVG <= :DATE_SUPP"), QStringLiteral("SAUVEGARDE"), clesSauvegarde, colonnesSauvegarde);
    QrFicRestoSupp.AfterDelete = [this](TDataSet& ds) { QrFicRestoSuppAfterDelete(ds); };
    QrFicRestoSupp.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
        ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, clesSauvegarde, TCle::Automatique);
    };
    DeclarerModifiable(TblBdc, UpdBdc, QStringLiteral("TblBdc"), QStringLiteral("SELECT * FROM FOU_BDC ORDER BY DF_NUM DESC"),
        QStringLiteral("FOU_BDC"), {QStringLiteral("DF_NUM")});
    DeclarerModifiable(QrLigBdcFour, UpdLigBdcFour, QStringLiteral("QrLigBdcFour"), QStringLiteral("SELECT * FROM LIGNE_CF"),
        QStringLiteral("LIGNE_CF"), {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_LIG")});
    DeclarerModifiable(TblBdcLIV, UpdBdcLiv, QStringLiteral("TblBdcLIV"), QStringLiteral("SELECT * FROM BDC_LIV"), QStringLiteral("BDC_LIV"),
        {QStringLiteral("DF_NUM")},
        {QStringLiteral("DF_NUM"), QStringLiteral("BDC_LIV_ADR1"), QStringLiteral("BDC_LIV_ADR2"), QStringLiteral("BDC_LIV_LIEU_DIT"),
            QStringLiteral("BDC_LIV_BP"), QStringLiteral("BDC_LIV_CP"), QStringLiteral("BDC_LIV_VILLE"), QStringLiteral("BDC_LIV_PAYS"),
            QStringLiteral("BDC_LIV_RAISOC"), QStringLiteral("BDC_LIV_CLI_CODE")});
    DeclarerLecture(QrFouAdr, QStringLiteral("QrFouAdr"), QStringLiteral("SELECT * FROM FOU_ADR WHERE FOU_CODE = :FOU_CODE"));
    DeclarerLecture(QrFournisseur, QStringLiteral("QrFournisseur"), QStringLiteral("SELECT * FROM FOURNISSEUR"));
}

// Ties the component names used in the code to the procedures of the database. The two often
// differ, so look up the pair here before changing a procedure. Some procedures are bound to two
// components: a component holds its own parameters, so a call through one does not overwrite
// results still to be read from the other.
void TMdBaseFactDev::DefinirProcedures()
{
    DeclarerProcedure(SpIdRecette, QStringLiteral("SpIdRecette"), QStringLiteral("ID_RECETTE"));
    DeclarerProcedure(SPIdRec_Order, QStringLiteral("SPIdRec_Order"), QStringLiteral("ID_REC_ENCA"));
    DeclarerProcedure(SpIdAchat, QStringLiteral("SpIdAchat"), QStringLiteral("ID_ACHAT"));
    DeclarerProcedure(SpIdSuivi, QStringLiteral("SpIdSuivi"), QStringLiteral("ID_SUIVI"));
    DeclarerProcedure(SpNumTache, QStringLiteral("SpNumTache"), QStringLiteral("NUM_TACHE"));
    DeclarerProcedure(SP_IdLienDevFact, QStringLiteral("SP_IdLienDevFact"), QStringLiteral("ID_LIEN_DEV_FACT"));
    DeclarerProcedure(Sp_IdLienDevBdC, QStringLiteral("Sp_IdLienDevBdC"), QStringLiteral("ID_LIEN_DEV_BDC"));
    DeclarerProcedure(SpNumExercice, QStringLiteral("SpNumExercice"), QStringLiteral("NUM_EXERCICE"));
    DeclarerProcedure(SpNumDeclaTVA, QStringLiteral("SpNumDeclaTVA"), QStringLiteral("ID_DECLA_TVA"));
    DeclarerProcedure(SpRecClient, QStringLiteral("SpRecClient"), QStringLiteral("REC_CLIENT"));
    DeclarerProcedure(SpMdpClient, QStringLiteral("SpMdpClient"), QStringLiteral("MDP_CLIENT"));
    DeclarerProcedure(SpMntFact, QStringLiteral("SpMntFact"), QStringLiteral("CALCUL_MONTANT_FACT"));
    DeclarerProcedure(SpMntFact_2, QStringLiteral("SpMntFact_2"), QStringLiteral("CALCUL_MONTANT_FACT_2"));
    DeclarerProcedure(SpMntFactTTC, QStringLiteral("SpMntFactTTC"), QStringLiteral("CALCUL_MNTTVATTCREM"));
    DeclarerProcedure(SpMontantHT, QStringLiteral("SpMontantHT"), QStringLiteral("CALCUL_MONTANT_HT"));
    // The same procedure as SpMontantHT on the line above. The constructor gives both to the
    // totals code, which can thus hold two results side by side.
    DeclarerProcedure(SpMontant_Fact, QStringLiteral("SpMontant_Fact"), QStringLiteral("CALCUL_MONTANT_HT"));
    DeclarerProcedure(SpMontantHT_TVA, QStringLiteral("SpMontantHT_TVA"), QStringLiteral("CALCUL_MONTANT_HT_TVA"));
    DeclarerProcedure(SpMontant_Fact_TVA, QStringLiteral("SpMontant_Fact_TVA"), QStringLiteral("CALCUL_MONTANT_HT_TVA"));
    DeclarerProcedure(SpMontantHTByTVA, QStringLiteral("SpMontantHTByTVA"), QStringLiteral("CALCUL_MONTANT_HT_BY_TVA"));
    DeclarerProcedure(SpMontantTVA, QStringLiteral("SpMontantTVA"), QStringLiteral("CALCUL_MONTANT_TVA"));
    DeclarerProcedure(SpMontantHTHorsRem, QStringLiteral("SpMontantHTHorsRem"), QStringLiteral("CALCUL_MONTANT_FACT_HORS_REM"));
    DeclarerProcedure(SpCalculRemiseLigne, QStringLiteral("SpCalculRemiseLigne"), QStringLiteral("CALCUL_REMISE"));
    DeclarerProcedure(SpCalculMntTVAApplic, QStringLiteral("SpCalculMntTVAApplic"), QStringLiteral("CALCUL_MNT_TVA_APPLIC"));
    DeclarerProcedure(Sp_Rec_FDP_FDD, QStringLiteral("Sp_Rec_FDP_FDD"), QStringLiteral("REC_FDP_FDD"));
    DeclarerProcedure(SpMntBiensServ, QStringLiteral("SpMntBiensServ"), QStringLiteral("MNT_BIENS_SERV"));
    DeclarerProcedure(SpMnt_Biens_Serv_Edt, QStringLiteral("SpMnt_Biens_Serv_Edt"), QStringLiteral("MNT_BIENS_SERV_EDT"));
    DeclarerProcedure(SpMntServRglt, QStringLiteral("SpMntServRglt"), QStringLiteral("MNT_BIENS_SERV_RGLT"));
    DeclarerProcedure(SpRecTauxTVA, QStringLiteral("SpRecTauxTVA"), QStringLiteral("REC_TAUX_TVA"));
    DeclarerProcedure(SpRechCompte, QStringLiteral("SpRechCompte"), QStringLiteral("REC_COMPTE_ART_TVA"));
    DeclarerProcedure(SpMontantHT_BDC, QStringLiteral("SpMontantHT_BDC"), QStringLiteral("CALCUL_MONTANT_HT_BDC"));
    DeclarerProcedure(SpMontantHT_BDC_TVA, QStringLiteral("SpMontantHT_BDC_TVA"), QStringLiteral("CALCUL_MONTANT_HT_BDC_TVA"));
    DeclarerProcedure(SpMontantTVA_BDC, QStringLiteral("SpMontantTVA_BDC"), QStringLiteral("CALCUL_MONTANT_TVA_BDC"));
    DeclarerProcedure(SpMntRegleBdC, QStringLiteral("SpMntRegleBdC"), QStringLiteral("MNT_REGLE_BDC"));
    DeclarerProcedure(SpMntRegle, QStringLiteral("SpMntRegle"), QStringLiteral("CALCUL_MONTANT_REGLE"));
    // Mind the suffix: this component runs the _2 procedure, and Sp_Mnt_Acpt_Rglt_Edt, just below,
    // the one without it. MontantRegleAcompte uses this one.
    DeclarerProcedure(SpCalculMontantRegleAcpt, QStringLiteral("SpCalculMontantRegleAcpt"), QStringLiteral("CALCUL_MONTANT_REGLE_ACPT_2"));
    DeclarerProcedure(Sp_Mnt_Acpt_Rglt_Edt, QStringLiteral("Sp_Mnt_Acpt_Rglt_Edt"), QStringLiteral("CALCUL_MONTANT_REGLE_ACPT"));
    DeclarerProcedure(SpMntRegleHorsAcpte, QStringLiteral("SpMntRegleHorsAcpte"), QStringLiteral("MNT_REGLE_EDT_HACPT"));
    DeclarerProcedure(SpMntRegleAcptEdt2, QStringLiteral("SpMntRegleAcptEdt2"), QStringLiteral("MNT_REGLE_ACPTE_EDT_2"));
    DeclarerProcedure(SpMntPaye, QStringLiteral("SpMntPaye"), QStringLiteral("MNT_REGLE"));
    DeclarerProcedure(SpMntRembFac, QStringLiteral("SpMntRembFac"), QStringLiteral("MNT_AVOIR_REMB"));
    DeclarerProcedure(SpAvoirClient, QStringLiteral("SpAvoirClient"), QStringLiteral("MNT_AVOIR_CLIENT"));
    DeclarerProcedure(SpClientAvoirAV, QStringLiteral("SpClientAvoirAV"), QStringLiteral("MNT_AVOIR_CLIENT_AV"));
    DeclarerProcedure(SpMnt_Perte_Gains, QStringLiteral("SpMnt_Perte_Gains"), QStringLiteral("MNT_PERTE_GAINS"));
    DeclarerProcedure(SpEcartImputation, QStringLiteral("SpEcartImputation"), QStringLiteral("REC_ECART_IMPUTATION"));
    DeclarerProcedure(SpCalculerCommission, QStringLiteral("SpCalculerCommission"), QStringLiteral("CALCULER_COMMISSION"));
    DeclarerProcedure(SpMajRecetteDebours, QStringLiteral("SpMajRecetteDebours"), QStringLiteral("MAJ_RECETTE_DEBOURS"));
    DeclarerProcedure(SpMajClientAcompte, QStringLiteral("SpMajClientAcompte"), QStringLiteral("MAJ_CLIENT_ACOMPTE"));
    DeclarerProcedure(SpRechFactDebours, QStringLiteral("SpRechFactDebours"), QStringLiteral("REC_FACT_DEBOURS"));
    DeclarerProcedure(SpRechFactDeboursAcpt, QStringLiteral("SpRechFactDeboursAcpt"), QStringLiteral("REC_FACT_DEBOURS_ACPT"));
    DeclarerProcedure(SpControleCoherence, QStringLiteral("SpControleCoherence"), QStringLiteral("CONTROLE_RECETTE"));
    DeclarerProcedure(SPCoherenceFacture, QStringLiteral("SPCoherenceFacture"), QStringLiteral("COHERENCE_FACTURE"));
    DeclarerProcedure(SpMajMontant, QStringLiteral("SpMajMontant"), QStringLiteral("MAJ_MONTANT"));
    DeclarerProcedure(SpDupliDevis, QStringLiteral("SpDupliDevis"), QStringLiteral("DUPLI_DEVIS"));
    DeclarerProcedure(SpDupliDevisBdC, QStringLiteral("SpDupliDevisBdC"), QStringLiteral("DUPLI_DEVIS_2"));
    DeclarerProcedure(SpCreerLigneDevis, QStringLiteral("SpCreerLigneDevis"), QStringLiteral("CREER_LIGNE_DEVIS"));
    DeclarerProcedure(SpCreationFacture, QStringLiteral("SpCreationFacture"), QStringLiteral("CREATION_FACTURE"));
    DeclarerProcedure(SPMiseAJourDevis, QStringLiteral("SPMiseAJourDevis"), QStringLiteral("MISE_A_JOUR_DEVIS"));
    DeclarerProcedure(SPNbDevisPourFacture, QStringLiteral("SPNbDevisPourFacture"), QStringLiteral("RECH_NB_DEVIS_FACT"));
    DeclarerProcedure(SpModNumFact, QStringLiteral("SpModNumFact"), QStringLiteral("MOD_NUM_FACT"));
    DeclarerProcedure(SpOrdreLigFact, QStringLiteral("SpOrdreLigFact"), QStringLiteral("ORDRE_LIG_FACT"));
    DeclarerProcedure(SpValidFact, QStringLiteral("SpValidFact"), QStringLiteral("VALID_FACT"));
    DeclarerProcedure(SpSuppFact, QStringLiteral("SpSuppFact"), QStringLiteral("SUPP_FACT"));
    DeclarerProcedure(SpSuppDevis, QStringLiteral("SpSuppDevis"), QStringLiteral("SUPP_DEVIS"));
    DeclarerProcedure(SpSuppBdC, QStringLiteral("SpSuppBdC"), QStringLiteral("SUPP_BDC"));
    DeclarerProcedure(SpSuppAvoir, QStringLiteral("SpSuppAvoir"), QStringLiteral("SUPP_AVOIR"));
    DeclarerProcedure(SpStockRechBdc, QStringLiteral("SpStockRechBdc"), QStringLiteral("STOCK_RECH_BDC"));
    DeclarerProcedure(SpSuppStock, QStringLiteral("SpSuppStock"), QStringLiteral("SUPP_STOCK"));
    DeclarerProcedure(SpTabBord, QStringLiteral("SpTabBord"), QStringLiteral("TABLEAU_BORD"));
    DeclarerProcedure(SpCalculCA, QStringLiteral("SpCalculCA"), QStringLiteral("TABLEAU_BORD"));
    DeclarerProcedure(SpPurgeTmpTB, QStringLiteral("SpPurgeTmpTB"), QStringLiteral("PURGE_TMP_TB"));
    DeclarerProcedure(SpInitCA, QStringLiteral("SpInitCA"), QStringLiteral("CALCUL_CA_INIT"));
    // CAInitial runs this component and not SpInitCA, though both call CALCUL_CA_INIT. SpInitCADep
    // and SpCalculInitCADep form the same sort of pair over CALCUL_CA_INIT_DEP.
    DeclarerProcedure(SpCalculInitCA, QStringLiteral("SpCalculInitCA"), QStringLiteral("CALCUL_CA_INIT"));
    DeclarerProcedure(SpInitCADep, QStringLiteral("SpInitCADep"), QStringLiteral("CALCUL_CA_INIT_DEP"));
    DeclarerProcedure(SpCalculInitCADep, QStringLiteral("SpCalculInitCADep"), QStringLiteral("CALCUL_CA_INIT_DEP"));
    DeclarerProcedure(SpReinitCA, QStringLiteral("SpReinitCA"), QStringLiteral("CALCUL_CA_REINIT"));
    DeclarerProcedure(SpMajValeurCA, QStringLiteral("SpMajValeurCA"), QStringLiteral("MAJ_VALEUR_CA"));
    DeclarerProcedure(SpCharges_Impots, QStringLiteral("SpCharges_Impots"), QStringLiteral("CHARGES_IMPOTS"));
    DeclarerProcedure(SpCharges_Impots_ACPT, QStringLiteral("SpCharges_Impots_ACPT"), QStringLiteral("CHARGES_IMPOTS_ACOMPTE"));
    DeclarerProcedure(SpCharge_Impots_Avoir_Acpt, QStringLiteral("SpCharge_Impots_Avoir_Acpt"), QStringLiteral("CHARGES_IMPOTS_AVOIR_ACPT"));
    DeclarerProcedure(SpCharges_Impots_avoir_fact, QStringLiteral("SpCharges_Impots_avoir_fact"), QStringLiteral("CHARGES_IMPOTS_AVOIR_FACT"));
    DeclarerProcedure(Sp_Charges_Impots_PP, QStringLiteral("Sp_Charges_Impots_PP"), QStringLiteral("CHARGES_IMPOTS_PP"));
    DeclarerProcedure(SpCharges_Impots_Rglt_NAff, QStringLiteral("SpCharges_Impots_Rglt_NAff"), QStringLiteral("CHARGES_IMPOTS_RGLT_NAFF"));
    DeclarerProcedure(SpFormPro, QStringLiteral("SpFormPro"), QStringLiteral("CHARGES_CONT_FORM"));
    DeclarerProcedure(SpRgltChrg, QStringLiteral("SpRgltChrg"), QStringLiteral("RGLT_CHRG"));
    DeclarerProcedure(SpRgltChrgMAJ, QStringLiteral("SpRgltChrgMAJ"), QStringLiteral("RGLT_CHRG_MAJ"));
    DeclarerProcedure(SpDatePremRglt, QStringLiteral("SpDatePremRglt"), QStringLiteral("DATE_PREM_RGLT"));
    DeclarerProcedure(SpDateSuivRglt, QStringLiteral("SpDateSuivRglt"), QStringLiteral("DATE_RGLT_SUIV"));
    DeclarerProcedure(SpTauxAccre, QStringLiteral("SpTauxAccre"), QStringLiteral("ACCRE_DEF"));
    DeclarerProcedure(SpTaux, QStringLiteral("SpTaux"), QStringLiteral("ACCRE_TX"));
    DeclarerProcedure(SpAccreDates, QStringLiteral("SpAccreDates"), QStringLiteral("ACCRE_DATES"));
    DeclarerProcedure(SpTauxACCRE_2020, QStringLiteral("SpTauxACCRE_2020"), QStringLiteral("ACCRE_DEF_2020"));
    DeclarerProcedure(SpAccreDates_2020, QStringLiteral("SpAccreDates_2020"), QStringLiteral("ACCRE_DATES_2020"));
    DeclarerProcedure(SpTauxFP, QStringLiteral("SpTauxFP"), QStringLiteral("CONT_FORM_TX"));
    DeclarerProcedure(SpContFormSSI, QStringLiteral("SpContFormSSI"), QStringLiteral("CONT_FORM_SSI"));
    DeclarerProcedure(SpDateDom, QStringLiteral("SpDateDom"), QStringLiteral("CALCUL_DATE_DOM"));
    DeclarerProcedure(SpClotExeFactNV, QStringLiteral("SpClotExeFactNV"), QStringLiteral("CLOT_EXE_FACT_NV"));
    DeclarerProcedure(SpClotExeFactNR, QStringLiteral("SpClotExeFactNR"), QStringLiteral("CLOT_EXE_FACT_NR"));
    DeclarerProcedure(SpCotExeRechFactNV, QStringLiteral("SpCotExeRechFactNV"), QStringLiteral("CLOT_EXE_RECH_FACT_NV"));
    DeclarerProcedure(SpPurge, QStringLiteral("SpPurge"), QStringLiteral("PURGE_DATA"));
    DeclarerProcedure(SpPurgeData, QStringLiteral("SpPurgeData"), QStringLiteral("PURGE_DATA"));
    DeclarerProcedure(SpAddImprimante, QStringLiteral("SpAddImprimante"), QStringLiteral("ADD_IMPRIMANTE"));
    DeclarerProcedure(SpSuppListeImp, QStringLiteral("SpSuppListeImp"), QStringLiteral("SUPP_LISTE_IMPRIMANTE"));
    DeclarerProcedure(SpInsertEcheance, QStringLiteral("SpInsertEcheance"), QStringLiteral("AJOUT_ECHEANCE"));
    DeclarerProcedure(SpMiseAJourAchat, QStringLiteral("SpMiseAJourAchat"), QStringLiteral("MISE_A_JOUR_ACHAT"));
    DeclarerProcedure(SpTransfertCompta, QStringLiteral("SpTransfertCompta"), QStringLiteral("TRANSFERT_COMPTA_ACHAT_SIMPLE"));
    // The component's name speaks of a calculation, but the procedure bound to it is
    // DEL_TRANSFERT_COMPTA: go by the procedure when looking for its callers.
    DeclarerProcedure(SpCalculCompta, QStringLiteral("SpCalculCompta"), QStringLiteral("DEL_TRANSFERT_COMPTA"));
    DeclarerProcedure(SpAjustmentTVACA3, QStringLiteral("SpAjustmentTVACA3"), QStringLiteral("AJUSTEMENT_TVA_CA3"));
}

void TMdBaseFactDev::DefinirSources()
{
    const std::pair<TSDataSource*, TDataSet*> sources[] = {{&DsFacture, &QrFacture}, {&DsFactureAV, &QrFactureAV}, {&DsLigneDF, &QrLigneDF},
        {&DsTypeArt, &QrTypeArt}, {&DsAlerteStock, &QrAlerteStock}, {&DsControleCoherence, &QrControleCoherence}, {&DsEcheancier, &TblEcheancier},
        {&DsImprimante, &QrImprimante}, {&DsBdc, &TblBdc}, {&DsLigBdCFour, &QrLigBdcFour}, {&DsBdcLiv, &TblBdcLIV}};
    for (const auto& [source, dataSet] : sources)
        source->SetDataSet(dataSet);
    // With AutoEdit off, typing in a control bound to one of these sources does not put its
    // dataset in edit mode. For TblEcheancier, which has an update object, editing then has to
    // start from an explicit call.
    for (TSDataSource* lectureSeule : {&DsTypeArt, &DsControleCoherence, &DsEcheancier})
        lectureSeule->AutoEdit = false;
}

// Call it once the constructor is done and before a query is opened. A failure is told to the user
// here, sets WErreur and returns false instead of throwing, so the caller has only to stop.
bool TMdBaseFactDev::DataModuleCreate()
{
    try {
        QString chemin;
        RechCheminBaseAlias(chemin);
        // The location has to be in place before Open: connecterBase receives it in the connection
        // parameters and decides from it whether to open, create or refuse. It stays set after a
        // failure, and the message below relies on it.
        VaDovuzADO.Location = chemin;
        VaDovuzADO.Open();
        // Needs the connection, which is why it is not done in DefinirDataSets. The columns of
        // RECETTE come first, then the extra ones declared next; a column added to RECETTE is
        // picked up here with no change to this code.
        copierStructure(VaDovuzADO, QStringLiteral("RECETTE"), CdsRecette);
        DeclarerChamps(CdsRecette,
            {{"DF_RESTE", ftFloat}, {"CLI_RAISOC", ftString, 60}, {"MNT_ACPTE", ftFloat}, {"REF_FACT", ftString, 64}, {"MNT_TOT_FACT", ftFloat},
                {"DF_RESTE_FA", ftFloat}, {"DF_ACPT_REGLE", ftFloat}, {"MNT_AVOIR", ftFloat}, {"DF_FACT_ASS", ftString, 15},
                {"MNT_AVOIR_RBT", ftFloat}, {"MNT_PAYE_FACT", ftFloat}});
    } catch (const std::exception& e) {
        // The technical cause goes to the log and the user gets a general message. Close also ends
        // a connection that had opened before copierStructure failed, so the module is not left
        // half ready.
        qWarning("Connexion à la base impossible : %s", e.what());
        VaDovuzADO.Close();
        QString texte = QStringLiteral("Impossible d'accéder à\u00A0l'application, redémarrez votre ordinateur, si le problème persiste "
                                       "contactez la Ombrix à ")
            + MailSupport();
        // A file that is not there is named: the user can look for it, or restore a backup there.
        if (!fb::isServerLocation(VaDovuzADO.Location) && !QFileInfo::exists(VaDovuzADO.Location))
            texte += QStringLiteral("<br>") + VaDovuzADO.Location.toHtmlEscaped();
        // The path was escaped because the text holds markup: an & or < in a folder name would
        // otherwise be read as HTML. A server location is not added, as there is no local file to
        // look for.
        MessageDlgErreur(texte);
        WErreur = true;
        return false;
    }
    return true;
}

// Returns how many documents the customer has and fills CdsListeDevis from two on; with none or
// one there is nothing to choose between. Below two the list keeps whatever it held before, so the
// caller must go by the returned count. The query stays open, and a single document can be read
// from it. A kind other than BC reads the quotes.
int TMdBaseFactDev::RemplirListeDevis(const QString& TypeDF, const QString& CodeClient)
{
    TSQuery& documents = TypeDF == QLatin1String("BC") ? QrListeBdC : QrListeDevis;
    documents.Close();
    documents.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(CodeClient);
    documents.Open();
    const int nombre = documents.RecordCount();
    if (nombre < 2)
        return nombre;
    TClientDataSet& liste = CdsListeDevis;
    // An in-memory dataset has to be created before it takes rows. When it is already open its
    // rows are cleared instead, or those of the previous customer would stay in front of the new
    // ones.
    if (liste.Active())
        liste.EmptyDataSet();
    else
        liste.CreateDataSet();
    // QTime() is an invalid time, for which QDateTime uses midnight: the rows get today's date
    // without a time of day.
    const QDateTime jour(Aujourdhui(), QTime());
    for (documents.First(); !documents.Eof(); documents.Next()) {
        liste.Append();
        // Copies by name the columns both sides have; the others stay as Append left them. The
        // values set after this loop must stay after it: DF_DATE and DF_REMISE exist in the source
        // too, and the copy would put the document's own back.
        for (int i = 0; i < liste.FieldCount(); ++i) {
            TField& champ = liste.Fields(i);
            if (const TField* source = documents.FindField(champ.FieldName()))
                champ.SetValue(source->Value());
        }
        // Every significant digit kept: the merge reads the value back from the text.
        liste.FieldByName(QStringLiteral("DF_REMISE"))
            .SetAsString(QString::number(documents.FieldByName(QStringLiteral("DF_REMISE")).AsFloat(), 'g', 15));
        liste.FieldByName(QStringLiteral("DF_DATE")).SetAsDateTime(jour);
        liste.FieldByName(QStringLiteral("DF_SELECTION")).SetAsString(QStringLiteral("F"));
        liste.Post();
    }
    liste.First();
    return nombre;
}

// A null Source counts as inactive and disables the buttons; a null button is skipped. The buttons
// are set through the enabled property and not through a widget class, so a QWidget and a QAction
// both work, since Qt gives each of them that property.
void TMdBaseFactDev::MajBoutonsSaisie(TDataSource* Source, QObject* Bouton1, QObject* Bouton2)
{
    const TDataSetState etat = Source ? Source->State() : dsInactive;
    const bool saisie = etat == dsEdit || etat == dsInsert;
    for (QObject* bouton : {Bouton1, Bouton2})
        if (bouton)
            bouton->setProperty("enabled", saisie);
}

// Writes the posted row at once. A failure is shown and not rethrown, so the code that called Post
// gets no exception and must not take its return as proof that the row reached the database.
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

// Runs after each deleted row, so a loop that deletes ten backups calls ValiderMisesAJour ten
// times. A failure ends in a message and not in an exception, so it does not stop such a loop.
// TCle::Automatique is given here and in the OnUpdateError handler alike; change the two together.
void TMdBaseFactDev::QrFicRestoSuppAfterDelete(TDataSet&)
{
    try {
        ValiderMisesAJour(VaDovuzADO, {&QrFicRestoSupp});
    } catch (const std::exception& e) {
        const QString texte = TexteErreurMiseAJour(e, QrFicRestoSupp, clesSauvegarde, TCle::Automatique);
        MessageDlgErreur(texte.isEmpty() ? QStringLiteral("La mise à jour a échoué") : texte);
    }
}

// No catch here, unlike QrFactureAfterPost: a failed write leaves as an exception, and the code
// that posted the row has to deal with it. QrContFormProAfterPost follows the same rule.
void TMdBaseFactDev::QrPeriodesAfterPost(TDataSet&)
{
    ValiderMisesAJour(VaDovuzADO, {&QrPeriodes});
}

void TMdBaseFactDev::QrContFormProAfterPost(TDataSet&)
{
    ValiderMisesAJour(VaDovuzADO, {&QrContFormPro});
}

// Starts from the common defaults and adds the two columns that QrFactureAC2NewRecord does not
// set: a VAT amount of 0 and no validation date. Keep the call first, so that a value set here
// wins over a common one.
void TMdBaseFactDev::QrFactureACNewRecord(TDataSet& ds)
{
    QrFactureAC2NewRecord(ds);
    ds.FieldByName(QStringLiteral("DF_MONTANT_TVA")).SetAsFloat(0);
    ds.FieldByName(QStringLiteral("DF_DATE_VALID")).Clear();
}

// Serves as the handler of QrFactureAC2 and is called from the one above, so it may touch only
// columns that both datasets have. They do share them, as both read SELECT * from FACTACT.
void TMdBaseFactDev::QrFactureAC2NewRecord(TDataSet& ds)
{
    for (const char* nom : {"DF_NUM", "DF_FACT_ASS", "CLI_CODE", "BANQUE", "DF_MODE_PAIEMENT", "DF_AC_AV_ASS"})
        ds.FieldByName(QString::fromLatin1(nom)).SetAsString(QString(QStringLiteral("")));
    ds.FieldByName(QStringLiteral("DF_MONTANT")).SetAsFloat(0);
    ds.FieldByName(QStringLiteral("DF_DATE_ACT")).Clear();
    ds.FieldByName(QStringLiteral("RECETTE_ID")).SetAsInteger(0);
    // F and not null: QrFactureAC2 loads the rows with DF_REGLEE = 'F', and QrRechAcompte asks for
    // 'F' in DF_REGLEE and DF_ANNULEE. A null matches neither 'F' nor 'T', so the new deposit
    // would be missing from both.
    for (const char* nom : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE"})
        ds.FieldByName(QString::fromLatin1(nom)).SetAsString(QStringLiteral("F"));
}

void TMdBaseFactDev::CdsAvoirBeforePost(TDataSet& ds)
{
    const double restant = ds.FieldByName(QStringLiteral("MNT_AVOIR")).AsFloat() - ds.FieldByName(QStringLiteral("MNT_RBT")).AsFloat();
    // Compared in cents: with a credit of 100.30 and 100.00 refunded, the doubles leave
    // 0.29999999999999716, and a refund of 0.30 would be refused as too high. In cents it is 30
    // against 30, and the test is strict, so refunding the exact rest is allowed.
    if (centimes(ds.FieldByName(QStringLiteral("MNT_A_REGLER")).AsFloat()) > centimes(restant)) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas saisir un montant à\u00A0rembourser supérieur au montant restant à\u00A0rembourser"));
        Abort();
    }
}

// Codes other than AC and FA show nothing, so a further kind of document in CdsRgltRecette needs
// its word here. The last argument is ignored: the word is the same whatever it says.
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
    // Both ways put the amount before tax in ht; the FACTURER_TTC flag of the invoice chooses the
    // procedure. MontantFactureTTC fails silently, MontantFacture after a message; in both cases
    // calcule is false and the row shows 0. The kind FA is fixed because the dataset has no
    // DF_TYPE column to read it from.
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
    // Stops at the first match: libelle is null until then, which serves as the not-found mark and
    // is tested again on the last line. The kinds are searched anew for each row of the book, from
    // the rows QrPaiement2 loaded when it was opened.
    for (int i = 0; i < QrPaiement2.RecordCount() && libelle.isNull(); ++i)
        QrPaiement2.WithRecord(i, [&] {
            if (QrPaiement2.FieldByName(QStringLiteral("CODE")).AsString() == mode)
                libelle = QrPaiement2.FieldByName(QStringLiteral("LIBELLE")).AsString();
        });
    ds.FieldByName(QStringLiteral("LIBELLE")).SetAsString(libelle.isNull() ? QString(QStringLiteral("")) : libelle);
}

namespace {

// This function and the two below read one output parameter, by type, and run nothing: the caller
// must have run ExecuterProcedure on the same component just before, or it gets the result of an
// earlier run. The names are those of the database procedure, so a misspelling shows up at run
// time and not when compiling.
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

// The answer comes back in Id, from the output parameter X. If the procedure fails, the exception
// goes to the caller and Id keeps the value it had. IdRecette is the short form for the current
// fiscal year.
void TMdBaseFactDev::IdRecetteExercice(int& Id, int Exercice)
{
    ExecuterProcedure(SpIdRecette, {{"ID_EXERCICE", Exercice}});
    Id = entier(SpIdRecette, "X");
}

// A receipt line is numbered in two steps: IdRecette gives the ID, then this method the order of
// the line in that receipt. Both must use the same fiscal year, here the current one, since the
// key of RECETTE includes it.
void TMdBaseFactDev::IdRecetteOrdre(int IdRecette, int& Ordre)
{
    IdRecetteOrdreExercice(IdExerciceCourant, IdRecette, Ordre);
}

// The year comes first and the receipt second, both plain int, so swapped arguments compile. The
// result is read from Y, not from X as in the other numbering methods.
void TMdBaseFactDev::IdRecetteOrdreExercice(int Exercice, int IdRecette, int& Ordre)
{
    ExecuterProcedure(SPIdRec_Order, {{"ID_EXERCICE", Exercice}, {"ID_RECETTE", IdRecette}});
    Ordre = entier(SPIdRec_Order, "Y");
}

// The fiscal year is the current one, with no variant for another year as receipts have. The ID is
// read once into a local, so the log shows the very value that is returned.
int TMdBaseFactDev::IdAchat()
{
    ExecuterProcedure(SpIdAchat, {{"ID_EXERCICE", IdExerciceCourant}});
    const int id = entier(SpIdAchat, "X");
    if (ModeDebug)
        LogDebug(QStringLiteral("ID Achat : %1").arg(id), CheminLogDebug());
    return id;
}

// No fiscal year is passed, unlike for IdAchat and IdRecette; the same goes for NumTache and the
// two link numbers below.
int TMdBaseFactDev::IdSuivi()
{
    ExecuterProcedure(SpIdSuivi, {});
    return entier(SpIdSuivi, "X");
}

int TMdBaseFactDev::NumTache()
{
    ExecuterProcedure(SpNumTache, {});
    return entier(SpNumTache, "X");
}

int TMdBaseFactDev::IdLienDevFact()
{
    ExecuterProcedure(SP_IdLienDevFact, {});
    return entier(SP_IdLienDevFact, "X");
}

int TMdBaseFactDev::IdLienDevBdC()
{
    ExecuterProcedure(Sp_IdLienDevBdC, {});
    return entier(Sp_IdLienDevBdC, "X");
}

// Amount and VAT go out through the reference parameters. Nothing is caught: on a failure the
// exception passes to the caller and both keep their old values, whereas MontantFacture returns
// false.
void TMdBaseFactDev::MontantRegle(const QString& DF_NUM, double& Montant, double& MontantTVA)
{
    ExecuterProcedure(SpMntRegle, {{"DF_NUM", DF_NUM}});
    Montant = sortie(SpMntRegle, "MONTANT");
    MontantTVA = sortie(SpMntRegle, "MONTANT_TVA");
}

void TMdBaseFactDev::MontantRegleHorsAcompte(const QString& NUM_FACT, double& Montant, double& MontantTVA)
{
    ExecuterProcedure(SpMntRegleHorsAcpte, {{"NUM_FACT", NUM_FACT}});
    Montant = sortie(SpMntRegleHorsAcpte, "MONTANT");
    MontantTVA = sortie(SpMntRegleHorsAcpte, "MONTANT_TVA");
}

void TMdBaseFactDev::MontantRegleAcompte(const QString& DF_NUM, const QString& DF_TYPE, double& Montant, double& MontantTVA)
{
    ExecuterProcedure(SpCalculMontantRegleAcpt, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
    Montant = sortie(SpCalculMontantRegleAcpt, "MONTANT");
    MontantTVA = sortie(SpCalculMontantRegleAcpt, "MONTANT_TVA");
}

// One figure with no VAT part, returned as the procedure gives it, without the rounding done in
// MontantAvoirRembourse.
double TMdBaseFactDev::MontantAcompteEdition(const QString& NUM_FACT)
{
    ExecuterProcedure(SpMntRegleAcptEdt2, {{"NUM_FACT", NUM_FACT}});
    return sortie(SpMntRegleAcptEdt2, "ACOMPTE");
}

// Returns false when the procedure fails, after showing its error, and then leaves both amounts
// untouched: give them a value before the call or test the result. CdsFactValidCalcFields does
// both.
bool TMdBaseFactDev::MontantFacture(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA)
{
    try {
        ExecuterProcedure(SpMntFact, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return false;
    }
    MontantHT = sortie(SpMntFact, "MONTANT_HT");
    MontantTVA = sortie(SpMntFact, "MONTANT_TVA");
    return true;
}

// The same contract as MontantFacture, with the total including tax added, except that a failure
// is not shown: a caller that wants the user to know must say so itself.
bool TMdBaseFactDev::MontantFactureTTC(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA, double& MontantTTC)
{
    try {
        ExecuterProcedure(SpMntFactTTC, {{"DF_NUM", DF_NUM}, {"DF_TYPE", DF_TYPE}});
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
    ExecuterProcedure(SpMntRembFac, {{"NUM_FACT", NUM_FACT}});
    if (ModeDebug)
        LogDebug(QStringLiteral("Montant remb. facture : %1").arg(sortie(SpMntRembFac, "MONTANT")), CheminLogDebug());
    // Rounded to two decimals here, unlike the other amounts read in this part, which are passed
    // on as the procedure gives them. The debug line above logs the value before rounding.
    Montant = arrondi(sortie(SpMntRembFac, "MONTANT"), 2);
    MontantTVA = arrondi(sortie(SpMntRembFac, "MONTANT_TVA"), 2);
}

void TMdBaseFactDev::RechFraisPortDossier(const QString& NUM_FACT, double& MntFDP, double& MntFDD)
{
    ExecuterProcedure(Sp_Rec_FDP_FDD, {{"NUM_FACT", NUM_FACT}});
    MntFDP = sortie(Sp_Rec_FDP_FDD, "MNT_FDP");
    MntFDD = sortie(Sp_Rec_FDP_FDD, "MNT_FDD");
}

// Adds up the two parts the procedure returns, goods and services: 1000 and 500 give 1500. Both
// are read from the same run of SpCalculInitCA, so they cover the same period.
double TMdBaseFactDev::CAInitial(const QDate& DateDeb, const QDate& DateFin)
{
    ExecuterProcedure(SpCalculInitCA, {{"DATE_DEB", DateDeb}, {"DATE_FIN", DateFin}});
    return sortie(SpCalculInitCA, "MNT_CA_INIT_BIENS") + sortie(SpCalculInitCA, "MNT_CA_INIT_SERV");
}

double TMdBaseFactDev::CAInitialDepenses(const QDate& DateDeb, const QDate& DateFin)
{
    ExecuterProcedure(SpCalculInitCADep, {{"DATE_DEB", DateDeb}, {"DATE_FIN", DateFin}});
    return sortie(SpCalculInitCADep, "MNT_CA_INIT_DEP");
}

// Compte is cleared before the call, so a failure does not leave the account of an earlier search
// in the caller's variable.
void TMdBaseFactDev::RechCompteArticleTVA(const QString& DF_TYPE_TVA, const QString& TYPE_PRODUIT, QString& Compte)
{
    Compte.clear();
    ExecuterProcedure(SpRechCompte, {{"DF_TYPE_TVA", DF_TYPE_TVA}, {"TYPE_PRODUIT", TYPE_PRODUIT}});
    Compte = texte(SpRechCompte, "WCOMPTE");
}

int TMdBaseFactDev::NbDevisPourFacture(const QString& NUM_DEVIS, const QString& TYPE_DEVIS)
{
    ExecuterProcedure(SPNbDevisPourFacture, {{"NUM_DEVIS", NUM_DEVIS}, {"TYPE_DEVIS", TYPE_DEVIS}});
    return entier(SPNbDevisPourFacture, "X");
}

// What is computed depends on TypeDFCourant, which is not an argument: it must hold the kind of
// the document concerned before the call. For FA, DV and BC the credit comes from
// MNT_AVOIR_CLIENT; for AV, from MNT_AVOIR_CLIENT_AV or from the lines in memory. Another kind
// leaves the zeros set at the start, as do the early returns.
void TMdBaseFactDev::MontantAvoirClient(
    const QString& AvoirDevis, const QString& Reglee, const QString& CLI_CODE, const QString& NUM_FACT, double& MontantHT, double& MontantTVA)
{
    MontantHT = 0;
    MontantTVA = 0;
    const bool reglee = Reglee == QStringLiteral("T");
    if (TypeDFCourant == QStringLiteral("FA") || TypeDFCourant == QStringLiteral("DV") || TypeDFCourant == QStringLiteral("BC")) {
        // A settled document, or one with AvoirDevis at F, takes no credit into account. The AV
        // branch looks at Reglee alone.
        if (reglee || AvoirDevis == QStringLiteral("F"))
            return;
        ExecuterProcedure(SpAvoirClient, {{"CLI_CODE", CLI_CODE}, {"NUM_FACT", NUM_FACT}});
        MontantHT = sortie(SpAvoirClient, "MONTANT");
        MontantTVA = sortie(SpAvoirClient, "MONTANT_TVA");
    } else if (TypeDFCourant == QStringLiteral("AV")) {
        if (reglee)
            return;
        ExecuterProcedure(
            SpClientAvoirAV, {{"EXERCICE", IdExerciceCourant}, {"CLI_CODE", CLI_CODE}, {"NUM_FACT", NUM_FACT}, {"TYPE_DF", QStringLiteral("AV")}});
        // An answer of F sends the method on to the lines in memory; another answer counts as
        // stored, and its amounts are taken as they are.
        if (texte(SpClientAvoirAV, "EXISTE") != QStringLiteral("F")) {
            MontantHT = sortie(SpClientAvoirAV, "MONTANT_HT");
            MontantTVA = sortie(SpClientAvoirAV, "MONTANT_TVA");
            return;
        }
        // Not stored yet: the credit note is what its lines in memory add up to.
        double totalTVA = 0;
        double totalTTC = 0;
        // The totals give the VAT and the amount with tax, so the net amount is found by
        // subtraction: 120 with 20 of VAT gives 100. The lines loaded at that moment are used, so
        // they must be those of NUM_FACT.
        CalculTotauxDocument(NUM_FACT, QStringLiteral("AV"), QString(), QStringLiteral("F"), 0, totalTVA, totalTTC);
        MontantTVA = totalTVA;
        MontantHT = totalTTC - totalTVA;
    }
}

// The work is done in the database, so datasets already open on the target document must be opened
// again to show its result. Parameters are given by name, which is why their order here can differ
// from that of the method.
void TMdBaseFactDev::DupliDevis(const QString& NUM_DEVIS, const QString& TYPE_DEVIS, const QString& NUM_FACT, int Exercice)
{
    ExecuterProcedure(SpDupliDevis, {{"NUM_DEVIS", NUM_DEVIS}, {"NUM_FACT", NUM_FACT}, {"EXERCICE", Exercice}, {"TYPE_DEVIS", TYPE_DEVIS}});
}

void TMdBaseFactDev::DupliDevisBdC(const QString& NUM_DEVIS, const QString& NUM_BDC, int Exercice)
{
    ExecuterProcedure(SpDupliDevisBdC, {{"NUM_DEVIS", NUM_DEVIS}, {"NUM_BDC", NUM_BDC}, {"EXERCICE", Exercice}});
}

// The bool becomes the text T or F, the form flags have in this database. The kind goes with the
// number because a quote and an order may share one.
void TMdBaseFactDev::MiseAJourDevis(const QString& NUM_DEVIS, const QString& TYPE_DEVIS, bool Facture)
{
    ExecuterProcedure(
        SPMiseAJourDevis, {{"NUM_DEVIS", NUM_DEVIS}, {"FACTURE", Facture ? QStringLiteral("T") : QStringLiteral("F")}, {"TYPE_DEVIS", TYPE_DEVIS}});
}

// The result says whether the procedure found the deletion possible: T gives true and another
// answer false, without an exception or a message, so the caller must test it.
bool TMdBaseFactDev::SuppAvoir(const QString& NUM_FACT)
{
    ExecuterProcedure(SpSuppAvoir, {{"NUM_FACT", NUM_FACT}});
    return texte(SpSuppAvoir, "SUPP_POSSIBLE") == QStringLiteral("T");
}

// This method and the two below take no parameters and return nothing: success is the absence of
// an exception, and datasets already open have to be opened again to see what changed.
void TMdBaseFactDev::CoherenceFacture()
{
    ExecuterProcedure(SPCoherenceFacture, {});
}

void TMdBaseFactDev::MajMontant()
{
    ExecuterProcedure(SpMajMontant, {});
}

void TMdBaseFactDev::PurgeTmpTB()
{
    ExecuterProcedure(SpPurgeTmpTB, {});
}
