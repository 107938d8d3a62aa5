/*
 * Records a customer's payment against invoices, deposits and credit notes. Ouvrir fills a one-row
 * header dataset and a dataset of payable lines; the tick and edit methods change those rows, show
 * them through the optional view Vue and recompute the received amount as operations minus
 * credits. Enregistrer then runs Controler, locks and rereads the ticked documents, and writes
 * receipts, document states and bank fees in one transaction, before posting to the accounts in a
 * second one. Most methods work on the current row of CdsRecette, so any call that moves its
 * cursor matters to the code after it.
 */
#include "MNewEncaiss.h"

#include "DeclarationModule.h"
#include "EcritureRecette.h"
#include "FormatNombre.h"
#include "GardeExercice.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "MFactures_AC.h"
#include "Messages.h"
#include "SavepointGuard.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "VueNewEncaiss.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace donnees;

namespace {

const QString FormatDate = QStringLiteral("dd/MM/yyyy");

QString Obligatoire(const char* Libelle)
{
    return S("Le champ \"%1\" est obligatoire").arg(QStringLiteral("<B>") + S(Libelle) + QStringLiteral("</B>"));
}

// Amounts are compared as whole cents, since doubles that print alike may differ in their last
// bits. Rounding rather than truncating matters: 19.99 * 100 gives 1998.999... in a double, which
// a plain cast would turn into 1998 instead of 1999. The result must fit an int, so with 32 bits
// it holds up to 21 474 836.47.
int Cents(double v)
{
    return static_cast<int>(std::llround(arrondi(v, 2) * 100));
}

// Runs on the same connection as the TTransactionGuard of Enregistrer, so these updates commit or
// vanish with the receipt.
void Executer(const QString& Sql, const std::vector<std::pair<QString, QVariant>>& Parametres)
{
    MdBaseFactDev->VaDovuzADO.ExecSQL(Sql, Parametres);
}

// Dataset fields and SQL parameters take a QDateTime, so a plain date is passed as the first
// moment of that day.
QDateTime Jour(const QDate& Date)
{
    return Date.startOfDay();
}

} // namespace

// A detached copy of one CdsRecette row. Operation tells an invoice or deposit (true) from a
// credit note (false), and Index numbers the two groups in separate ranges: operations from 1,
// credits from PremierCredit. Solde is what is left to pay and Paie what this payment takes of it,
// both VAT included and positive, even for a credit note whose receipts are negative.
struct TMdNewEncaiss::TLigne {
    int Index = 0;
    bool Operation = true, Coche = false;
    QString Type, Num, Desc, Entite, Debours = non;
    QDate Date, Echeance;
    double Mnt = 0, MntHT = 0, MntTVA = 0, Solde = 0, Paie = 0;
    // What the document had settled when it was loaded, VAT included.
    double Regle = 0;
};

// What the lines of one save have in common. Controler fills the year, date, mode, bank and
// client; IdRecette and PremierOrdre stay 0 until Enregistrer obtains them inside its transaction.
struct TMdNewEncaiss::TNumeros {
    int Exercice = 0, IdRecette = 0, PremierOrdre = 0;
    QDate Date;
    QString Mode, Banque, Client;
};

// The bank fee written for an invoice: its expense (0 when the fee is nil), or why it failed.
struct TMdNewEncaiss::TFrais {
    QString Num;
    double Montant = 0;
    int Achat = 0;
    QString Erreur;
};

// Copies the fields out of the current invoice row, so the payment no longer depends on where that
// dataset's cursor goes next. With a closed or empty dataset the result keeps its default values,
// and its invalid DfDate makes Controler skip the comparison with the invoice date.
TDocumentPaiement LireDocumentPaiement(const TMdFactures& Ventes, bool DepuisAcomptes)
{
    TDocumentPaiement d;
    const TSQuery& f = Ventes.TblFactures;
    if (f.Active() && !f.IsEmpty()) {
        d.DfNum = Champ(f, "DF_NUM").AsString();
        d.DfType = Champ(f, "DF_TYPE").AsString();
        d.CliCode = Champ(f, "CLI_CODE").AsString();
        d.EntiteRaisoc = Champ(f, "ENTITE_RAISOC").AsString();
        d.DfDebours = Champ(f, "DF_DEBOURS").AsString();
        d.DfDate = Champ(f, "DF_DATE").AsDateTime().date();
        d.DfDateEcheance = Champ(f, "DF_DATE_ECHEANCE").AsDateTime().date();
        d.FacturerTTC = Champ(f, "FACTURER_TTC").AsString() == oui;
    }
    // The deposit number is taken when the request comes from the deposits; ChargerOperations then
    // finds the deposit by its own number instead of by its invoice.
    if (DepuisAcomptes && MdFactures_AC && MdFactures_AC->TblFactureAC.Active() && !MdFactures_AC->TblFactureAC.IsEmpty())
        d.NumAcompte = Champ(MdFactures_AC->TblFactureAC, "DF_NUM").AsString();
    return d;
}

// Declares the fields and the SQL without loading anything: rows arrive with Ouvrir, and each
// query gets its parameters through Rouvrir just before it is read.
TMdNewEncaiss::TMdNewEncaiss(const TDemandePaiement& Demande, const TDocumentPaiement& Document, QObject* owner)
    : QObject(owner)
    , Demande(Demande)
    , Document(Document)
{
    setObjectName(QStringLiteral("MdNewEncaiss"));
    DeclarerChamps(CdsEntete,
        {{"CLI_CODE", ftString, 7, "Client"}, {"CLI_RAISOC", ftString, 60}, {"RC_DATE", ftDate, 0, "Date"},
            {"RC_PAIEMENT", ftString, 20, "Mode de paiement"}, {"RBA_NOM", ftString, 20, "Poste de trésorerie"}});
    FormaterDate(CdsEntete.FieldByName(QStringLiteral("RC_DATE")));
    DsEntete.SetDataSet(&CdsEntete);
    // INDEX together with OPERATION identifies a row, and LocaliserLigne searches on both.
    // REGLE_OPE keeps the settled amount seen at loading, which RelireSolde later compares with
    // the database.
    DeclarerChamps(CdsRecette,
        {{"INDEX", ftInteger}, {"OPERATION", ftString, 1}, {"SEL_OPE", ftString, 1}, {"DF_TYPE", ftString, 2}, {"DF_NUM", ftString, 15},
            {"DESC_OPE", ftString, 60}, {"DF_DATE", ftDate}, {"ECH_OPE", ftDate}, {"MNT_OPE", ftFloat}, {"MNT_OPE_HT", ftFloat},
            {"MNT_OPE_TVA", ftFloat}, {"SOLDE_OPE", ftFloat}, {"PAI_OPE", ftFloat}, {"ENTITE_RAISOC", ftString, 64}, {"DF_DEBOURS", ftString, 1},
            {"REGLE_OPE", ftFloat}});

    // COALESCE lets an invoice whose cancelled flag is null count as not cancelled; a bare
    // DF_ANNULEE <> 'T' would drop it, because a comparison with null is not true.
    DeclarerLecture(QrFacture, QStringLiteral("QrFacture"),
        QStringLiteral("SELECT * FROM FACTDEV WHERE DF_TYPE = :DF_TYPE AND DF_NUM = :DF_NUM AND COALESCE(DF_ANNULEE, 'F') <> 'T'"));
    // Shared start of the two deposit queries. The LEFT JOIN keeps a deposit that has no matching
    // invoice; its DF_DEBOURS is then null.
    const QString acomptes
        = QStringLiteral("SELECT A.*, F.DF_DEBOURS FROM FACTACT A LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' WHERE ");
    DeclarerLecture(QrFactureAC, QStringLiteral("QrFactureAC"),
        acomptes + QStringLiteral("A.DF_FACT_ASS = :DF_NUM AND A.DF_REGLEE = 'F' AND A.DF_ANNULEE = 'F' ORDER BY A.DF_NUM"));
    // Restricted to unsettled deposits: once EcrireAcompte has marked one as paid, this query no
    // longer returns it.
    DeclarerLecture(QrAcompte, QStringLiteral("QrAcompte"), acomptes + QStringLiteral("A.DF_NUM = :DF_NUM AND A.DF_REGLEE = 'F'"));
    DeclarerLecture(QrAutreFacture, QStringLiteral("QrAutreFacture"),
        QStringLiteral("SELECT * FROM FACTDEV WHERE DF_TYPE = :DF_TYPE AND CLI_CODE = :CLI_CODE AND DF_NUM <> :DF_NUM AND DF_REGLEE = 'F' "
                       "AND DF_ANNULEE = 'F' ORDER BY DF_NUM"));
    DeclarerLecture(QrFactAvoir, QStringLiteral("QrFactAvoir"),
        QStringLiteral("SELECT DF_TYPE, DF_FA_AV_ASS, ENTITE_RAISOC, DF_DEBOURS FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE IN ('AV', 'AA') "
                       "AND COALESCE(DF_ANNULEE, 'F') <> 'T'"));
    // Both refund columns may be null, and one null would make the whole sum null, hence a
    // COALESCE on each.
    DeclarerLecture(QrCreditRembourse, QStringLiteral("QrCreditRembourse"),
        QStringLiteral("SELECT COALESCE(MNT_REMBOURSE, 0) + COALESCE(MNT_REMBOURSE_TVA, 0) AS REMBOURSE FROM CLI_AVOIR "
                       "WHERE DF_AVOIR = :DF_AVOIR AND CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrRechAcompte, QStringLiteral("QrRechAcompte"),
        QStringLiteral("SELECT DF_FACT_ASS FROM FACTACT WHERE DF_NUM = :DF_NUM AND COALESCE(DF_ANNULEE, 'F') <> 'T'"));
    // Both ends of the year are included, and the casts drop any time of day, so a payment dated
    // on the last day still matches. Should two years cover the day, the lowest ID comes first and
    // is the one Controler reads.
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("SELECT ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE FROM EXERCICES WHERE CAST(DT_DEB_EX AS DATE) <= :JOUR "
                       "AND CAST(DT_FIN_EX AS DATE) >= :JOUR ORDER BY ID"));
    DeclarerLecture(QrNbTauxTVA, QStringLiteral("QrNbTauxTVA"),
        QStringLiteral("SELECT COUNT(DISTINCT DF_TYPE_TVA) FROM LIGNE_DF WHERE DF_TYPE = :DF_TYPE AND DF_NUM = :DF_NUM"));
    // One row per VAT code of the document, which is how EcrireReglementPartiel tells a single
    // code from several. MAX is there because the rate is not in the GROUP BY, and a code missing
    // from TVA counts as 0 percent.
    DeclarerLecture(QrTauxTVAFacture, QStringLiteral("QrTauxTVAFacture"),
        QStringLiteral("SELECT L.DF_TYPE_TVA, SUM(COALESCE(L.DF_MNT_LIG_HT, 0)) AS HT, SUM(COALESCE(L.DF_MNT_LIG, 0)) AS TTC, "
                       "MAX(COALESCE(T.DF_TVA_POURC, 0)) AS TAUX FROM LIGNE_DF L LEFT JOIN TVA T ON T.DF_TYPE_TVA = L.DF_TYPE_TVA "
                       "WHERE L.DF_TYPE = :DF_TYPE AND L.DF_NUM = :DF_NUM GROUP BY L.DF_TYPE_TVA"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DeclarerProcedure(SpEcrireCommission, QStringLiteral("SpEcrireCommission"), QStringLiteral("ECRIRE_COMMISSION"));
}

TMdNewEncaiss::~TMdNewEncaiss() = default;

// Can be called again on the same object: the datasets are emptied when already active and created
// otherwise. The header row is posted before the lines are loaded.
void TMdNewEncaiss::Ouvrir()
{
    OuvrirModesPaiement();
    OuvrirBanques();
    if (CdsEntete.Active())
        CdsEntete.EmptyDataSet();
    else
        CdsEntete.CreateDataSet();
    CdsEntete.Append();
    Champ(CdsEntete, "CLI_CODE").SetAsString(Demande.CliCode);
    Champ(CdsEntete, "CLI_RAISOC").SetAsString(Demande.CliRaisoc);
    Champ(CdsEntete, "RC_PAIEMENT").SetAsString(Demande.ModePaiement);
    // Without company settings the bank stays empty, and Controler refuses the save until one is
    // chosen.
    Champ(CdsEntete, "RBA_NOM").SetAsString(Entreprise ? Entreprise->WBanqueDefaut() : QString());
    // Unless the setting asks for today's date, RC_DATE stays null and Controler demands that the
    // user enter one.
    if (ParamGeneraux && ParamGeneraux->WDateEncaissement())
        Champ(CdsEntete, "RC_DATE").SetAsDateTime(Jour(Aujourdhui()));
    CdsEntete.Post();
    ChargerOperations();
}

// Closing first makes the query run again, so a payment mode added since the last opening shows
// up; OuvrirBanques works the same way.
void TMdNewEncaiss::OuvrirModesPaiement()
{
    QrTypePaiement.Close();
    QrTypePaiement.Open();
}

void TMdNewEncaiss::OuvrirBanques()
{
    QrBanque.Close();
    QrBanque.Open();
}

// Appends one row from a TLigne; LigneCourante does the reverse. A field added to one must be
// added to the other, or its value is lost between loading and saving.
void TMdNewEncaiss::AjouterLigne(const TLigne& L)
{
    CdsRecette.Append();
    Champ(CdsRecette, "INDEX").SetAsInteger(L.Index);
    Champ(CdsRecette, "OPERATION").SetAsString(L.Operation ? oui : non);
    // A line past the last slot cannot be seen nor unticked: it is never ticked.
    Champ(CdsRecette, "SEL_OPE").SetAsString(L.Coche && ACase(L) ? oui : non);
    Champ(CdsRecette, "DF_TYPE").SetAsString(L.Type);
    Champ(CdsRecette, "DF_NUM").SetAsString(L.Num);
    // DESC_OPE is declared 60 characters wide, so a longer description is cut here.
    Champ(CdsRecette, "DESC_OPE").SetAsString(L.Desc.left(60));
    // An invalid date leaves the field null rather than storing a made-up day; credit notes, which
    // carry neither date, rely on this.
    if (L.Date.isValid())
        Champ(CdsRecette, "DF_DATE").SetAsDateTime(Jour(L.Date));
    if (L.Echeance.isValid())
        Champ(CdsRecette, "ECH_OPE").SetAsDateTime(Jour(L.Echeance));
    Champ(CdsRecette, "MNT_OPE").SetAsFloat(L.Mnt);
    Champ(CdsRecette, "MNT_OPE_HT").SetAsFloat(L.MntHT);
    Champ(CdsRecette, "MNT_OPE_TVA").SetAsFloat(L.MntTVA);
    Champ(CdsRecette, "SOLDE_OPE").SetAsFloat(L.Solde);
    Champ(CdsRecette, "PAI_OPE").SetAsFloat(L.Paie);
    Champ(CdsRecette, "ENTITE_RAISOC").SetAsString(L.Entite);
    // An empty flag, as from a deposit without an invoice or a credit note not found in FACTDEV,
    // is stored as a plain no.
    Champ(CdsRecette, "DF_DEBOURS").SetAsString(L.Debours.isEmpty() ? non : L.Debours);
    Champ(CdsRecette, "REGLE_OPE").SetAsFloat(L.Regle);
    CdsRecette.Post();
}

// Returns a copy that does not follow later edits of the row. Code that changes the row, such as
// RelireSolde, leaves earlier copies stale, so EcrireLigne reads it again.
TMdNewEncaiss::TLigne TMdNewEncaiss::LigneCourante() const
{
    TLigne l;
    l.Index = Champ(CdsRecette, "INDEX").AsInteger();
    l.Operation = Champ(CdsRecette, "OPERATION").AsString() == oui;
    l.Coche = Champ(CdsRecette, "SEL_OPE").AsString() == oui;
    l.Type = Champ(CdsRecette, "DF_TYPE").AsString();
    l.Num = Champ(CdsRecette, "DF_NUM").AsString();
    l.Desc = Champ(CdsRecette, "DESC_OPE").AsString();
    l.Date = Champ(CdsRecette, "DF_DATE").AsDateTime().date();
    l.Echeance = Champ(CdsRecette, "ECH_OPE").AsDateTime().date();
    l.Mnt = Champ(CdsRecette, "MNT_OPE").AsFloat();
    l.MntHT = Champ(CdsRecette, "MNT_OPE_HT").AsFloat();
    l.MntTVA = Champ(CdsRecette, "MNT_OPE_TVA").AsFloat();
    l.Solde = Champ(CdsRecette, "SOLDE_OPE").AsFloat();
    l.Paie = Champ(CdsRecette, "PAI_OPE").AsFloat();
    l.Entite = Champ(CdsRecette, "ENTITE_RAISOC").AsString();
    l.Debours = Champ(CdsRecette, "DF_DEBOURS").AsString();
    l.Regle = Champ(CdsRecette, "REGLE_OPE").AsFloat();
    return l;
}

// An invoice line: its amounts as the database computes them, with what was settled already.
void TMdNewEncaiss::AjouterFacture(TSQuery& Facture, int Index, bool Coche)
{
    TLigne l;
    l.Index = Index;
    l.Coche = Coche;
    l.Type = QStringLiteral("FA");
    l.Num = Champ(Facture, "DF_NUM").AsString();
    l.Date = l.Echeance = Champ(Facture, "DF_DATE_ECHEANCE").AsDateTime().date();
    l.Desc
        = S("Facture N°") + l.Num + QStringLiteral(" (") + Champ(Facture, "DF_DATE").AsDateTime().date().toString(FormatDate) + QStringLiteral(")");
    const QString type = Champ(Facture, "DF_TYPE").AsString();
    double ht = 0, tva = 0, ttc = 0;
    // Without VAT-inclusive billing the total is the sum of net and VAT; otherwise
    // MontantFactureTTC supplies all three amounts. When either call reports failure, the amounts
    // are set back to 0 so that no half-filled result reaches the line.
    if (!Document.FacturerTTC) {
        if (MdBaseFactDev->MontantFacture(l.Num, type, ht, tva))
            ttc = ht + tva;
        else
            ht = tva = 0;
    } else if (!MdBaseFactDev->MontantFactureTTC(l.Num, type, ht, tva, ttc))
        ht = tva = ttc = 0;
    l.Mnt = ttc;
    l.MntHT = ht;
    l.MntTVA = tva;
    // DejaRegle picks its source from Operation, Type and Num, so those must be set before this
    // call.
    l.Regle = DejaRegle(l);
    // The payment proposed is the whole balance: an invoice of 1200 with 300 already settled gets
    // 900 in both. An unticked line carries the figure too, but TotalSaisi leaves it out.
    l.Solde = l.Paie = ttc - l.Regle;
    l.Entite = Champ(Facture, "ENTITE_RAISOC").AsString();
    l.Debours = Champ(Facture, "DF_DEBOURS").AsString();
    AjouterLigne(l);
}

// Loads the customer's credit notes after a first pass into a vector, because the ticked one must
// be moved to the front before the indexes are given out. Coche is the number of the credit note
// to tick; empty, it ticks none.
void TMdNewEncaiss::ChargerCredits(const QString& Coche)
{
    TSQuery& avoirs = MdBaseFactDev->QrCliAvoir_2;
    Rouvrir(avoirs, {{"CLI_CODE", Demande.CliCode}});
    std::vector<TLigne> credits;
    for (avoirs.First(); !avoirs.Eof(); avoirs.Next()) {
        TLigne l;
        l.Operation = false;
        l.Num = Champ(avoirs, "DF_AVOIR").AsString();
        // CLI_AVOIR holds the amounts, while the type, entity and disbursement flag come from
        // FACTDEV. A credit note not found there keeps an empty type and is still listed.
        Rouvrir(QrFactAvoir, {{"DF_NUM", l.Num}});
        if (!QrFactAvoir.IsEmpty()) {
            l.Type = Champ(QrFactAvoir, "DF_TYPE").AsString();
            l.Entite = Champ(QrFactAvoir, "ENTITE_RAISOC").AsString();
            l.Debours = Champ(QrFactAvoir, "DF_DEBOURS").AsString();
        }
        l.Coche = !Coche.isEmpty() && l.Num == Coche;
        l.Desc = S("Avoir N°") + l.Num;
        l.MntHT = Champ(avoirs, "MNT_AVOIR").AsFloat();
        l.MntTVA = Champ(avoirs, "MNT_AVOIR_TVA").AsFloat();
        l.Mnt = l.MntHT + l.MntTVA;
        // Same sum as QrCreditRembourse gives in DejaRegle, so RelireSolde sees no difference
        // unless a refund was recorded in between.
        l.Regle = Champ(avoirs, "MNT_REMBOURSE").AsFloat() + Champ(avoirs, "MNT_REMBOURSE_TVA").AsFloat();
        l.Solde = l.Paie = l.Mnt - l.Regle;
        credits.push_back(l);
    }
    // The credit note the window is opened for takes the first slot, whatever the number of the
    // customer's other credits: it is always seen, and always counted.
    std::stable_partition(credits.begin(), credits.end(), [](const TLigne& l) { return l.Coche; });
    // Credits are numbered from PremierCredit upwards, apart from the operations, so an index
    // alone tells ControlerPaiementLigne which group it belongs to.
    int index = PremierCredit;
    for (TLigne& l : credits) {
        l.Index = index++;
        AjouterLigne(l);
    }
    nombreCredits_ = index - PremierCredit;
}

// Rebuilds the lines from the type of document being paid. An invoice brings itself, the
// customer's other open invoices and the credits; a deposit request brings deposits alone; a
// credit note brings the credits with itself ticked, then the customer's open invoices. It resets
// the deposit flag and the counts first, so a reload keeps nothing of the previous one.
void TMdNewEncaiss::ChargerOperations()
{
    acompteEnCours_ = false;
    nombreOperations_ = nombreCredits_ = 0;
    if (CdsRecette.Active())
        CdsRecette.EmptyDataSet();
    else
        CdsRecette.CreateDataSet();
    if (Vue)
        Vue->AfficherAvertissementAcompte(false);
    const QString& genre = Demande.TypeDocument;
    int index = 1;
    // index is captured by reference: these invoices continue the numbering of the lines already
    // added, with no gap or duplicate. They start unticked, for the user to choose.
    const auto autresFactures = [&](const QString& Type, const QString& Client) {
        Rouvrir(QrAutreFacture, {{"DF_TYPE", Type}, {"CLI_CODE", Client}, {"DF_NUM", Document.DfNum}});
        for (QrAutreFacture.First(); !QrAutreFacture.Eof(); QrAutreFacture.Next())
            AjouterFacture(QrAutreFacture, index++, false);
    };
    if (genre == QLatin1String("FA")) {
        // An unsettled deposit on this invoice blocks it: the view shows the warning, the invoice
        // is loaded unticked, and Controler refuses the save while acompteEnCours_ is set.
        Rouvrir(QrFactureAC, {{"DF_NUM", Document.DfNum}});
        if (!QrFactureAC.IsEmpty()) {
            acompteEnCours_ = true;
            if (Vue)
                Vue->AfficherAvertissementAcompte(true);
        }
        Rouvrir(QrFacture, {{"DF_TYPE", Document.DfType}, {"DF_NUM", Document.DfNum}});
        if (!QrFacture.IsEmpty())
            AjouterFacture(QrFacture, index++, !acompteEnCours_);
        autresFactures(Document.DfType, Document.CliCode);
        ChargerCredits({});
    } else if (genre == QLatin1String("AC")) {
        // Both queries name their parameter DF_NUM, but QrAcompte expects the deposit's number and
        // QrFactureAC the invoice's, hence the matching choice on the next line.
        TSQuery& q = Demande.DepuisAcomptes ? QrAcompte : QrFactureAC;
        Rouvrir(q, {{"DF_NUM", Demande.DepuisAcomptes ? Document.NumAcompte : Document.DfNum}});
        for (q.First(); !q.Eof(); q.Next()) {
            TLigne l;
            l.Index = index++;
            l.Coche = true;
            l.Type = QStringLiteral("AC");
            l.Num = Champ(q, "DF_NUM").AsString();
            l.Date = Champ(q, "DF_DATE_ACT").AsDateTime().date();
            l.Desc = S("Acompte N°") + l.Num + QStringLiteral(" (") + l.Date.toString(FormatDate) + QStringLiteral(")");
            l.Mnt = Champ(q, "DF_MONTANT").AsFloat();
            l.Regle = DejaRegle(l);
            l.Solde = l.Paie = l.Mnt - l.Regle;
            l.MntHT = Champ(q, "DF_MONTANT_HT").AsFloat() + Champ(q, "DF_MONTANT_NON_SOUMIS_TVA").AsFloat();
            l.MntTVA = Champ(q, "DF_MONTANT_TVA").AsFloat();
            l.Entite = Champ(q, "ENTITE_RAISOC").AsString();
            l.Debours = Champ(q, "DF_DEBOURS").AsString();
            AjouterLigne(l);
        }
    } else if (genre == QLatin1String("AV") || genre == QLatin1String("AA")) {
        ChargerCredits(Document.DfNum);
        autresFactures(QStringLiteral("FA"), Demande.CliCode);
    }
    // index points one past the last operation, so three lines leave it at 4 and the count at 3.
    nombreOperations_ = index - 1;
    CdsRecette.First();
    if (Vue) {
        // The counts may exceed the slots of the window; the view is told to show no more than it
        // has, while the extra rows stay in the dataset, unticked.
        Vue->AfficherOperations(std::min(nombreOperations_, SlotsOperations));
        Vue->AfficherCredits(std::min(nombreCredits_, SlotsCredits));
    }
    RecalculerMontantRecu();
}

// On success the cursor is left on the row found, and the callers go on to read or edit that
// current row.
bool TMdNewEncaiss::LocaliserLigne(int Index, bool Operation)
{
    return CdsRecette.Active() && CdsRecette.Locate({QStringLiteral("INDEX"), QStringLiteral("OPERATION")}, {Index, Operation ? oui : non});
}

// Ticked, the line pays its whole balance; unticked, nothing. False when the line is missing.
bool TMdNewEncaiss::Cocher(int Index, bool Operation, bool Coche)
{
    if (!LocaliserLigne(Index, Operation)) {
        MessageDlgErreur(S("Une erreur s'est produite lors du changement d'état de la ligne"));
        return false;
    }
    CdsRecette.Edit();
    Champ(CdsRecette, "SEL_OPE").SetAsString(Coche ? oui : non);
    // The balance is copied back from SOLDE_OPE, so a part payment typed earlier is lost when the
    // line is unticked and ticked again.
    Champ(CdsRecette, "PAI_OPE").SetAsFloat(Coche ? Champ(CdsRecette, "SOLDE_OPE").AsFloat() : 0.0);
    CdsRecette.Post();
    if (Vue)
        Vue->AfficherLigne(Index);
    return true;
}

// For an operation the slot number is the row's INDEX itself, with no shift.
void TMdNewEncaiss::CocherOperation(int k, bool Coche)
{
    if (Cocher(k, true, Coche))
        RecalculerMontantRecu();
}

void TMdNewEncaiss::CocherCredit(int k, bool Coche)
{
    // Slot 1 is row PremierCredit, hence the shift by one. Cocher leaves the cursor on the credit
    // note, which the lines below read.
    if (!Cocher(PremierCredit - 1 + k, false, Coche))
        return;
    // A credit note on a deposit gives back to the invoice of that deposit what the deposit took off.
    if (Champ(CdsRecette, "DF_TYPE").AsString() == QLatin1String("AA")) {
        // Read now, because the Locate below moves the cursor from the credit note to the invoice.
        const double solde = Champ(CdsRecette, "SOLDE_OPE").AsFloat();
        Rouvrir(QrFactAvoir, {{"DF_NUM", Champ(CdsRecette, "DF_NUM").AsString()}});
        if (!QrFactAvoir.IsEmpty() && Champ(QrFactAvoir, "DF_TYPE").AsString() == QLatin1String("AA")) {
            // The link goes in two steps: the credit note names its deposit in DF_FA_AV_ASS, and
            // the deposit names its invoice in DF_FACT_ASS. If a step finds nothing, or that
            // invoice is not among the operations, no line is adjusted.
            Rouvrir(QrRechAcompte, {{"DF_NUM", Champ(QrFactAvoir, "DF_FA_AV_ASS").AsString()}});
            if (!QrRechAcompte.IsEmpty()
                && CdsRecette.Locate(
                    {QStringLiteral("DF_NUM"), QStringLiteral("OPERATION")}, {Champ(QrRechAcompte, "DF_FACT_ASS").AsString(), oui})) {
                // Balance and payment move together, and unticking undoes exactly what ticking
                // did: with a credit of 200, an invoice at 800 goes to 1000 and comes back to 800.
                const double sens = Coche ? 1 : -1;
                CdsRecette.Edit();
                Champ(CdsRecette, "PAI_OPE").SetAsFloat(Champ(CdsRecette, "PAI_OPE").AsFloat() + sens * solde);
                Champ(CdsRecette, "SOLDE_OPE").SetAsFloat(Champ(CdsRecette, "SOLDE_OPE").AsFloat() + sens * solde);
                CdsRecette.Post();
                const int operation = Champ(CdsRecette, "INDEX").AsInteger();
                if (Vue && operation <= SlotsOperations)
                    Vue->AfficherLigne(operation);
            }
        }
    }
    RecalculerMontantRecu();
}

// Checks the text typed for one line and stores it if valid. A refused value leaves the row as it
// was and takes the user back to the edit at fault; an index without a row has nothing to check
// and passes.
bool TMdNewEncaiss::ControlerPaiementLigne(int Index, const QString& Texte)
{
    const bool operation = Index < PremierCredit;
    if (!LocaliserLigne(Index, operation))
        return true;
    // The edits are numbered from 1 in each group, so row PremierCredit belongs to
    // EdPaiementCred1.
    const QString controle
        = (operation ? QStringLiteral("EdPaiementOpe%1") : QStringLiteral("EdPaiementCred%1")).arg(operation ? Index : Index - PremierCredit + 1);
    const std::optional<double> montant = LireMontant(Texte);
    if (!montant) {
        Refuser(S("La valeur saisie est incorrecte, veuillez vérifier votre saisie"), controle);
        return false;
    }
    // Compared in cents so that paying the exact balance is not refused over a rounding residue.
    if (Cents(*montant) > Cents(Champ(CdsRecette, "SOLDE_OPE").AsFloat())) {
        Refuser(S("Le montant réglé sur la facture est supérieur au montant du solde de la facture, veuillez vérifier votre saisie"), controle);
        return false;
    }
    CdsRecette.Edit();
    Champ(CdsRecette, "PAI_OPE").SetAsFloat(*montant);
    CdsRecette.Post();
    if (Vue)
        Vue->AfficherPaiementLigne(Index, *montant);
    RecalculerMontantRecu();
    return true;
}

// Sets the received amount from the ticked lines: operations of 500 and credits of 120 give 380.
// It also lets the view open or close each line's edit according to its tick, and leaves the
// cursor at the end of the dataset.
void TMdNewEncaiss::RecalculerMontantRecu()
{
    for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next()) {
        const TLigne l = LigneCourante();
        if (Vue)
            Vue->ActiverSaisieLigne(l.Index, l.Coche);
    }
    // The sum the save checks the received amount against.
    const double recu = arrondi(TotalSaisi(true) - TotalSaisi(false), 2);
    // Kept as text beside the view's own edit, so TexteMontantRecu has an answer when no view is
    // attached.
    montantRecu_ = TexteSaisieMontant(recu);
    if (Vue)
        Vue->AfficherMontantRecu(recu);
}

// Spreads a received amount typed by the user over the ticked operations in index order, leaving
// credits aside. With lines of 100 and 80 and 150 received, the first keeps 100 and the second is
// cut to 50. With 200 received, 20 remains and the amount is refused. A line's payment can be
// lowered here but not raised.
bool TMdNewEncaiss::RepartirMontantRecu(const QString& Texte)
{
    const std::optional<double> recu = LireMontant(Texte);
    if (!recu) {
        Refuser(S("La valeur saisie est incorrecte, veuillez vérifier votre saisie"), QStringLiteral("EdRcMontant"));
        return false;
    }
    montantRecu_ = TexteSaisieMontant(*recu);
    if (Vue)
        Vue->AfficherMontantRecu(*recu);
    double reste = *recu;
    // RecordCount includes the credits, so it may exceed the last operation index; LocaliserLigne
    // finds no operation there and the loop moves on.
    const int lignes = CdsRecette.RecordCount();
    for (int i = 1; i <= lignes; ++i) {
        // LocaliserLigne has to come first in the condition: it puts the cursor on the row whose
        // SEL_OPE is then read.
        if (!LocaliserLigne(i, true) || Cents(reste) <= 0 || Champ(CdsRecette, "SEL_OPE").AsString() != oui)
            continue;
        const double paie = Champ(CdsRecette, "PAI_OPE").AsFloat();
        if (paie > reste) {
            CdsRecette.Edit();
            Champ(CdsRecette, "PAI_OPE").SetAsFloat(reste);
            CdsRecette.Post();
            if (Vue)
                Vue->AfficherPaiementLigne(i, reste);
            reste = 0;
        } else
            reste -= paie;
    }
    if (Cents(reste) > 0) {
        MessageDlgErreur(S("Le montant reçu est supérieur au montant à répartir sur les factures sélectionnées, veuillez vérifier votre saisie"));
        return false;
    }
    return true;
}

// The view's edit takes precedence, since the user may have typed an amount that was not stored in
// montantRecu_.
QString TMdNewEncaiss::TexteMontantRecu() const
{
    return Vue ? Vue->TexteMontantRecu() : montantRecu_;
}

// Shows the message, then brings the user to the named edit; without a name, or without a view,
// the message stands alone.
void TMdNewEncaiss::Refuser(const QString& Message, const QString& Controle) const
{
    MessageDlgErreur(Message);
    if (Vue && !Controle.isEmpty())
        Vue->Montrer(Controle);
}

// The payments of the ticked lines that have a slot, as their edits show them; a removed slot or
// an edit that does not read as a number counts for nothing.
double TMdNewEncaiss::TotalSaisi(bool Operations)
{
    // The scan leaves the cursor at the end of the dataset, so callers have to locate their row
    // again afterwards.
    double total = 0;
    for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next()) {
        const TLigne ligne = LigneCourante();
        if (ligne.Operation != Operations || !ligne.Coche || !ACase(ligne))
            continue;
        if (Vue) {
            const QString texte = Vue->TextePaiementLigne(ligne.Index);
            // A null string stands for a slot that is gone, unlike an empty edit, which is read
            // and adds 0.
            if (!texte.isNull())
                total += LireMontant(texte).value_or(0);
        } else
            total += ligne.Paie;
    }
    return total;
}

// Turns an index into a slot from 1 up and checks that the window has it: for a credit,
// PremierCredit + 2 is slot 3. AjouterLigne uses it to refuse a tick, TotalSaisi to skip a line.
bool TMdNewEncaiss::ACase(const TLigne& L)
{
    const int slot = L.Operation ? L.Index : L.Index - PremierCredit + 1;
    return slot >= 1 && slot <= (L.Operation ? SlotsOperations : SlotsCredits);
}

// Returns the amount settled so far, VAT included, read from the database at each call. Credit
// notes are looked up in CLI_AVOIR, deposits through MontantRegleAcompte and invoices through
// MontantRegle. RelireSolde depends on its giving the same figure as at loading when nothing has
// changed.
double TMdNewEncaiss::DejaRegle(const TLigne& L)
{
    double regle = 0, regleTVA = 0;
    if (!L.Operation) {
        Rouvrir(QrCreditRembourse, {{"DF_AVOIR", L.Num}, {"CLI_CODE", Demande.CliCode}});
        return QrCreditRembourse.IsEmpty() ? 0 : Champ(QrCreditRembourse, "REMBOURSE").AsFloat();
    }
    if (L.Type == QLatin1String("AC"))
        MdBaseFactDev->MontantRegleAcompte(L.Num, L.Type, regle, regleTVA);
    else
        MdBaseFactDev->MontantRegle(L.Num, regle, regleTVA);
    return regle + regleTVA;
}

// Works on the current row, which must be the ticked line being checked, and returns an empty
// string when the payment still fits. Suppose 300 was settled at loading with a balance of 900,
// and 500 is settled now: the balance becomes 700. A payment of 700 passes and closes the
// document, while one of 900 is refused.
QString TMdNewEncaiss::RelireSolde()
{
    const TLigne l = LigneCourante();
    const double regle = DejaRegle(l);
    if (Cents(regle) == Cents(l.Regle))
        return {};
    // Another workstation paid part of it meanwhile: the line owes what is left now, which the
    // write judges a full or a part payment by.
    const double reste = l.Solde - (regle - l.Regle);
    // Balance and settled amount are updated together: the next save then measures from the new
    // figure and does not deduct the same foreign payment twice.
    CdsRecette.Edit();
    Champ(CdsRecette, "SOLDE_OPE").SetAsFloat(reste);
    Champ(CdsRecette, "REGLE_OPE").SetAsFloat(regle);
    CdsRecette.Post();
    if (Vue && ACase(l))
        Vue->AfficherLigne(l.Index);
    // On a refusal the row keeps its new balance, so the user corrects the payment against the
    // real remainder.
    if (Cents(l.Paie) <= Cents(reste))
        return {};
    return S("Le montant réglé sur ") + DesignationDocument(l.Type, l.Num) + S(" (") + TexteMontant(l.Paie)
        + S(" €) dépasse ce qu'il en reste à régler (") + TexteMontant(std::max(reste, 0.0))
        + S(" €) depuis un règlement enregistré sur un autre poste, veuillez vérifier votre saisie");
}

// Checks the whole entry before the transaction opens and fills N as the checks pass. It stops at
// the first problem, with the message already shown, and writes nothing to the database. It can,
// however, switch the global current year, as described further down.
bool TMdNewEncaiss::Controler(TNumeros& N)
{
    if (acompteEnCours_) {
        MessageDlgErreur(S("Une facture d'acompte existe pour cette facture, vous devez la marquer comme \"Payé\" ou l'annuler avant de "
                           "réaliser l'encaissement de cette facture"));
        return false;
    }
    if (!CdsRecette.Active() || !CdsRecette.Locate(QStringLiteral("SEL_OPE"), oui)) {
        MessageDlgErreur(S("Vous n'avez effectué aucune sélection, veuillez vérifier votre saisie"));
        return false;
    }
    const double operations = TotalSaisi(true);
    const double credits = TotalSaisi(false);
    const QString date = QStringLiteral("EdDatePaiement");
    TField& jour = Champ(CdsEntete, "RC_DATE");
    if (jour.IsNull()) {
        Refuser(Obligatoire("Date"), date);
        return false;
    }
    N.Date = jour.AsDateTime().date();
    // A payment on the very day of the invoice is accepted; without a known invoice date the check
    // is skipped.
    if (Document.DfDate.isValid() && N.Date < Document.DfDate) {
        Refuser(S("La date de paiement ne peut pas être antérieure à la date de la facture, veuillez vérifier votre saisie"), date);
        return false;
    }
    // A future date is allowed, but needs the user's confirmation.
    if (N.Date > Aujourdhui()
        && !MessageDlgInfoAsk(S("ATTENTION, la date d'encaissement est postérieure à la date du jour"), S("Confirmez-vous votre saisie ?"))) {
        Refuser({}, date);
        return false;
    }
    N.Mode = Champ(CdsEntete, "RC_PAIEMENT").AsString().trimmed();
    if (N.Mode.isEmpty()) {
        Refuser(Obligatoire("Mode de paiement"), QStringLiteral("EdModePaiement"));
        return false;
    }
    N.Banque = Champ(CdsEntete, "RBA_NOM").AsString().trimmed();
    if (N.Banque.isEmpty()) {
        Refuser(Obligatoire("Poste de trésorerie"), QStringLiteral("EdBanque"));
        return false;
    }
    N.Client = Champ(CdsEntete, "CLI_CODE").AsString();
    // Outside the current year the user confirms first, then the year containing the date is
    // searched for. Its number, bounds and closed flag replace the four globals together, because
    // the closed check and N.Exercice below read them.
    if (N.Date < DebutExerciceCourant || N.Date > FinExerciceCourant) {
        if (!MessageDlgInfoAsk(
                S("La date de paiement de la facture n'est pas comprise dans la période de l'exercice"), S("Confirmez-vous votre saisie ?"))) {
            Refuser({}, date);
            return false;
        }
        Rouvrir(QrRechExercice, {{"JOUR", N.Date}});
        if (QrRechExercice.IsEmpty()) {
            Refuser(S("Il n'existe pas d'exercice ouvert à la date de règlement saisie, règlement impossible"), date);
            return false;
        }
        IdExerciceCourant = Champ(QrRechExercice, "ID").AsInteger();
        DebutExerciceCourant = Champ(QrRechExercice, "DT_DEB_EX").AsDateTime().date();
        FinExerciceCourant = Champ(QrRechExercice, "DT_FIN_EX").AsDateTime().date();
        ExerciceCourantCloture = Champ(QrRechExercice, "EX_CLOTURE").AsString() == oui;
    }
    // The database refuses every write into a closed year: the save is refused before it.
    if (ExerciceCourantCloture) {
        Refuser(S("Opération interdite sur un exercice clôturé"), date);
        return false;
    }
    N.Exercice = IdExerciceCourant;
    const std::optional<double> recu = LireMontant(TexteMontantRecu());
    // The received amount must equal operations minus credits to the cent. It is checked
    // separately because the user can type it without going through RecalculerMontantRecu.
    if (!recu || Cents(*recu) != Cents(operations - credits)) {
        Refuser(S("Le montant reçu saisi ne correspond pas à la somme du montants des opérations, veuillez vérifier votre saisie"),
            QStringLiteral("EdPaiementOpe1"));
        return false;
    }
    // Each ticked line is checked against the payment stored in its row, which is what EcrireLigne
    // writes, whereas the totals above come from the edits on screen.
    for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next()) {
        const TLigne l = LigneCourante();
        if (l.Coche && Cents(l.Paie) > Cents(l.Solde)) {
            Refuser(S("Le montant réglé sur la facture est supérieur au montant du solde de la facture, veuillez vérifier votre saisie"));
            return false;
        }
        // A document already settled shows a balance of nothing: paying it would record a receipt
        // of 0,00 and a second bank fee.
        if (l.Coche && Cents(l.Paie) <= 0) {
            Refuser(
                S("Le montant réglé sur ") + DesignationDocument(l.Type, l.Num) + S(" doit être supérieur à zéro, veuillez vérifier votre saisie"));
            return false;
        }
    }
    return true;
}

// Returns true once the receipt is committed, even if a bank fee or a posting failed afterwards,
// and false when the entry was refused. An exception during the first transaction is not caught
// here: it goes to the caller with RecetteEnregistree not set by this call.
bool TMdNewEncaiss::Enregistrer()
{
    // Declared ahead of Controler, which may replace the current-year globals, and in scope until
    // the save is over.
    const TGardeExerciceCourant exercice;
    TNumeros numeros;
    if (!Controler(numeros))
        return false;
    // Every line, its documents, its allocation record and its bank fee land together, or none.
    std::vector<std::pair<TLigne, int>> ecrites;
    // Filled inside the transaction but read after it: the messages and postings have to wait
    // until the receipt is committed.
    std::vector<TFrais> frais;
    QString refus;
    {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // Every document read again and locked before anything is written: another workstation
        // may have paid one, or part of one, since the window opened.
        for (CdsRecette.First(); !CdsRecette.Eof() && refus.isEmpty(); CdsRecette.Next())
            if (const TLigne l = LigneCourante(); l.Coche) {
                // The state check with its lock comes before RelireSolde: with the document
                // locked, the settled amount read next is the one the write relies on.
                refus = etat_.Refus(l.Type, l.Num, true);
                if (refus.isEmpty())
                    refus = RelireSolde();
            }
        // Writing starts once every ticked line has passed, so a refusal on the last line leaves
        // nothing to undo for the first.
        if (refus.isEmpty()) {
            // The receipt's number comes with its write: no other workstation holds it.
            MdBaseFactDev->IdRecetteExercice(numeros.IdRecette, numeros.Exercice);
            MdBaseFactDev->IdRecetteOrdreExercice(numeros.Exercice, numeros.IdRecette, numeros.PremierOrdre);
            // All lines share one receipt number and take consecutive order numbers: three ticked
            // lines starting at 1 get 1, 2 and 3. Unticked rows use none.
            int ordre = numeros.PremierOrdre;
            for (CdsRecette.First(); !CdsRecette.Eof(); CdsRecette.Next()) {
                // Read after RelireSolde may have lowered the balance; the copy kept in ecrites
                // carries the current figures.
                const TLigne l = LigneCourante();
                if (!l.Coche)
                    continue;
                EcrireLigne(numeros, ordre);
                if (l.Type == QLatin1String("FA")) {
                    if (std::optional<TFrais> f = EcrireCommission(l, numeros))
                        frais.push_back(*f);
                }
                ecrites.emplace_back(l, ordre++);
            }
            transaction.Commit();
        }
    }
    // The refusal is shown after the transaction's block has ended, so no document stays locked
    // while the message waits for the user.
    if (!refus.isEmpty()) {
        MessageDlgErreur(refus);
        return false;
    }
    RecetteEnregistree = true;
    // The edits become the dataset's accepted state, so a later AbandonnerSaisie does not roll the
    // rows back to what they were before the save.
    CdsRecette.MergeChangeLog();
    for (const TFrais& f : frais) {
        if (f.Erreur.isEmpty())
            MessageDlgInfo(S("Une commission bancaire de ") + FormatFloat(S("### ##0.00 €"), f.Montant).trimmed()
                + S(" a été ajouté dans le livre des dépenses pour la  facture N° ") + f.Num);
        else
            MessageDlgErreur(S("Une erreur s'est produite lors du calcul de la commission : ") + f.Erreur);
    }
    // The postings share one transaction of their own: a failing one is undone by its statement
    // alone and its line stays unposted for a later run; the others and the receipt stay.
    try {
        TTransactionGuard suite(MdBaseFactDev->VaDovuzADO);
        for (const TFrais& f : frais)
            ComptabiliserCommission(f, numeros);
        for (const auto& [ligne, ordre] : ecrites)
            comptabilisation_.Comptabiliser(numeros.Client, ligne.Type, ligne.Num, numeros.IdRecette, ordre);
        suite.Commit();
    } catch (const std::exception& e) {
        // The receipt is already committed at this point, so the failure is shown and the method
        // still reports success.
        MontrerEchecEcriture(e);
    }
    return true;
}

// Drops the ticks and payments still pending in the change log; the database is not touched.
void TMdNewEncaiss::AbandonnerSaisie()
{
    if (CdsRecette.Active())
        CdsRecette.CancelUpdates();
}

// Writes the current row, so the caller must not move the cursor before it. A payment equal to the
// balance in cents counts as full. A deposit has its own method for both cases; a full payment of
// an invoice or credit note goes to EcrireReglement, and a part payment goes to the method of its
// group.
void TMdNewEncaiss::EcrireLigne(const TNumeros& N, int Ordre)
{
    const TLigne l = LigneCourante();
    const bool total = Cents(l.Paie) == Cents(l.Solde);
    if (l.Operation && l.Type == QLatin1String("AC"))
        EcrireAcompte(l, N, Ordre, total);
    else if (total)
        EcrireReglement(l, N, Ordre);
    else if (l.Operation)
        EcrireReglementPartiel(l, N, Ordre);
    else
        EcrireRemboursementPartiel(l, N, Ordre);
    // Runs after the receipt is written and passes on what stays open: 0 for a full payment, 500
    // when 400 is paid on a balance of 900.
    ExecuterProcedure(MdBaseFactDev->SpEcartImputation,
        {{"ID_EXERCICE", N.Exercice}, {"ID_RECETTE", N.IdRecette}, {"CLI_CODE", N.Client}, {"CODE_COMPTE_ECART", QString()}, {"ECART", 0.0},
            {"TYPE_ECART", QStringLiteral("A")}, {"A_IMPUTER", total ? 0.0 : l.Solde - l.Paie}});
}

// Any payment validates the document, and COALESCE keeps the date of an earlier validation. When
// Reglee is false the settlement date is set to null, and the callers then pass 0 as receipt
// number.
void TMdNewEncaiss::MarquerDocument(const TLigne& L, const TNumeros& N, bool Reglee, int Recette)
{
    Executer(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = :REGLEE, DF_DATE_REGLEE = :DATE_REGLEE, DF_TYPE_PAIEMENT = :MODE, DF_VALIDE = 'T', "
                            "DF_DATE_VALID = COALESCE(DF_DATE_VALID, :JOUR), RECETTE_ID = :RECETTE "
                            "WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND COALESCE(DF_ANNULEE, 'F') <> 'T'"),
        {{QStringLiteral("REGLEE"), Reglee ? oui : non}, {QStringLiteral("DATE_REGLEE"), Reglee ? QVariant(Jour(N.Date)) : QVariant()},
            {QStringLiteral("MODE"), N.Mode}, {QStringLiteral("JOUR"), Jour(N.Date)}, {QStringLiteral("RECETTE"), Recette},
            {QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("DF_TYPE"), L.Type}});
}

// Fills what the link record and the receipt line have in common. Amounts, reference and nature
// are left for EcrireRecette, since EcrireLien has no use for them.
TLigneRecette TMdNewEncaiss::LigneRecette(const TLigne& L, const TNumeros& N, int Ordre) const
{
    TLigneRecette r;
    r.Exercice = N.Exercice;
    r.Id = N.IdRecette;
    r.Ordre = Ordre;
    r.TypeDF = L.Type;
    r.DfNum = L.Num;
    r.Client = N.Client;
    r.Mode = N.Mode;
    r.Banque = N.Banque;
    r.Date = N.Date;
    r.Entite = L.Entite;
    r.Debours = L.Debours;
    return r;
}

void TMdNewEncaiss::EcrireLien(const TLigne& L, const TNumeros& N, int Ordre)
{
    EcrireLienRecette(LigneRecette(L, N, Ordre));
}

void TMdNewEncaiss::EcrireRecette(const TLigne& L, const TNumeros& N, int Ordre, double HT, double TVA, const QString& Ref, const QString& Nature)
{
    TLigneRecette r = LigneRecette(L, N, Ordre);
    r.HT = HT;
    r.TVA = TVA;
    r.Ref = Ref;
    r.Nature = Nature;
    EcrireLigneRecette(r);
}

namespace {

std::pair<QString, QString> Libelles(const QString& Type, const QString& Num, int Id, const QString& Client, const char* Reglement)
{
    return LibellesRecette(Type, Num, Id, Client, S(Reglement));
}

} // namespace

// Closes an invoice or credit note. The final receipt takes the VAT not yet received instead of a
// proportion, so rounding in earlier part payments is absorbed here and the receipts add up to the
// document.
void TMdNewEncaiss::EcrireReglement(const TLigne& L, const TNumeros& N, int Ordre)
{
    MarquerDocument(L, N, true, N.IdRecette);
    EcrireLien(L, N, Ordre);
    double sm = 0, st = 0;
    // Read before this receipt is written, so the sums cover the earlier receipts alone.
    MdBaseFactDev->MontantRegle(L.Num, sm, st);
    const auto [ref, nature] = Libelles(L.Type, L.Num, N.IdRecette, N.Client, "Règlement N°");
    if (L.Operation) {
        // With a VAT of 200 of which 50 was received, and 900 paid now, the receipt gets 150 of
        // VAT and 750 net.
        const double tva = L.MntTVA - st;
        EcrireRecette(L, N, Ordre, L.Paie - tva, tva, ref, nature);
        return;
    }
    // A credit note's receipts are negative: what remains of its VAT is its VAT less those.
    const double v = L.MntTVA - std::abs(st);
    // Both parts are negated, as money goes out. For a credit of 120 with 20 of VAT, already
    // refunded by 50 net and 10 VAT, st is -10, v is 10, and the last 60 is written as -50 and
    // -10.
    EcrireRecette(L, N, Ordre, -(L.Paie - v), -v, ref, nature);
    // The refunded amounts are copied from the credit itself rather than added up, so no cent of
    // difference can remain on a closed credit note.
    Executer(QStringLiteral("UPDATE CLI_AVOIR SET MNT_REMBOURSE = MNT_AVOIR, MNT_REMBOURSE_TVA = MNT_AVOIR_TVA, DF_RBT = 'T' "
                            "WHERE DF_AVOIR = :DF_NUM AND CLI_CODE = :CLI_CODE"),
        {{QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("CLI_CODE"), N.Client}});
}

// Records an invoice payment smaller than the balance and works out its share of VAT: in
// proportion when the document has one VAT code, and from the cumulative share settled when it has
// several.
void TMdNewEncaiss::EcrireReglementPartiel(const TLigne& L, const TNumeros& N, int Ordre)
{
    // A part payment leaves the document open: no receipt number on it.
    const bool reglee = L.MntHT + L.MntTVA <= 0;
    MarquerDocument(L, N, reglee, 0);
    EcrireLien(L, N, Ordre);
    const auto [ref, nature] = Libelles(L.Type, L.Num, N.IdRecette, N.Client, "Règlement partiel N°");
    const double p = L.Paie;
    double tva = 0;
    Rouvrir(QrTauxTVAFacture, {{"DF_TYPE", L.Type}, {"DF_NUM", L.Num}});
    if (QrTauxTVAFacture.RecordCount() == 1) {
        // Paying 400 on an invoice of 1200 with 200 of VAT gives 400 / 1200 * 200 = 66.67 of VAT
        // and 333.33 net. A zero total would divide by zero, so the VAT is then 0.
        tva = L.Mnt != 0 ? arrondi(p / L.Mnt * L.MntTVA, 2) : 0;
        EcrireRecette(L, N, Ordre, arrondi(p - tva, 2), tva, ref, nature);
        return;
    }
    // Several VAT codes: the VAT of the share of the document this payment brings the settled part to.
    const double t = L.MntHT + L.MntTVA;
    double sm = 0, st = 0;
    MdBaseFactDev->MontantRegle(L.Num, sm, st);
    // w is a percentage of the document. It stays at 100 when the payment clears what remains or
    // the total is zero, which also avoids a division by zero.
    double w = 100;
    if (!(Cents(p) == Cents(t - (sm + st)) || p == t || t == 0)) {
        // With some VAT already received, the share includes the earlier payments: on a total of
        // 1200 with 250 net and 50 VAT received, paying 300 gives (300 + 300) * 100 / 1200 = 50
        // percent.
        if (!reglee)
            w = st == 0 ? p * 100 / (t - (sm + st)) : (p + sm + st) * 100 / t;
        else
            w = st == 0 ? (p + sm + st) * 100 / t : p * 100 / t;
    }
    w = std::min(w, 100.0);
    // The billing mode is read from the invoice being paid, since the line may be another invoice
    // than the one Document describes.
    Rouvrir(QrFacture, {{"DF_TYPE", L.Type}, {"DF_NUM", L.Num}});
    const bool ttc = !QrFacture.IsEmpty() && Champ(QrFacture, "FACTURER_TTC").AsString() == oui;
    double a = 0;
    for (QrTauxTVAFacture.First(); !QrTauxTVAFacture.Eof(); QrTauxTVAFacture.Next()) {
        const double ht = Champ(QrTauxTVAFacture, "HT").AsFloat();
        // For an invoice billed VAT included, the VAT of a code is the difference of its two
        // totals; otherwise it is computed from the rate and the net amount.
        const double x = ttc ? Champ(QrTauxTVAFacture, "TTC").AsFloat() - ht : Champ(QrTauxTVAFacture, "TAUX").AsFloat() / 100 * ht;
        a += w * x / 100;
    }
    // a is the VAT due on everything settled so far, this payment included, so the VAT already
    // received comes off: at 50 percent of 200, less 50 received, this receipt carries 50.
    tva = arrondi(a - st, 2);
    EcrireRecette(L, N, Ordre, p - tva, tva, ref, nature);
}

// Handles both full and part payments of a deposit; Total selects what is marked and how the VAT
// is shared.
void TMdNewEncaiss::EcrireAcompte(const TLigne& L, const TNumeros& N, int Ordre, bool Total)
{
    // Has to be read before the update of FACTACT below, because QrAcompte no longer returns the
    // deposit once it is settled.
    Rouvrir(QrAcompte, {{"DF_NUM", L.Num}});
    const QString facture = QrAcompte.IsEmpty() ? QString() : Champ(QrAcompte, "DF_FACT_ASS").AsString();
    // The invoice behind the deposit is validated without being marked as paid. A deposit with no
    // invoice, or one attached to NumTempo, leaves FACTDEV alone.
    if (!facture.isEmpty() && facture != NumTempo)
        Executer(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = COALESCE(DF_DATE_VALID, :JOUR) "
                                "WHERE DF_NUM = :DF_NUM AND DF_TYPE = 'FA' AND COALESCE(DF_ANNULEE, 'F') <> 'T'"),
            {{QStringLiteral("JOUR"), Jour(N.Date)}, {QStringLiteral("DF_NUM"), facture}});
    // On a part payment the IIF expressions write the settled flag and date back unchanged, while
    // the mode, validation and receipt number are stored in both cases.
    Executer(QStringLiteral("UPDATE FACTACT SET DF_REGLEE = IIF(:TOTAL = 'T', 'T', DF_REGLEE), "
                            "DF_DATE_REGLEE = IIF(:TOTAL = 'T', CAST(:JOUR AS DATE), DF_DATE_REGLEE), DF_MODE_PAIEMENT = :MODE, DF_VALIDE = 'T', "
                            "DF_DATE_VALID = COALESCE(DF_DATE_VALID, CAST(:JOUR AS DATE)), RECETTE_ID = :RECETTE WHERE DF_NUM = :DF_NUM"),
        {{QStringLiteral("TOTAL"), Total ? oui : non}, {QStringLiteral("JOUR"), Jour(N.Date)}, {QStringLiteral("MODE"), N.Mode},
            {QStringLiteral("RECETTE"), N.IdRecette}, {QStringLiteral("DF_NUM"), L.Num}});
    EcrireLien(L, N, Ordre);
    double sm = 0, st = 0;
    if (Total)
        MdBaseFactDev->MontantRegleAcompte(L.Num, QStringLiteral("AC"), sm, st);
    else
        MdBaseFactDev->MontantRegle(L.Num, sm, st);
    // A full payment takes all the VAT left. A part payment takes it in proportion to the balance:
    // with 100 of VAT left on 600, paying 240 carries 40. A zero balance gives 0 instead of a
    // division by zero.
    const double tva = Total ? L.MntTVA - st : (L.Solde != 0 ? (L.MntTVA - st) * L.Paie / L.Solde : 0);
    const auto [ref, nature] = Libelles(L.Type, L.Num, N.IdRecette, N.Client, Total ? "Règlement N°" : "Règlement partiel N°");
    EcrireRecette(L, N, Ordre, L.Paie - tva, tva, ref, nature);
}

// Refunds part of a credit note: the document stays open, the receipt line is negative, and
// CLI_AVOIR accumulates what has been given back.
void TMdNewEncaiss::EcrireRemboursementPartiel(const TLigne& L, const TNumeros& N, int Ordre)
{
    MarquerDocument(L, N, L.MntHT + L.MntTVA <= 0, 0);
    EcrireLien(L, N, Ordre);
    double sm = 0, st = 0;
    MdBaseFactDev->MontantRegle(L.Num, sm, st);
    // For a credit of 120 with 20 of VAT and no earlier refund, paying 60 gives -(20) * 60 / 120 =
    // -10 of VAT, and the next line gives -50 net. The two always add up to minus the payment.
    const double tva = L.Solde != 0 ? -(L.MntTVA - std::abs(st)) * L.Paie / L.Solde : 0;
    const double ht = -(tva + L.Paie);
    const auto [ref, nature] = Libelles(L.Type, L.Num, N.IdRecette, N.Client, "Remboursement partiel N°");
    EcrireRecette(L, N, Ordre, ht, tva, ref, nature);
    // CLI_AVOIR counts refunds as positive, hence the reversed signs in the parameters. The test
    // for DF_RBT adds :HT itself, because the columns on the right of SET hold their values from
    // before the update; both sides are rounded so that a stray fraction does not keep the credit
    // open.
    Executer(QStringLiteral("UPDATE CLI_AVOIR SET MNT_REMBOURSE = COALESCE(MNT_REMBOURSE, 0) + :HT, "
                            "MNT_REMBOURSE_TVA = COALESCE(MNT_REMBOURSE_TVA, 0) + :TVA, "
                            "DF_RBT = IIF(ROUND(COALESCE(MNT_REMBOURSE, 0) + :HT, 2) = ROUND(MNT_AVOIR, 2), 'T', DF_RBT) "
                            "WHERE DF_AVOIR = :DF_NUM AND CLI_CODE = :CLI_CODE"),
        {{QStringLiteral("HT"), -ht}, {QStringLiteral("TVA"), -tva}, {QStringLiteral("DF_NUM"), L.Num}, {QStringLiteral("CLI_CODE"), N.Client}});
}

// In the receipt's transaction, under a savepoint: a fee that cannot be written is told after the
// commit and leaves the receipt whole. Null when the payment mode carries no fee setting.
std::optional<TMdNewEncaiss::TFrais> TMdNewEncaiss::EcrireCommission(const TLigne& L, const TNumeros& N)
{
    Rouvrir(MdBaseFactDev->QrRechCommission, {{"CODE", N.Mode}});
    if (MdBaseFactDev->QrRechCommission.IsEmpty())
        return std::nullopt;
    TFrais f;
    f.Num = L.Num;
    try {
        // Declared inside the try block: when the procedure throws, the guard is destroyed before
        // the catch runs, so the savepoint is dealt with first and the receipt's transaction can
        // go on.
        TSavepointGuard commission(MdBaseFactDev->VaDovuzADO, QStringLiteral("COMMISSION"));
        TStoredProc& sp = ExecuterProcedure(SpEcrireCommission,
            {{"CODE", N.Mode}, {"MONTANT_REGLE", L.Paie}, {"EXERCICE", N.Exercice}, {"DF_NUM", L.Num}, {"DF_DATE", Jour(N.Date)},
                {"RBA_NOM", N.Banque}});
        f.Montant = sp.ParamByName(QStringLiteral("WMONTANT_COMMISSION")).AsFloat();
        f.Achat = sp.ParamByName(QStringLiteral("ACHAT_ID")).AsInteger();
        // Comes last, after the output parameters are read, so a failure in reading them also
        // counts as a failed fee.
        commission.Release();
    } catch (const std::exception& e) {
        f.Erreur = QString::fromUtf8(e.what());
    }
    return f;
}

// Posts the expense created by EcrireCommission. An expense number of 0 means there is nothing to
// post, whether the fee was nil or its writing failed.
void TMdNewEncaiss::ComptabiliserCommission(const TFrais& Frais, const TNumeros& N)
{
    if (Frais.Achat == 0)
        return;
    // Caught here rather than left to Enregistrer, whose own catch would end the loop and skip the
    // remaining fees and all the receipt lines.
    try {
        ExecuterProcedure(MdBaseFactDev->SpTransfertCompta, {{"EXERCICE", N.Exercice}, {"ACHAT_ID", Frais.Achat}, {"ACHAT_ORDER_ID", 1}});
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e);
    }
}
