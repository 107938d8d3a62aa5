/*
 * Holds the rules and the storage of customer payments. InitReglement fills the one-row header
 * CdsFactures and lists the open documents in CdsRecette; each change of a tick goes through
 * RecalculerReste, which keeps the header's totals in step. Valider compares the typed amount with
 * the ticked total, asks the view when they differ, and hands the kind of payment and the gap to
 * Enregistrer. That method reads what it needs, writes everything in one transaction under the
 * number numero_, then posts the accounting entries in a second one. ChoisirDocuments must come
 * before the documents are loaded, since it fixes the query and its parameters.
 */
#include "MRgltClients.h"

#include "DbError.h"
#include "DeclarationModule.h"
#include "EcritureRecette.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "VueRgltClients.h"

#include <cmath>
#include <tuple>

using namespace donnees;

namespace {

// Amounts are compared as whole cents, because sums of doubles seldom match exactly: 0.1 + 0.2 is
// not 0.3 as a double, but both give 30 here.
long long Cents(double v)
{
    return std::llround(arrondi(v, 2) * 100);
}

// The field name is put in bold by markup inside the message, so the text is meant for a message
// box that renders it.
QString Obligatoire(const char* Libelle)
{
    return S("Le champ \"%1\" est obligatoire").arg(QStringLiteral("<B>") + S(Libelle) + QStringLiteral("</B>"));
}

// Three sections, for positive, negative and zero values: an empty amount column shows a dash
// rather than 0.00.
const QString FormatListe = QStringLiteral("### ##0.00;-### ##0.00;-");

// The customer-name condition goes into the place the list's text keeps for it; the name itself
// is bound.
const QString TexteListe
    = QStringLiteral("SELECT R.ID_EXERCICE, R.ID, R.RC_PAIEMENT, R.RC_CLI_CODE, C.CLI_RAISOC, R.RC_DATE, R.TRANSFERT_COMPTA, R.RBA_NOM, "
                     "SUM(R.RC_MONTANT) AS SOMME FROM RECETTE R JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE "
                     "WHERE R.ID_EXERCICE = :ID_EXERCICE AND CAST(R.RC_DATE AS DATE) BETWEEN :DATE_DEB AND :DATE_FIN%1 "
                     "GROUP BY R.ID_EXERCICE, R.ID, R.RC_PAIEMENT, R.RC_CLI_CODE, C.CLI_RAISOC, R.RC_DATE, R.TRANSFERT_COMPTA, R.RBA_NOM "
                     "ORDER BY R.RC_DATE, R.ID");
// A match on the beginning of the name, not on any part of it. The column is put in capitals here
// and the value by ChargerListe, so the case typed does not matter.
const QString ConditionNom = QStringLiteral(" AND UPPER(C.CLI_RAISOC) STARTING WITH :NOM");

// Open deposit invoices, with customer name, due date and tax mode taken from the invoice they
// belong to; one whose invoice is cancelled is left out. The columns must agree with those of
// Factures in number, order and type because the two texts are joined by UNION ALL, hence the
// casts and the constant zeros. An empty settled or cancelled flag counts as 'F'.
const QString Acomptes = QStringLiteral(
    "SELECT A.DF_NUM, CAST('AC' AS VARCHAR(2)) AS DF_TYPE, CAST('Facture acompte sur facture N° ' || A.DF_FACT_ASS AS VARCHAR(64)) AS DF_REF, "
    "CAST(A.DF_DATE_ACT AS TIMESTAMP) AS DF_DATE, F.CLI_RAISOC, CAST(A.DF_MONTANT AS DOUBLE PRECISION) AS DF_MONTANT, F.CLI_CODE, "
    "CAST(0 AS DOUBLE PRECISION) AS DF_ACOMPTE, CAST(F.DF_DATE_ECHEANCE AS TIMESTAMP) AS DF_DATE_ECHEANCE, F.FACTURER_TTC, "
    "CAST(A.DF_MONTANT_TVA AS DOUBLE PRECISION) AS DF_MONTANT_TVA, CAST(A.DF_MONTANT_TVA AS DOUBLE PRECISION) AS AC_MONTANT_TVA, "
    "CAST(A.DF_MONTANT_SOUMIS_TVA AS DOUBLE PRECISION) AS AC_MNT_SOUMIS_TVA, "
    "CAST(A.DF_MONTANT_NON_SOUMIS_TVA AS DOUBLE PRECISION) AS AC_MNT_NON_SOUMIS_TVA, CAST(A.DF_MONTANT_HT AS DOUBLE PRECISION) AS AC_MONTANT_HT "
    "FROM FACTACT A JOIN FACTDEV F ON F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' "
    "WHERE A.CLI_CODE = :CLI_CODE_2 AND COALESCE(A.DF_REGLEE, 'F') = 'F' AND COALESCE(A.DF_ANNULEE, 'F') = 'F' "
    "AND COALESCE(F.DF_ANNULEE, 'F') = 'F'");
// Open invoices and credit notes of the current fiscal year and of the earlier ones, so that an
// old unpaid document can still be settled. The customer parameter has another name than in
// Acomptes, and both must be set when the two texts are joined.
const QString Factures = QStringLiteral(
    "SELECT F.DF_NUM, CAST(F.DF_TYPE AS VARCHAR(2)) AS DF_TYPE, CAST(F.DF_REF AS VARCHAR(64)) AS DF_REF, CAST(F.DF_DATE AS TIMESTAMP) AS DF_DATE, "
    "F.CLI_RAISOC, CAST(F.DF_MONTANT AS DOUBLE PRECISION) AS DF_MONTANT, F.CLI_CODE, CAST(F.DF_ACOMPTE AS DOUBLE PRECISION) AS DF_ACOMPTE, "
    "CAST(F.DF_DATE_ECHEANCE AS TIMESTAMP) AS DF_DATE_ECHEANCE, F.FACTURER_TTC, CAST(F.DF_MONTANT_TVA AS DOUBLE PRECISION) AS DF_MONTANT_TVA, "
    "CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_TVA, CAST(0 AS DOUBLE PRECISION) AS AC_MNT_SOUMIS_TVA, "
    "CAST(0 AS DOUBLE PRECISION) AS AC_MNT_NON_SOUMIS_TVA, CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_HT FROM FACTDEV F "
    "WHERE F.DF_TYPE IN ('FA', 'AV', 'AA') AND F.CLI_CODE = :CLI_CODE AND F.ID_EXERCICE <= :ID_EXERCICE "
    "AND COALESCE(F.DF_REGLEE, 'F') = 'F' AND COALESCE(F.DF_ANNULEE, 'F') = 'F'");

// For statements that may rightly touch no row: the number of rows changed is ignored, unlike in
// ExecuterSurDocument.
void Executer(const QString& Sql, const std::vector<std::pair<QString, QVariant>>& Parametres)
{
    MdBaseFactDev->VaDovuzADO.ExecSQL(Sql, Parametres);
}

// A document changed meanwhile by another workstation is refused with the whole save.
void ExecuterSurDocument(const QString& Num, const QString& Sql, const std::vector<std::pair<QString, QVariant>>& Parametres)
{
    // No row updated means the document is no longer there. The message is shown here, and Abort
    // then leaves the save before its Commit is reached.
    if (MdBaseFactDev->VaDovuzADO.ExecSQL(Sql, Parametres) == 0) {
        MessageDlgErreur(S("Le document N° %1 est introuvable, le règlement n'a pas été enregistré").arg(Num));
        Abort();
    }
}

// Both types count as credit: their amounts are stored as negative numbers in the list and summed
// apart from the invoices.
bool EstAvoir(const QString& Type)
{
    return Type == QLatin1String("AV") || Type == QLatin1String("AA");
}

} // namespace

// A ticked document copied out of the dataset, so that the save does not depend on the current
// row. The first amounts come from the list; the rest is worked out by Enregistrer before anything
// is written.
struct TMdRgltClients::TLigne {
    QString Num, Type;
    // Amounts as listed, negative for a credit note. Reste is Montant less DejaRegle.
    double Montant = 0, HT = 0, TVA = 0, DejaRegle = 0, Reste = 0;
    // Used for deposit invoices only; the list holds zeros here for the other types.
    double AcTVA = 0, AcNonSoumis = 0, AcHT = 0;
    // Read before the save: the entity and disbursement flag of the document, the invoice of a
    // deposit, and the amounts of the receipt line.
    QString Entite, Debours, Facture;
    // A document is settled in full unless Enregistrer decides otherwise, which is why this is the
    // starting value.
    TGenreLigne Genre = TGenreLigne::Reglement;
    // Paye is set only for a document that is not settled in full. LigneHT and LigneTVA are the
    // net amount and the VAT of the receipt line, whatever the case.
    double Paye = 0, LigneHT = 0, LigneTVA = 0;
    // Position among the ticked documents, starting at 1. The receipt line and its accounting
    // entry are both identified by it.
    int Ordre = 0;
    // Stays false for a document the money did not reach: nothing is written or posted for it.
    bool Ecrite = false;
};

TMdRgltClients::TMdRgltClients(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdRgltClients"));
    // The place for the name condition is left empty here; ChargerListe sets the text again before
    // each opening.
    DeclarerLecture(QrRgltClients, QStringLiteral("QrRgltClients"), TexteListe.arg(QString()));
    DeclarerLecture(QrRecEcart, QStringLiteral("QrRecEcart"),
        QStringLiteral("SELECT ID_EXERCICE, ID, CLI_CODE, MONTANT_ECART, CODE_COMPTA, TYPE_ECART FROM REC_ECART "
                       "WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID_RECETTE"));
    DeclarerLecture(QrRecAImputer, QStringLiteral("QrRecAImputer"),
        QStringLiteral("SELECT ID_EXERCICE, ID, CLI_CODE, RESTE_A_IMPUTER, CODE_COMPTA FROM REC_A_IMPUTER "
                       "WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID_RECETTE"));
    // This list is a dataset in memory, filled by ChargerListe, because two of its amounts come
    // from other tables than the receipt lines.
    DeclarerChamps(CdsRgltClients,
        {{"ID", ftInteger, 0, "N°"}, {"CLI_CODE", ftString, 7, "Code client"}, {"RC_DATE", ftDate, 0, "Date"}, {"CLI_RAISOC", ftString, 60, "Client"},
            {"RC_PAIEMENT", ftString, 20, "Mode de paiement"}, {"MNT_REGLE", ftFloat, 0, "Montant réglé"},
            {"TRANSFERT_COMPTA", ftString, 1, "Comptabilisé"}, {"RESTE_A_IMPUTER", ftFloat, 0, "Reste à imputer"},
            {"RBA_NOM", ftString, 20, "Poste de trésorerie"}, {"MNT_ECART", ftFloat, 0, "Ecart"}});
    FormaterDate(Champ(CdsRgltClients, "RC_DATE"));
    for (const char* c : {"MNT_REGLE", "RESTE_A_IMPUTER", "MNT_ECART"})
        FormaterChamp(Champ(CdsRgltClients, c), FormatListe, FormatListe);
    DsRgltClients.SetDataSet(&CdsRgltClients);

    // One row only, the header of the entry: what the user types, plus the three totals that
    // RecalculerReste maintains.
    DeclarerChamps(CdsFactures,
        {{"CLI_CODE", ftString, 7, "Client"}, {"CLI_RAISOC", ftString, 60, "Client"}, {"RC_DATE", ftDate, 0, "Date de règlement"},
            {"DF_TYPE_PAIEMENT", ftString, 20, "Mode de Paiement"}, {"RBA_NOM", ftString, 20, "Poste de trésorerie"},
            {"RC_MONTANT", ftFloat, 0, "Montant"}, {"MNT_FACT_SEL", ftFloat}, {"MNT_AVOIRS_SEL", ftFloat}, {"MNT_RESTE", ftFloat}});
    FormaterDate(Champ(CdsFactures, "RC_DATE"));
    FormaterChamp(Champ(CdsFactures, "RC_MONTANT"), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    for (const char* c : {"MNT_FACT_SEL", "MNT_AVOIRS_SEL", "MNT_RESTE"})
        FormaterChamp(Champ(CdsFactures, c), FormatListe, FormatListe);
    DsFactures.SetDataSet(&CdsFactures);
    // One row per open document. SELECTION is the tick, and the columns beginning with AC_ carry
    // the deposit amounts that Enregistrer needs for the receipt line.
    DeclarerChamps(CdsRecette,
        {{"DF_NUM", ftString, 15, "Facture"}, {"DF_TYPE", ftString, 2}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDate, 0, "Date"},
            {"ECHEANCE", ftDate, 0, "Echéance"}, {"CLI_RAISOC", ftString, 60}, {"CLI_CODE", ftString, 7}, {"DF_MONTANT", ftFloat, 0, "Total"},
            {"DF_MONTANT_HT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_DEJA_REGLE", ftFloat, 0, "Déjà réglé"},
            {"DF_RESTE", ftFloat, 0, "Reste dû"}, {"SELECTION", ftString, 1, "Sélection", true}, {"DF_MONTANT_ECART", ftFloat},
            {"AC_MONTANT_TVA", ftFloat}, {"AC_MNT_SOUMIS_TVA", ftFloat}, {"AC_MNT_NON_SOUMIS_TVA", ftFloat}, {"AC_MONTANT_HT", ftFloat}});
    FormaterDate(Champ(CdsRecette, "DF_DATE"));
    FormaterDate(Champ(CdsRecette, "ECHEANCE"));
    for (const char* c : {"DF_MONTANT", "DF_DEJA_REGLE", "DF_RESTE"})
        FormaterChamp(Champ(CdsRecette, c), FormatMontant, FormatMontant);
    DsRecette.SetDataSet(&CdsRecette);

    // The text for invoices and credit notes together with deposits is the default;
    // ChoisirDocuments replaces it according to the entry opened.
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"), Factures + QStringLiteral(" UNION ALL ") + Acomptes + QStringLiteral(" ORDER BY 1"));
    DeclarerLecture(QrClient, QStringLiteral("QrClient"), QStringLiteral("SELECT * FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DsTypePaiement.SetDataSet(&QrTypePaiement);
    DsBanque.SetDataSet(&QrBanque);
    DeclarerLecture(QrDocument, QStringLiteral("QrDocument"),
        QStringLiteral("SELECT ENTITE_RAISOC, DF_DEBOURS FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"));
    // The left join still returns the deposit when its invoice is not found, so an empty result
    // means that the deposit itself is gone. Enregistrer relies on this for its refusal.
    DeclarerLecture(QrAcompte, QStringLiteral("QrAcompte"),
        QStringLiteral("SELECT A.DF_FACT_ASS, F.ENTITE_RAISOC, F.DF_DEBOURS FROM FACTACT A "
                       "LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' WHERE A.DF_NUM = :DF_NUM"));
}

TMdRgltClients::~TMdRgltClients()
{
    // The global is cleared only if it still points to this module.
    if (MdRgltClients == this)
        MdRgltClients = nullptr;
}

void TMdRgltClients::ChargerListe(const QString& Nom, const QDate& Debut, const QDate& Fin)
{
    const QString nom = Nom.trimmed().toUpper();
    QrRgltClients.Close();
    // The text is rebuilt for every search because the parameter NOM exists only when a name was
    // given; it may be set only in that case.
    QrRgltClients.SetSQL(TexteListe.arg(nom.isEmpty() ? QString() : ConditionNom));
    QrRgltClients.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(IdExerciceCourant);
    // A missing date becomes a bound far outside the real receipts, so the same BETWEEN serves
    // with and without a period.
    QrRgltClients.ParamByName(QStringLiteral("DATE_DEB")).SetValue(Debut.isValid() ? Debut : QDate(1899, 12, 30));
    QrRgltClients.ParamByName(QStringLiteral("DATE_FIN")).SetValue(Fin.isValid() ? Fin : QDate(2099, 12, 31));
    if (!nom.isEmpty())
        QrRgltClients.ParamByName(QStringLiteral("NOM")).SetValue(nom);
    QrRgltClients.Open();
    // CreateDataSet opens the dataset the first time; afterwards it is only emptied, which keeps
    // the grid attached.
    if (CdsRgltClients.Active())
        CdsRgltClients.EmptyDataSet();
    else
        CdsRgltClients.CreateDataSet();
    for (QrRgltClients.First(); !QrRgltClients.Eof(); QrRgltClients.Next()) {
        const int id = Champ(QrRgltClients, "ID").AsInteger();
        const double somme = Champ(QrRgltClients, "SOMME").AsFloat();
        // A receipt whose lines fall into several groups counts its kept amount and gap once.
        if (CdsRgltClients.Locate(QStringLiteral("ID"), id)) {
            // The query groups by payment mode and treasury account too, so one receipt can come
            // back in several rows. Their sums are added: 100 and 50 for the same ID show as 150,
            // and the other columns keep the values of the first row.
            CdsRgltClients.Edit();
            Champ(CdsRgltClients, "MNT_REGLE").SetAsFloat(Champ(CdsRgltClients, "MNT_REGLE").AsFloat() + somme);
            CdsRgltClients.Post();
            continue;
        }
        // Read once per new receipt. No row in either table is the normal case of a payment
        // without gap or kept amount, shown as 0.
        Rouvrir(QrRecEcart, {{"ID_EXERCICE", IdExerciceCourant}, {"ID_RECETTE", id}});
        Rouvrir(QrRecAImputer, {{"ID_EXERCICE", IdExerciceCourant}, {"ID_RECETTE", id}});
        CdsRgltClients.Append();
        Champ(CdsRgltClients, "ID").SetAsInteger(id);
        Champ(CdsRgltClients, "CLI_CODE").SetAsString(Champ(QrRgltClients, "RC_CLI_CODE").AsString());
        Champ(CdsRgltClients, "RC_DATE").SetValue(Champ(QrRgltClients, "RC_DATE").Value());
        Champ(CdsRgltClients, "CLI_RAISOC").SetAsString(Champ(QrRgltClients, "CLI_RAISOC").AsString());
        Champ(CdsRgltClients, "RC_PAIEMENT").SetAsString(Champ(QrRgltClients, "RC_PAIEMENT").AsString());
        Champ(CdsRgltClients, "MNT_REGLE").SetAsFloat(somme);
        Champ(CdsRgltClients, "TRANSFERT_COMPTA").SetAsString(Champ(QrRgltClients, "TRANSFERT_COMPTA").AsString());
        Champ(CdsRgltClients, "RESTE_A_IMPUTER").SetAsFloat(QrRecAImputer.IsEmpty() ? 0.0 : Champ(QrRecAImputer, "RESTE_A_IMPUTER").AsFloat());
        Champ(CdsRgltClients, "RBA_NOM").SetAsString(Champ(QrRgltClients, "RBA_NOM").AsString());
        Champ(CdsRgltClients, "MNT_ECART").SetAsFloat(QrRecEcart.IsEmpty() ? 0.0 : Champ(QrRecEcart, "MONTANT_ECART").AsFloat());
        CdsRgltClients.Post();
    }
    // The rows just filled become the starting state, so they do not count as changes waiting to
    // be applied.
    CdsRgltClients.MergeChangeLog();
    CdsRgltClients.First();
}

// Sets both the query and the flag that ChargerDocuments uses to know which parameters that query
// has. Changing one without the other would set parameters that do not exist or leave some unset.
void TMdRgltClients::ChoisirDocuments(bool FacturesAvoirs)
{
    facturesAvoirs_ = FacturesAvoirs;
    TblFactures.Close();
    TblFactures.SetSQL(FacturesAvoirs ? Factures + QStringLiteral(" UNION ALL ") + Acomptes + QStringLiteral(" ORDER BY 1")
                                      : Acomptes + QStringLiteral(" ORDER BY 1"));
}

void TMdRgltClients::OuvrirListes()
{
    // Closed and opened again so that modes added since the last entry appear.
    QrTypePaiement.Close();
    QrTypePaiement.Open();
    OuvrirBanques();
}

// Kept apart from OuvrirListes so that the treasury accounts alone can be read again.
void TMdRgltClients::OuvrirBanques()
{
    QrBanque.Close();
    QrBanque.Open();
}

// Starts the entry afresh for a customer: any earlier header and ticks are dropped, the date is
// today, and mode and treasury account are proposed from the customer and the company. An unknown
// customer or an absent company leaves them empty, which Valider refuses later if nobody fills
// them.
void TMdRgltClients::InitReglement(const QString& CliCode, const QString& CliRaisoc)
{
    if (CdsFactures.Active())
        CdsFactures.EmptyDataSet();
    else
        CdsFactures.CreateDataSet();
    Rouvrir(QrClient, {{"CLI_CODE", CliCode}});
    CdsFactures.Append();
    Champ(CdsFactures, "CLI_CODE").SetAsString(CliCode);
    Champ(CdsFactures, "CLI_RAISOC").SetAsString(CliRaisoc);
    Champ(CdsFactures, "RC_DATE").SetAsDateTime(Aujourdhui().startOfDay());
    Champ(CdsFactures, "DF_TYPE_PAIEMENT").SetAsString(QrClient.IsEmpty() ? QString() : Champ(QrClient, "DF_TYPE_PAIEMENT").AsString());
    Champ(CdsFactures, "RBA_NOM").SetAsString(Entreprise ? Entreprise->WBanqueDefaut() : QString());
    Champ(CdsFactures, "RC_MONTANT").SetAsFloat(0);
    Champ(CdsFactures, "MNT_FACT_SEL").SetAsFloat(0);
    Champ(CdsFactures, "MNT_AVOIRS_SEL").SetAsFloat(0);
    Champ(CdsFactures, "MNT_RESTE").SetAsFloat(0);
    CdsFactures.Post();
    // Comes after Post because the documents are looked up with the CLI_CODE of the row just
    // stored.
    ChargerDocuments();
}

void TMdRgltClients::ChargerDocuments()
{
    if (CdsRecette.Active())
        CdsRecette.EmptyDataSet();
    else
        CdsRecette.CreateDataSet();
    const QString client = Champ(CdsFactures, "CLI_CODE").AsString();
    TblFactures.Close();
    // These two parameters belong to the invoice part of the query, which is absent when only
    // deposits are listed.
    if (facturesAvoirs_) {
        TblFactures.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(IdExerciceCourant);
        TblFactures.ParamByName(QStringLiteral("CLI_CODE")).SetValue(client);
    }
    TblFactures.ParamByName(QStringLiteral("CLI_CODE_2")).SetValue(client);
    TblFactures.Open();
    for (TblFactures.First(); !TblFactures.Eof(); TblFactures.Next()) {
        const QString num = Champ(TblFactures, "DF_NUM").AsString();
        const QString type = Champ(TblFactures, "DF_TYPE").AsString();
        CdsRecette.Append();
        for (const char* c : {"CLI_CODE", "DF_NUM", "DF_TYPE", "DF_REF", "CLI_RAISOC"})
            Champ(CdsRecette, c).SetAsString(Champ(TblFactures, c).AsString());
        Champ(CdsRecette, "DF_DATE").SetValue(Champ(TblFactures, "DF_DATE").Value());
        Champ(CdsRecette, "ECHEANCE").SetValue(Champ(TblFactures, "DF_DATE_ECHEANCE").Value());
        double montant = 0;
        // A deposit carries its own amounts, so they are copied. For the other types the amounts
        // are computed from the document.
        if (type == QLatin1String("AC")) {
            montant = Champ(TblFactures, "DF_MONTANT").AsFloat();
            for (const char* c : {"AC_MONTANT_TVA", "AC_MNT_SOUMIS_TVA", "AC_MNT_NON_SOUMIS_TVA", "AC_MONTANT_HT"})
                Champ(CdsRecette, c).SetAsFloat(Champ(TblFactures, c).AsFloat());
        } else {
            double ht = 0, tva = 0, ttc = 0;
            // A document invoiced with tax included gets its total from the procedure; otherwise
            // the total is net plus VAT. When the computation fails, the three amounts are set to
            // 0 and the document is still listed.
            if (Champ(TblFactures, "FACTURER_TTC").AsString() == oui) {
                if (!MdBaseFactDev->MontantFactureTTC(num, type, ht, tva, ttc))
                    ht = tva = ttc = 0;
            } else if (MdBaseFactDev->MontantFacture(num, type, ht, tva))
                ttc = ht + tva;
            else
                ht = tva = 0;
            // Credit notes are turned negative here, once, so that plain sums work everywhere
            // after: an invoice of 1000 and a credit note of 200 come to 1000 + (-200) = 800.
            const double signe = EstAvoir(type) ? -1 : 1;
            montant = signe * ttc;
            Champ(CdsRecette, "DF_MONTANT_HT").SetAsFloat(signe * ht);
            Champ(CdsRecette, "DF_MONTANT_TVA").SetAsFloat(signe * tva);
            for (const char* c : {"AC_MONTANT_TVA", "AC_MNT_SOUMIS_TVA", "AC_MNT_NON_SOUMIS_TVA", "AC_MONTANT_HT"})
                Champ(CdsRecette, c).SetAsFloat(0);
        }
        // What was paid before comes as net and VAT apart. With a total of 1200 and 250 + 50
        // already paid, DF_RESTE is 900.
        double regle = 0, regleTva = 0;
        MdBaseFactDev->MontantRegle(num, regle, regleTva);
        Champ(CdsRecette, "DF_MONTANT").SetAsFloat(montant);
        Champ(CdsRecette, "DF_MONTANT_ECART").SetAsFloat(0);
        Champ(CdsRecette, "DF_DEJA_REGLE").SetAsFloat(regle + regleTva);
        Champ(CdsRecette, "DF_RESTE").SetAsFloat(montant - (regle + regleTva));
        Champ(CdsRecette, "SELECTION").SetAsString(non);
        CdsRecette.Post();
    }
    CdsRecette.MergeChangeLog();
    CdsRecette.First();
    // The new rows are all unticked, so the totals of the header have to be brought back to match.
    RecalculerReste();
}

// Reads the current row, so the caller must have placed the dataset on it. The fields that belong
// to the save keep their starting values.
TMdRgltClients::TLigne TMdRgltClients::LigneCourante() const
{
    TLigne l;
    l.Num = Champ(CdsRecette, "DF_NUM").AsString();
    l.Type = Champ(CdsRecette, "DF_TYPE").AsString();
    l.Montant = Champ(CdsRecette, "DF_MONTANT").AsFloat();
    l.HT = Champ(CdsRecette, "DF_MONTANT_HT").AsFloat();
    l.TVA = Champ(CdsRecette, "DF_MONTANT_TVA").AsFloat();
    l.DejaRegle = Champ(CdsRecette, "DF_DEJA_REGLE").AsFloat();
    l.Reste = Champ(CdsRecette, "DF_RESTE").AsFloat();
    l.AcTVA = Champ(CdsRecette, "AC_MONTANT_TVA").AsFloat();
    l.AcNonSoumis = Champ(CdsRecette, "AC_MNT_NON_SOUMIS_TVA").AsFloat();
    l.AcHT = Champ(CdsRecette, "AC_MONTANT_HT").AsFloat();
    return l;
}

// The ticked documents in the list's order; the current row is kept.
std::vector<TMdRgltClients::TLigne> TMdRgltClients::LignesCochees()
{
    std::vector<TLigne> lignes;
    if (!CdsRecette.Active())
        return lignes;
    // The loop moves the current row, which the grid shows; its number is saved and restored so
    // the user's place in the list does not jump.
    const int courante = CdsRecette.RecNo();
    for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next())
        if (Champ(CdsRecette, "SELECTION").AsString() == oui)
            lignes.push_back(LigneCourante());
    CdsRecette.SetRecNo(courante);
    return lignes;
}

// Sums the remaining amounts of the ticked documents into the header, and must follow every change
// of a tick or of the amount. Without a header row there is nothing to update.
void TMdRgltClients::RecalculerReste()
{
    if (!CdsFactures.Active() || CdsFactures.IsEmpty())
        return;
    double factures = 0, avoirs = 0;
    // The credit notes add up to a negative total, so the sum of both variables is already the net
    // amount.
    for (const TLigne& l : LignesCochees())
        (EstAvoir(l.Type) ? avoirs : factures) += l.Reste;
    MettreEnEdition(CdsFactures);
    Champ(CdsFactures, "MNT_FACT_SEL").SetAsFloat(factures);
    Champ(CdsFactures, "MNT_AVOIRS_SEL").SetAsFloat(avoirs);
    const double montant = Champ(CdsFactures, "RC_MONTANT").AsFloat();
    // With no amount typed this shows the ticked total, otherwise the typed amount less that
    // total. For 800 ticked: nothing typed gives 800, 1000 typed gives 200 and 500 typed gives
    // -300.
    Champ(CdsFactures, "MNT_RESTE").SetAsFloat(Cents(montant) == 0 ? factures + avoirs : montant - (factures + avoirs));
    CdsFactures.Post();
}

// Acts on the current row of the list, and does nothing on an empty one.
void TMdRgltClients::BasculerSelection()
{
    if (!CdsRecette.Active() || CdsRecette.IsEmpty())
        return;
    CdsRecette.Edit();
    Champ(CdsRecette, "SELECTION").SetAsString(Champ(CdsRecette, "SELECTION").AsString() == oui ? non : oui);
    CdsRecette.Post();
    RecalculerReste();
}

void TMdRgltClients::SelectionnerTous(bool Coche)
{
    if (!CdsRecette.Active())
        return;
    const int courante = CdsRecette.RecNo();
    for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next()) {
        CdsRecette.Edit();
        Champ(CdsRecette, "SELECTION").SetAsString(Coche ? oui : non);
        CdsRecette.Post();
    }
    CdsRecette.SetRecNo(courante);
    // The totals are computed once after the loop, not per row, since each computation walks
    // through the whole list.
    RecalculerReste();
}

// An empty list counts as not all ticked, although both counts would be 0.
bool TMdRgltClients::ToutCoche()
{
    return CdsRecette.Active() && !CdsRecette.IsEmpty() && CdsRecette.RecordCount() == static_cast<int>(LignesCochees().size());
}

// Takes the net of the ticked documents as the amount paid. It uses the totals held in the header,
// which are right as long as each tick goes through RecalculerReste; the remainder then becomes 0.
void TMdRgltClients::Affecter()
{
    if (!CdsFactures.Active() || CdsFactures.IsEmpty())
        return;
    MettreEnEdition(CdsFactures);
    Champ(CdsFactures, "RC_MONTANT").SetAsFloat(Champ(CdsFactures, "MNT_FACT_SEL").AsFloat() + Champ(CdsFactures, "MNT_AVOIRS_SEL").AsFloat());
    CdsFactures.Post();
    RecalculerReste();
}

// Returns false in every case, so a check can refuse in a single return statement. Without a view,
// or with no column given, only the message is shown.
bool TMdRgltClients::Refuser(const QString& Message, const QString& Colonne)
{
    MessageDlgErreur(Message);
    if (Vue && !Colonne.isEmpty())
        Vue->Montrer(Colonne);
    return false;
}

// Checks the header, then picks the kind of save from the amount typed and the documents ticked.
// The order of the tests matters: each branch assumes that the earlier ones have not returned.
// True means that a payment has been saved; false leaves the entry as it is, after a message or a
// choice to correct.
bool TMdRgltClients::Valider()
{
    if (!CdsFactures.Active() || CdsFactures.IsEmpty() || Champ(CdsFactures, "CLI_CODE").AsString().trimmed().isEmpty())
        return Refuser(Obligatoire("Client"));
    if (Champ(CdsFactures, "RC_DATE").IsNull())
        return Refuser(Obligatoire("Date de règlement"), QStringLiteral("RC_DATE"));
    if (Champ(CdsFactures, "DF_TYPE_PAIEMENT").AsString().trimmed().isEmpty())
        return Refuser(Obligatoire("Mode de Paiement"), QStringLiteral("DF_TYPE_PAIEMENT"));
    if (Champ(CdsFactures, "RBA_NOM").AsString().trimmed().isEmpty())
        return Refuser(Obligatoire("Poste de trésorerie"), QStringLiteral("RBA_NOM"));
    // The database refuses every write into a closed year: the save is refused before it.
    if (ExerciceCourantCloture)
        return Refuser(S("Opération interdite sur un exercice clôturé"), QStringLiteral("RC_DATE"));
    // The receipt is stored in the current year: its day must lie in it.
    const QDate jour = Champ(CdsFactures, "RC_DATE").AsDateTime().date();
    // Both ends of the fiscal year are accepted.
    if (jour < DebutExerciceCourant || jour > FinExerciceCourant)
        return Refuser(S("La date de règlement doit être comprise dans la période de l'exercice comptable"), QStringLiteral("RC_DATE"));
    // The totals are rebuilt from the ticks now, as every branch below rests on them.
    RecalculerReste();
    const double montant = Champ(CdsFactures, "RC_MONTANT").AsFloat();
    const double f = Champ(CdsFactures, "MNT_FACT_SEL").AsFloat();
    const double a = Champ(CdsFactures, "MNT_AVOIRS_SEL").AsFloat();
    // r is the amount typed, s the net of the ticked documents, cf the invoices and deposits, ca
    // the credit notes, all in cents. With 800 typed for an invoice of 1000 and a credit note of
    // 200: r = 80000, cf = 100000, ca = -20000 and s = 80000, an exact payment.
    const long long r = Cents(montant), s = Cents(f + a), cf = Cents(f), ca = Cents(a);
    if (r == 0 && cf == 0 && ca == 0)
        return Refuser(S("Aucune sélection n'a été effectuée, veuillez vérifier votre saisie"), QStringLiteral("RC_MONTANT"));
    int nFA = 0, nAC = 0, nAV = 0;
    // Whatever is neither FA nor AC is counted as a credit note, which covers both AV and AA.
    for (const TLigne& l : LignesCochees())
        ++(l.Type == QLatin1String("FA") ? nFA : l.Type == QLatin1String("AC") ? nAC : nAV);
    const bool unAvoirSeul = nAV == 1 && nFA == 0 && nAC == 0;
    const bool sansAvoir = nAV == 0 && nFA + nAC > 0;
    if (r > 0 && cf == 0 && ca == 0)
        return Refuser(S("Aucune sélection effectuée, veuillez vérifier votre saisie"));
    // Exact payment: every ticked document is settled in full. The gap passed on holds no amount.
    if (r > 0 && s == r) {
        const TEcart ecart;
        return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
    }
    // A single credit note with no amount typed is a refund. The view answers true only once it is
    // done, and the save then goes through EnregistrerRemboursementAvoir, so nothing is saved
    // here.
    if (r == 0 && unAvoirSeul) {
        if (Vue && Vue->RembourserAvoir())
            return true;
        return Refuser(S("Le remboursement de l'avoir n'a pas été effectué"));
    }
    // Several credit notes alone would leave no invoice to set them against, so they are refused
    // before the refund case could apply to them.
    if (r == 0 && nAV > 1 && nFA == 0 && nAC == 0)
        return Refuser(S("Vous ne pouvez pas sélectionner plusieurs avoirs sans sélectionner au moins une facture ou un acompte (la somme des "
                         "montants de factures et/ou d'acomptes doit être supérieur au montant des avoirs)"));
    // A negative amount is accepted only for one credit note and only for its exact value: -200
    // typed for a credit note of -200.
    if (r < 0 && unAvoirSeul) {
        if (ca != r)
            return Refuser(S("Le montant saisi ne correspond pas au montant de l'avoir pointé"), QStringLiteral("RC_MONTANT"));
        const TEcart ecart;
        return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
    }
    // Invoices or deposits ticked with no amount: after two confirmations they are settled without
    // money, and their whole total becomes the gap. For 500 ticked the gap is 500 with type N.
    if (r == 0 && sansAvoir) {
        if (!MessageDlgInfoAsk(S("Confirmez-vous l'enregistrement du règlement saisi ?"))
            || !MessageDlgInfoAsk(S("Le montant du règlement saisi est égal à 0, souhaitez-vous solder les factures sélectionnées ?")))
            return false;
        const TEcart ecart{QStringLiteral("N"), arrondi(f + a - montant, 2), 0};
        return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
    }
    // Too much was paid: 1000 typed for 900 ticked leaves 100. The answer decides whether it is
    // booked as a gap of type P or kept for later with type A; the documents are settled in full
    // either way.
    if (r > 0 && s < r) {
        const double d = arrondi(montant - (f + a), 2);
        // Without a view the answer is 2, the same as a wish to correct, so nothing is saved on
        // the module's own decision.
        switch (Vue ? Vue->ChoixEcartExcedent() : 2) {
        case 0: {
            const TEcart ecart{QStringLiteral("P"), d, 0};
            return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
        }
        case 1: {
            const TEcart ecart{QStringLiteral("A"), 0, d};
            return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
        }
        default:
            return false;
        }
    }
    // Too little was paid: 800 typed for 1000 ticked. A part payment is open to invoices only;
    // settling them all the same books the missing 200 as a gap of type N.
    if (r > 0 && s > r) {
        const double d = arrondi(f + a - montant, 2);
        switch (Vue ? Vue->ChoixEcartInsuffisant() : 2) {
        case 0: {
            const TEcart ecart{QStringLiteral("A"), 0, d};
            // One invoice takes the whole amount as a part payment. Several share it in the order
            // of the list, each settled in full until the money runs out.
            if (nAV == 0 && nAC == 0 && nFA == 1)
                return Enregistrer(TGenreLigne::Partiel, montant, &ecart);
            if (nAV == 0 && nAC == 0 && nFA > 1)
                return Enregistrer(TGenreLigne::Reparti, montant, &ecart);
            // A deposit invoice cannot be paid in part, so the user is told to create another one.
            // A mix of invoices with deposits or credit notes is not handled here and goes to the
            // refusal at the end.
            if (nAV == 0 && nFA == 0 && nAC > 0) {
                MessageDlgInfo(S("Vous ne pouvez pas faire de règlement partiel pour un acompte, décochez la ligne sélectionnée et validez le "
                                 "règlement pour créer une facture d'acompte spécifique"));
                return false;
            }
            break;
        }
        case 1: {
            const TEcart ecart{QStringLiteral("N"), d, 0};
            return Enregistrer(TGenreLigne::Reglement, 0, &ecart);
        }
        default:
            return false;
        }
    }
    // Reached by the mixes no branch takes, such as an amount of 0 for an invoice and a credit
    // note together, or a negative amount for anything but one credit note.
    return Refuser(
        S("Cette combinaison de montant et de documents n'est pas prise en charge, veuillez vérifier votre saisie"), QStringLiteral("RC_MONTANT"));
}

// Called by the refund dialog, which can change the mode after Valider has checked it; that is why
// only this field is checked again. The null gap means that the gap procedure is not run at all.
bool TMdRgltClients::EnregistrerRemboursementAvoir()
{
    if (Champ(CdsFactures, "DF_TYPE_PAIEMENT").AsString().trimmed().isEmpty())
        return Refuser(Obligatoire("Mode de Paiement"), QStringLiteral("DF_TYPE_PAIEMENT"));
    return Enregistrer(TGenreLigne::Reglement, 0, nullptr);
}

// Saves the ticked documents in three stages: reading and computing, writing in one transaction,
// then accounting in another. Montant counts only for the kinds Partiel and Reparti; the other
// callers pass 0. Returns false if nothing is ticked or a document is gone, and true as soon as
// the payment itself is committed.
bool TMdRgltClients::Enregistrer(TGenreLigne Genre, double Montant, const TEcart* Ecart)
{
    std::vector<TLigne> lignes = LignesCochees();
    if (lignes.empty())
        return false;
    // Everything read first: a document that is gone refuses the save before anything is written,
    // and the amount procedures fail before the transaction.
    double reste = Montant;
    int ordre = 0;
    for (TLigne& l : lignes) {
        l.Ordre = ++ordre;
        if (l.Type == QLatin1String("AC")) {
            Rouvrir(QrAcompte, {{"DF_NUM", l.Num}});
            if (QrAcompte.IsEmpty())
                return Refuser(S("Le document N° %1 est introuvable, le règlement n'a pas été enregistré").arg(l.Num));
            l.Facture = Champ(QrAcompte, "DF_FACT_ASS").AsString();
            l.Entite = Champ(QrAcompte, "ENTITE_RAISOC").AsString();
            l.Debours = Champ(QrAcompte, "DF_DEBOURS").AsString();
        } else {
            Rouvrir(QrDocument, {{"DF_NUM", l.Num}, {"DF_TYPE", l.Type}});
            if (QrDocument.IsEmpty())
                return Refuser(S("Le document N° %1 est introuvable, le règlement n'a pas été enregistré").arg(l.Num));
            l.Entite = Champ(QrDocument, "ENTITE_RAISOC").AsString();
            l.Debours = Champ(QrDocument, "DF_DEBOURS").AsString();
        }
        // An empty flag is taken as no, so the receipt line always gets a value.
        if (l.Debours.isEmpty())
            l.Debours = non;
        if (Genre == TGenreLigne::Partiel) {
            l.Genre = TGenreLigne::Partiel;
            l.Paye = Montant;
        } else if (Genre == TGenreLigne::Reparti) {
            // The money is used up: the document keeps Ecrite false and is left untouched.
            if (Cents(reste) <= 0)
                continue;
            // 150 over invoices of 100, 80 and 40: the first is settled in full and leaves 50, the
            // second gets those 50 as its share, and the third is skipped. An invoice equal to
            // what is left is settled in full.
            if (Cents(l.Reste) > Cents(reste)) {
                l.Genre = TGenreLigne::Reparti;
                l.Paye = reste;
            }
            reste -= l.Reste;
        }
        l.Ecrite = true;
        double regle = 0, regleTva = 0;
        // Read again because the list keeps only the sum already paid, while the line needs net
        // and VAT apart.
        MdBaseFactDev->MontantRegle(l.Num, regle, regleTva);
        // For an amount that does not settle the document, the procedure splits it into net and
        // VAT for that document.
        if (l.Genre != TGenreLigne::Reglement) {
            TStoredProc& sp
                = ExecuterProcedure(MdBaseFactDev->SpCalculMntTVAApplic, {{"DF_NUM", l.Num}, {"DF_TYPE", l.Type}, {"DF_MONTANT", l.Paye}});
            l.LigneTVA = sp.ParamByName(QStringLiteral("WMNT_TVA")).AsFloat();
            l.LigneHT = sp.ParamByName(QStringLiteral("WMNT_HT")).AsFloat();
        } else if (l.Type != QLatin1String("AC")) {
            // A full settlement takes what is left of each part: 1000 net and 200 VAT with 250 and
            // 50 already paid give a line of 750 and 150, which is the 900 still due.
            l.LigneHT = l.HT - regle;
            l.LigneTVA = l.TVA - regleTva;
        } else if (Cents(l.AcHT) != 0) {
            // The same for a deposit, with its own net amount and VAT.
            l.LigneHT = l.AcHT - regle;
            l.LigneTVA = l.AcTVA - regleTva;
        } else {
            // A deposit without a net amount has only its part not subject to VAT, so everything
            // paid before is taken off that part and the line carries no VAT.
            l.LigneHT = l.AcNonSoumis - (regle + regleTva);
            l.LigneTVA = 0;
        }
    }
    {
        // The lines, the documents, the credit balances and the gap land together, or none, under
        // the number drawn with them.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // Fills numero_, which EcrireLigne and EnregistrerEcart read, so it must come before both.
        MdBaseFactDev->IdRecette(numero_);
        for (const TLigne& l : lignes)
            if (l.Ecrite)
                EcrireLigne(l);
        if (Ecart)
            EnregistrerEcart(*Ecart);
        transaction.Commit();
    }
    // Set only after the Commit, so an entry that was rolled back does not cause a refresh of the
    // main window.
    RecetteEnregistree = true;
    const QString client = Champ(CdsFactures, "CLI_CODE").AsString();
    // The accounting has its own transaction because the payment is already stored and must remain
    // so. A failure is shown to the user but the method still returns true: answering false would
    // invite a second entry of the same payment.
    try {
        TTransactionGuard suite(MdBaseFactDev->VaDovuzADO);
        for (const TLigne& l : lignes)
            if (l.Ecrite)
                comptabilisation_.Comptabiliser(client, l.Type, l.Num, numero_, l.Ordre);
        suite.Commit();
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e);
    }
    return true;
}

// Marks one document according to its kind of payment, then writes its link to the receipt and the
// receipt line. It must run inside the transaction of Enregistrer, after the number is drawn and
// the amounts of the line are computed.
void TMdRgltClients::EcrireLigne(const TLigne& L)
{
    const TGenreLigne Genre = L.Genre;
    const QString client = Champ(CdsFactures, "CLI_CODE").AsString();
    const QDateTime jour = Champ(CdsFactures, "RC_DATE").AsDateTime().date().startOfDay();
    const QString mode = Champ(CdsFactures, "DF_TYPE_PAIEMENT").AsString().trimmed();
    const QString banque = Champ(CdsFactures, "RBA_NOM").AsString().trimmed();
    const QDateTime maintenant = Maintenant();
    const bool acompte = L.Type == QLatin1String("AC");
    // Tested before the kind of payment: a deposit is always marked as settled in full. An earlier
    // validation date is kept, and only a missing one is filled in.
    if (acompte) {
        ExecuterSurDocument(L.Num,
            QStringLiteral("UPDATE FACTACT SET DF_REGLEE = 'T', DF_DATE_REGLEE = CAST(:JOUR AS DATE), DF_MODE_PAIEMENT = :MODE, DF_VALIDE = 'T', "
                           "DF_DATE_VALID = COALESCE(DF_DATE_VALID, CAST(:MAINTENANT AS DATE)), RECETTE_ID = :RECETTE WHERE DF_NUM = :DF_NUM"),
            {{QStringLiteral("JOUR"), jour}, {QStringLiteral("MODE"), mode}, {QStringLiteral("MAINTENANT"), maintenant},
                {QStringLiteral("RECETTE"), numero_}, {QStringLiteral("DF_NUM"), L.Num}});
        // Paying the deposit also validates the invoice it belongs to. The row count is not
        // checked here, so an invoice that is not found does not refuse the payment.
        Executer(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = COALESCE(DF_DATE_VALID, :MAINTENANT) "
                                "WHERE DF_NUM = :DF_NUM AND DF_TYPE = 'FA'"),
            {{QStringLiteral("MAINTENANT"), maintenant}, {QStringLiteral("DF_NUM"), L.Facture}});
    } else if (Genre == TGenreLigne::Reglement) {
        // Only a document settled in full points to this receipt; the other two branches for
        // invoices store 0 in RECETTE_ID.
        ExecuterSurDocument(L.Num,
            QStringLiteral(
                "UPDATE FACTDEV SET DF_REGLEE = 'T', DF_DATE_REGLEE = :JOUR, DF_TYPE_PAIEMENT = :MODE, DF_VALIDE = 'T', "
                "DF_DATE_VALID = COALESCE(DF_DATE_VALID, :MAINTENANT), RECETTE_ID = :RECETTE WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"),
            {{QStringLiteral("JOUR"), jour}, {QStringLiteral("MODE"), mode}, {QStringLiteral("MAINTENANT"), maintenant},
                {QStringLiteral("RECETTE"), numero_}, {QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("DF_TYPE"), L.Type}});
        // A credit note settled here is refunded whole: its credit is not offered again.
        if (EstAvoir(L.Type))
            Executer(QStringLiteral("UPDATE CLI_AVOIR SET MNT_REMBOURSE = MNT_AVOIR, MNT_REMBOURSE_TVA = MNT_AVOIR_TVA, DF_RBT = 'T' "
                                    "WHERE DF_AVOIR = :DF_NUM AND CLI_CODE = :CLI_CODE"),
                {{QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("CLI_CODE"), client}});
    } else if (Genre == TGenreLigne::Partiel) {
        const bool reglee = Cents(L.HT + L.TVA) <= Cents(L.Paye);
        // The settlement date goes with the flag: it is the payment date when the document counts
        // as settled, and null otherwise.
        ExecuterSurDocument(L.Num,
            QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = :REGLEE, DF_DATE_REGLEE = :DATE_REGLEE, DF_TYPE_PAIEMENT = :MODE, DF_VALIDE = 'T', "
                           "DF_DATE_VALID = COALESCE(DF_DATE_VALID, :MAINTENANT), RECETTE_ID = 0 WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"),
            {{QStringLiteral("REGLEE"), reglee ? oui : non}, {QStringLiteral("DATE_REGLEE"), reglee ? QVariant(jour) : QVariant()},
                {QStringLiteral("MODE"), mode}, {QStringLiteral("MAINTENANT"), maintenant}, {QStringLiteral("DF_NUM"), L.Num},
                {QStringLiteral("DF_TYPE"), L.Type}});
    } else
        ExecuterSurDocument(L.Num,
            QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = COALESCE(DF_DATE_VALID, :MAINTENANT), RECETTE_ID = 0 "
                           "WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"),
            {{QStringLiteral("MAINTENANT"), maintenant}, {QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("DF_TYPE"), L.Type}});

    TLigneRecette r;
    r.Exercice = IdExerciceCourant;
    r.Id = numero_;
    r.Ordre = L.Ordre;
    r.TypeDF = L.Type;
    r.DfNum = L.Num;
    r.Client = client;
    r.Mode = mode;
    r.Banque = banque;
    r.Date = jour.date();
    r.Entite = L.Entite;
    r.Debours = L.Debours;
    // Rounded only now, so that the subtractions made before work on the unrounded amounts.
    r.HT = arrondi(L.LigneHT, 2);
    r.TVA = arrondi(L.LigneTVA, 2);
    // Only a part payment of a single invoice gets its own wording; a share of a split payment is
    // labelled like a full one.
    std::tie(r.Ref, r.Nature)
        = LibellesRecette(L.Type, L.Num, numero_, client, L.Genre == TGenreLigne::Partiel ? S("Règlement partiel N°") : S("Règlement N°"));
    EcrireLienRecette(r);
    EcrireLigneRecette(r);
}

// Hands the gap and the amount kept for later to the database procedure, under the number of the
// current receipt. It runs in the same transaction as the lines, and also for an exact payment;
// only a refund, which passes no gap, skips it.
void TMdRgltClients::EnregistrerEcart(const TEcart& Ecart)
{
    ExecuterProcedure(MdBaseFactDev->SpEcartImputation,
        {{"ID_EXERCICE", IdExerciceCourant}, {"ID_RECETTE", numero_}, {"CLI_CODE", Champ(CdsFactures, "CLI_CODE").AsString()},
            {"CODE_COMPTE_ECART", QString()}, {"ECART", Ecart.Ecart}, {"TYPE_ECART", Ecart.Type}, {"A_IMPUTER", Ecart.AImputer}});
}
