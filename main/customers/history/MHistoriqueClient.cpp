/*
 * Computes a customer's history into in-memory datasets: the list of documents and deposits and
 * the one-row dashboard, both held by the customer module, and the sales by article, held here.
 * CalculerTableauBordClient positions the customer, fills the list under a read guard, then runs
 * the dashboard procedure and turns its output parameters into the row and the balance.
 * CalculerArticlesClient takes its customer from the current row of Client.TblClient, so that
 * table must already stand on the right one. The constructor declares the queries, procedures and
 * fields before any of this can run.
 */
#include "MHistoriqueClient.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UPaiCom1.h"

#include <QDateTime>

using namespace donnees;

namespace {

const QString CLI_CODE = QStringLiteral("CLI_CODE");

double r(double x)
{
    return arrondi(x, 2);
}

// Leaves the dataset open and empty whatever its state was: an open one loses its rows, a closed
// one is created from its declared fields. The callers can append straight away.
void Vider(TClientDataSet& DataSet)
{
    if (DataSet.Active())
        DataSet.EmptyDataSet();
    else
        DataSet.CreateDataSet();
}

// A type outside the table gives an empty label, not an error. Deposits are not in it:
// RemplirAcomptes writes their label itself.
QString LibelleType(const QString& Type)
{
    static const std::pair<const char*, const char*> libelles[]
        = {{"FA", "Facture"}, {"DV", "Rarod"}, {"AV", "Avoir"}, {"AA", "Avoir d'acompte"}, {"BC", "Bon de commande"}};
    for (const auto& [type, libelle] : libelles)
        if (Type == QLatin1String(type))
            return S(libelle);
    return {};
}

// A paid date of the zero date, or none, shows nothing.
QVariant DateReglee(const TField& Champ)
{
    const QDateTime date = Champ.AsDateTime();
    if (Champ.IsNull() || !date.isValid() || date.date() <= QDate(1899, 12, 30))
        return {};
    return date;
}

// What a document and a deposit invoice give their row alike: number, fiscal year, flags, paid
// date, amounts rounded to the cent and what was received (not rounded).
void CopierCommun(TDataSet& Ligne, const TDataSet& Source)
{
    // The caller must have put Ligne in append mode and posts it afterwards; both sources must
    // therefore offer the same column names for what is read here.
    Champ(Ligne, "DF_NUM").SetAsString(Champ(Source, "DF_NUM").AsString());
    Champ(Ligne, "ID_EXERCICE").SetValue(Champ(Source, "ID_EXERCICE").Value());
    // The names differ by one letter: DF_VALIDE in the source, DF_VALIDEE in the list.
    Champ(Ligne, "DF_VALIDEE").SetAsString(Champ(Source, "DF_VALIDE").AsString());
    Champ(Ligne, "DF_REGLEE").SetAsString(Champ(Source, "DF_REGLEE").AsString());
    Champ(Ligne, "DF_ANNULEE").SetAsString(Champ(Source, "DF_ANNULEE").AsString());
    Champ(Ligne, "DF_DATE_REGLEE").SetValue(DateReglee(Champ(Source, "DF_DATE_REGLEE")));
    // Amount and VAT are rounded before they are added, so the total always matches the two
    // figures shown beside it. With 10.004 and 2.004 the row holds 10.00, 2.00 and 12.00, where
    // rounding the raw sum 12.008 would give 12.01.
    const double ht = r(Champ(Source, "MONTANT_HT").AsFloat());
    const double tva = r(Champ(Source, "MONTANT_TVA").AsFloat());
    Champ(Ligne, "DF_MONTANT").SetAsFloat(ht);
    Champ(Ligne, "DF_MONTANT_TVA").SetAsFloat(tva);
    Champ(Ligne, "DF_MONTANT_TTC").SetAsFloat(ht + tva);
    Champ(Ligne, "DF_MONTANT_REGLE").SetAsFloat(Champ(Source, "MONTANT_REGLE").AsFloat());
}

} // namespace

TMdHistoriqueClient::TMdHistoriqueClient(TMdClient& Client, QObject* owner)
    : QObject(owner)
    , Client(Client)
{
    setObjectName(QStringLiteral("MdHistoriqueClient"));
    DefinirHistorique();
    DefinirArticles();
    DefinirApercu();
}

TMdHistoriqueClient::~TMdHistoriqueClient() = default;

void TMdHistoriqueClient::DefinirHistorique()
{
    DeclarerLecture(QrFacture, QStringLiteral("QrFacture"),
        QStringLiteral("Select * From HISTO_CLIENT_DOCUMENTS(:CLI_CODE, :DATE_DEB, :DATE_FIN) Order By DF_DATE, DF_NUM"));
    DeclarerLecture(QrFactAct, QStringLiteral("QrFactAct"),
        QStringLiteral("Select * From HISTO_CLIENT_ACOMPTES(:CLI_CODE, :DATE_DEB, :DATE_FIN) Order By DF_DATE_ACT, DF_NUM"));
    DeclarerProcedure(SpMajMontant, QStringLiteral("SpMajMontant"), QStringLiteral("MAJ_MONTANT"));
    DeclarerProcedure(SpTableauBordClient, QStringLiteral("SpTableauBordClient"), QStringLiteral("TABLEAU_BORD_CLIENT"));
}

void TMdHistoriqueClient::DefinirArticles()
{
    // CalculerArticlesClient runs this procedure first and reopens the queries on ART_CLIENT and
    // ART_CLIENT_FFE after it.
    DeclarerProcedure(SpArticlesClient, QStringLiteral("SpArticlesClient"), QStringLiteral("ARTICLES_CLIENT"));
    DeclarerLecture(
        QrArtClient, QStringLiteral("QrArtClient"), QStringLiteral("Select * From ART_CLIENT Where CLI_CODE = :CLI_CODE Order By ART_CODE"));
    DeclarerLecture(QrArtClientFFE, QStringLiteral("QrArtClientFFE"), QStringLiteral("Select * From ART_CLIENT_FFE Where CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrArticle, QStringLiteral("QrArticle"), QStringLiteral("Select ART_LIBCOURT From ARTICLES Where ART_CODE = :ART_CODE"));
    DeclarerChamps(CdsArticleClient,
        {{"ART_CODE", ftString, 15}, {"ART_LIBCOURT", ftString, 100}, {"DF_MNT_TOT", ftFloat}, {"ART_QTE", ftFloat}, {"MNT_BRUT", ftFloat},
            {"ART_REMISE", ftFloat}, {"MNT_REMISE_GLO", ftFloat}, {"MNT_ESCOMPTE", ftFloat}, {"NOMBRE_FACT", ftInteger}, {"NOMBRE_AVOIR", ftInteger},
            {"ART_PU_MOYEN", ftFloat}, {"ART_PU_MIN", ftFloat}, {"ART_PU_MAX", ftFloat}});
    DeclarerChamps(CdsArticleClientFFE,
        {{"MNT_FDP", ftFloat}, {"MNT_FDD", ftFloat}, {"MNT_ESCOMPTE", ftFloat}, {"DF_MNT_TOT_REM", ftFloat}, {"NBR_FACT", ftInteger},
            {"NBR_AVOIR", ftInteger}, {"PANIER_MOYEN", ftFloat}, {"DATE_PREM_FACT", ftDate}, {"DATE_DERN_FACT", ftDate}});
    for (const char* nom : {"DF_MNT_TOT", "ART_QTE", "MNT_BRUT", "ART_REMISE", "MNT_REMISE_GLO", "MNT_ESCOMPTE"})
        FormaterChamp(Champ(CdsArticleClient, nom), FormatMontant, QStringLiteral("0.00"));
    for (const char* nom : {"MNT_FDP", "MNT_FDD"})
        FormaterChamp(Champ(CdsArticleClientFFE, nom), FormatMontant, QStringLiteral("0.00"));
}

void TMdHistoriqueClient::DefinirApercu()
{
    // A document whose legal category is gone still previews, without its label.
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"),
        QStringLiteral("Select F.*, C.LIB_CIV From FACTDEV F Left Join CIVILITES C On C.CODE_CIV = F.COD_CIV "
                       "Where F.DF_NUM = :DF_NUM And F.DF_TYPE = :DF_TYPE"));
    DeclarerLecture(TblFactOpt, QStringLiteral("TblFactOpt"), QStringLiteral("Select * From FACTOPT Where DF_NUM = :DF_NUM And DF_TYPE = :DF_TYPE"));
    DeclarerLecture(TblLigDF, QStringLiteral("TblLigDF"),
        QStringLiteral("Select * From LIGNE_DF Where DF_NUM = :DF_NUM And DF_TYPE = :DF_TYPE Order By DF_NB_LIG"));
    // Read by number alone, unlike the documents above, which need number and type. The left join
    // keeps the deposit's row when its customer record is missing; CLI_RAISOC is then null.
    DeclarerLecture(QrFactureAC, QStringLiteral("QrFactureAC"),
        QStringLiteral("Select A.*, C.CLI_RAISOC From FACTACT A Left Join CLIENT C On C.CLI_CODE = A.CLI_CODE Where A.DF_NUM = :DF_NUM"));
    DeclarerLecture(QrAvoirRbt_Edt, QStringLiteral("QrAvoirRbt_Edt"),
        QStringLiteral("Select MNT_REMBOURSE, MNT_REMBOURSE_TVA From CLI_AVOIR Where DF_AVOIR = :DF_AVOIR"));
    DeclarerLecture(QrClient2, QStringLiteral("QrClient2"), QStringLiteral("Select * From CLIENT Where CLI_CODE = :CLI_CODE"));
}

// Makes TblClient stand on the customer asked, trying the cheapest way first: the current row,
// then a search in the rows already loaded, then a new query. After the last one the table holds
// at most this customer, and is empty if the code does not exist.
void TMdHistoriqueClient::PositionnerClient(const QString& CliCode)
{
    TSQuery& clients = Client.TblClient;
    // The card's customer, being entered, stays where it is.
    if (clients.Active() && (clients.FieldByName(CLI_CODE).AsString() == CliCode || clients.Locate(CLI_CODE, CliCode)))
        return;
    // Opened for one history: the customer alone.
    clients.Close();
    clients.SetSQL(ModeleSQLClient.arg(QStringLiteral("Where CLI_CODE = :CLI_CODE")));
    clients.ParamByName(CLI_CODE).SetAsString(CliCode);
    clients.Open();
}

// Returns false, with Solde untouched, when the customer has neither document nor deposit in the
// period. Otherwise the list and the dashboard are filled and Solde receives the balance computed
// by RemplirTableauBord.
bool TMdHistoriqueClient::CalculerTableauBordClient(
    const QString& CliCode, const QString&, const QDate& DateDebut, const QDate& DateFin, bool NonReglees, double& Solde)
{
    // The list and the dashboard read the documents' stored totals, and the lines of a document
    // changed since they were stored: the opening writes nothing.
    bool vide = false;
    {
        // The list is read in one state of the database; the dashboard's procedure has its own.
        const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
        PositionnerClient(CliCode);
        for (TSQuery* q : {&QrFacture, &QrFactAct})
            Rouvrir(*q, {{"CLI_CODE", CliCode}, {"DATE_DEB", DateDebut}, {"DATE_FIN", DateFin}});
        // Emptied before the test for an empty history, so that a customer without one does not
        // leave the previous customer's rows in place.
        Vider(Client.CdsFactClient);
        Vider(Client.CdsTablBord);
        // Judged on the queries, before the NonReglees filter: a customer whose invoices are all
        // paid has a history, and gets an empty list with the result true.
        vide = QrFacture.IsEmpty() && QrFactAct.IsEmpty();
        if (!vide) {
            RemplirDocuments(NonReglees);
            RemplirAcomptes(NonReglees);
        }
    }
    // The message is shown once the guard's scope is closed; inside it, the read would stay open
    // for as long as the user leaves the box on the screen.
    if (vide) {
        MessageDlgInfo(S("Aucun historique pour ce client"));
        return false;
    }
    // The documents and the deposits, each read by date, in one date order.
    Client.CdsFactClient.SortOn(QStringLiteral("DF_DATE"));
    // Filling leaves the cursor on the last row appended; the list must open on its oldest
    // document.
    Client.CdsFactClient.First();

    MdBaseFactDev->PurgeTmpTB();
    // Must come before RemplirTableauBord, which reads the output parameters this execution leaves
    // in SpTableauBordClient.
    ExecuterProcedure(SpTableauBordClient, {{"DATE_DEB", DateDebut}, {"DATE_FIN", DateFin}, {"CLI_CODE", CliCode}});
    Solde = RemplirTableauBord(NonReglees);
    return true;
}

void TMdHistoriqueClient::RemplirDocuments(bool NonReglees)
{
    TClientDataSet& d = Client.CdsFactClient;
    for (QrFacture.First(); !QrFacture.Eof(); QrFacture.Next()) {
        const QString type = Champ(QrFacture, "DF_TYPE").AsString();
        // With NonReglees only invoices stay, and neither paid nor unvalidated ones; quotes,
        // orders and credit notes are dropped. The flags are compared with one definite value
        // each, so an invoice whose flag holds something else stays in the list.
        if (NonReglees
            && (type != QLatin1String("FA") || Champ(QrFacture, "DF_REGLEE").AsString() == oui || Champ(QrFacture, "DF_VALIDE").AsString() == non))
            continue;
        d.Append();
        CopierCommun(d, QrFacture);
        Champ(d, "DF_TYPE").SetAsString(type);
        Champ(d, "DF_REFERENCE").SetAsString(Champ(QrFacture, "DF_REF").AsString());
        Champ(d, "DF_DATE").SetValue(Champ(QrFacture, "DF_DATE").Value());
        Champ(d, "FACTURER_TTC").SetAsString(Champ(QrFacture, "FACTURER_TTC").AsString());
        Champ(d, "TYPE_DF").SetAsString(LibelleType(type));
        d.Post();
    }
}

// Appends the deposits to the list RemplirDocuments has begun, hence the sort by the caller
// afterwards. The filter has the same rules for paid and validated, without a test of type since
// these rows are all deposits.
void TMdHistoriqueClient::RemplirAcomptes(bool NonReglees)
{
    TClientDataSet& d = Client.CdsFactClient;
    for (QrFactAct.First(); !QrFactAct.Eof(); QrFactAct.Next()) {
        if (NonReglees && (Champ(QrFactAct, "DF_REGLEE").AsString() == oui || Champ(QrFactAct, "DF_VALIDE").AsString() == non))
            continue;
        d.Append();
        // Its own fiscal year: the preview reads its invoice by number and kind.
        CopierCommun(d, QrFactAct);
        // The type is set here rather than read from the query; it is what tells a deposit from a
        // document in the shared list.
        Champ(d, "DF_TYPE").SetAsString(QStringLiteral("AC"));
        Champ(d, "DF_REFERENCE").SetAsString(S("Acompte facture N°") + Champ(QrFactAct, "DF_FACT_ASS").AsString());
        Champ(d, "DF_DATE").SetValue(Champ(QrFactAct, "DF_DATE_ACT").Value());
        Champ(d, "TYPE_DF").SetAsString(QStringLiteral("Acompte"));
        d.Post();
    }
}

// Turns the output parameters of the dashboard procedure into the single row of CdsTablBord and
// returns the balance, negative when the customer owes money. With 100 and 20 of VAT in
// MNT_FACT_VAL, and a credit of -30 and -6 in AVOIR_PP_MNT, it returns 36 - 120 = -84. The
// procedure must have just been executed and the dataset emptied, as a row is appended without
// looking for an earlier one.
double TMdHistoriqueClient::RemplirTableauBord(bool NonReglees)
{
    const bool tout = !NonReglees;
    TStoredProc& sp = SpTableauBordClient;
    // o and n read the procedure's raw figures, f reaches a field of the row. The distinction
    // matters below: totals built from o use unrounded amounts, those built from f use amounts
    // already rounded.
    const auto o = [&sp](const char* Nom) { return sp.ParamByName(QString::fromLatin1(Nom)).AsFloat(); };
    const auto n = [&sp](const char* Nom) { return sp.ParamByName(QString::fromLatin1(Nom)).AsInteger(); };
    TClientDataSet& t = Client.CdsTablBord;
    const auto f = [&t](const char* Nom) -> TField& { return Champ(t, Nom); };
    const auto ecrire = [&f](const char* Nom, double Valeur) { f(Nom).SetAsFloat(Valeur); };
    const auto somme = [&f](const char* Nom, const char* Montant, const char* Tva) { f(Nom).SetAsFloat(f(Montant).AsFloat() + f(Tva).AsFloat()); };

    t.Append();
    for (const char* nom : {"FACT_BROU", "FACT_REGLEE", "DEVIS", "BDC"})
        f(nom).SetAsInteger(tout ? n(nom) : 0);
    f("FACT_VAL").SetAsInteger(n("FACT_VAL"));
    // The procedure's AVOIR_RBT and AVOIR_NRBT go to fields prefixed NB_, so these two cannot join
    // the loop above, which uses one name for both sides.
    f("NB_AVOIR_RBT").SetAsInteger(tout ? n("AVOIR_RBT") : 0);
    f("NB_AVOIR_NRBT").SetAsInteger(n("AVOIR_NRBT"));
    f("ACPT_PP").SetAsInteger(tout ? n("ACPT_PP") : 0);
    // With FACT_VAL 3, AVOIR_NRBT 1, FACT_BROU 2, DEVIS 1 and BDC 1 the count is 8, or 4 with
    // NonReglees.
    f("MNT_NBR_FACT").SetAsInteger(n("FACT_VAL") + n("AVOIR_NRBT") + (tout ? n("FACT_BROU") + n("DEVIS") + n("BDC") : 0));
    f("MNT_NBR_FACT_R").SetAsInteger(tout ? n("FACT_REGLEE") + n("ACPT_PP") : 0);

    // The figures of the whole history only; with NonReglees they are 0.
    for (const char* nom : {"MNT_DEVIS", "MNT_DEVIS_TVA", "MNT_BDC", "MNT_BDC_TVA", "MNT_FACT_BROU", "MNT_FACT_BROU_TVA", "MNT_FACT_BROU_TTC",
             "MNT_FACT_REGLEE", "MNT_BIENS_DEVIS", "MNT_SERV_DEVIS", "MNT_BIENS_BDC", "MNT_SERV_BDC", "MNT_BIENS_BROU", "MNT_SERV_BROU",
             "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE", "MNT_AVOIR_RBT", "MNT_AVOIR_RBT_TVA", "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV", "ACPT_PP_BIENS",
             "ACPT_PP_MNT", "ACPT_PP_MNT_TVA", "ACPT_PP_SERV"})
        ecrire(nom, tout ? r(o(nom)) : 0);
    // The figures of both variants.
    for (const char* nom :
        {"MNT_FACT_VAL", "MNT_FACT_VAL_TVA", "MNT_FACT_VAL_TTC", "MNT_BIENS_VAL", "MNT_SERV_VAL", "AVOIR_PP_BIENS", "AVOIR_PP_SERV"})
        ecrire(nom, r(o(nom)));
    // The paid invoices' VAT and total are left empty with NonReglees.
    if (tout)
        for (const char* nom : {"MNT_FACT_REGLEE_TVA", "MNT_FACT_REGLEE_TTC"})
            ecrire(nom, r(o(nom)));
    // The field says NRBT where the procedure says AVOIR_PP; the same amounts enter MNT_TOT_FACT
    // and the balance returned.
    ecrire("MNT_AVOIR_NRBT", r(o("AVOIR_PP_MNT")));
    ecrire("MNT_AVOIR_NRBT_TVA", r(o("AVOIR_PP_MNT_TVA")));

    const double devis = tout ? o("MNT_DEVIS") + o("MNT_BDC") + o("MNT_FACT_BROU") : 0;
    const double devisTVA = tout ? o("MNT_DEVIS_TVA") + o("MNT_BDC_TVA") + o("MNT_FACT_BROU_TVA") : 0;
    // The raw amounts are added and rounded once. Three amounts of 0.004 give 0.01 here, although
    // each is stored as 0.00 in its own field.
    ecrire("MNT_TOT_FACT", r(devis + o("MNT_FACT_VAL") + o("AVOIR_PP_MNT")));
    ecrire("MNT_TOT_FACT_TVA", r(devisTVA + o("MNT_FACT_VAL_TVA") + o("AVOIR_PP_MNT_TVA")));
    const double biens = tout ? o("MNT_BIENS_BROU") + o("MNT_BIENS_DEVIS") + o("MNT_BIENS_BDC") : 0;
    const double serv = tout ? o("MNT_SERV_BROU") + o("MNT_SERV_DEVIS") + o("MNT_SERV_BDC") : 0;
    ecrire("MNT_TOT_BIENS", r(o("MNT_BIENS_VAL") + biens + o("AVOIR_PP_BIENS")));
    ecrire("MNT_TOT_SERV", r(o("MNT_SERV_VAL") + serv + o("AVOIR_PP_SERV")));
    ecrire("MNT_TOT_FACT_R", tout ? r(o("MNT_FACT_REGLEE") + o("ACPT_PP_MNT") + o("MNT_AVOIR_RBT")) : 0);
    ecrire("MNT_TOT_FACT_R_TVA", tout ? r(o("MNT_FACT_REGLEE_TVA") + o("ACPT_PP_MNT_TVA") + o("MNT_AVOIR_RBT_TVA")) : 0);
    ecrire("MNT_TOT_BIENS_R", tout ? r(o("MNT_BIENS_REGLEE") + o("ACPT_PP_BIENS") + o("AVOIR_RBT_BIENS")) : 0);
    ecrire("MNT_TOT_SERV_R", tout ? r(o("MNT_SERV_REGLEE") + o("ACPT_PP_SERV") + o("AVOIR_RBT_SERV")) : 0);
    // The procedure gives one figure for each; it feeds both the amount and its total.
    for (const auto& [montant, total] : {std::pair{"MNT_GAINS", "MNT_TOT_GAINS"}, std::pair{"MNT_PERTE", "MNT_TOT_PERTE"}}) {
        ecrire(montant, tout ? r(o(montant)) : 0);
        ecrire(total, tout ? r(o(montant)) : 0);
    }
    // The loss is added with the sign the procedure gives it. Read from the row, so the loop above
    // must have run.
    ecrire("GAINS_PERTES", tout ? r(f("MNT_TOT_GAINS").AsFloat() + f("MNT_TOT_PERTE").AsFloat()) : 0);

    // The totals of the amounts and VAT stored above.
    somme("MNT_DEVIS_TTC", "MNT_DEVIS", "MNT_DEVIS_TVA");
    somme("MNT_BDC_TTC", "MNT_BDC", "MNT_BDC_TVA");
    somme("MNT_TOT_FACT_TTC", "MNT_TOT_FACT", "MNT_TOT_FACT_TVA");
    somme("MNT_TOT_FACT_R_TTC", "MNT_TOT_FACT_R", "MNT_TOT_FACT_R_TVA");
    somme("MNT_AVOIR_RBT_TTC", "MNT_AVOIR_RBT", "MNT_AVOIR_RBT_TVA");
    somme("MNT_AVOIR_NRBT_TTC", "MNT_AVOIR_NRBT", "MNT_AVOIR_NRBT_TVA");
    somme("ACPT_PP_MNT_TTC", "ACPT_PP_MNT", "ACPT_PP_MNT_TVA");
    // Read back from MNT_TOT_FACT_R, so it must follow that field's writing. It excludes VAT and
    // is 0 with NonReglees.
    ecrire("MNT_CA", r(f("MNT_TOT_FACT_R").AsFloat()));
    // The balance below is taken from the procedure's parameters and not from the row, so
    // NonReglees does not change it.
    t.Post();

    // Credit notes come negative: a credit still owed to the customer lowers its debt.
    return r(-(o("AVOIR_PP_MNT") + o("AVOIR_PP_MNT_TVA")) - (o("MNT_FACT_VAL") + o("MNT_FACT_VAL_TVA")));
}

// Fills the sales by article and their one-row summary for the current customer of TblClient. The
// procedure runs once for invoices and once for credit notes; the rows are then read back and
// merged by article. No period is passed, so the dates chosen for the history do not limit these
// figures. Returns false, after a message, when there is no article row.
bool TMdHistoriqueClient::CalculerArticlesClient()
{
    const QString code = Champ(Client.TblClient, "CLI_CODE").AsString();
    Vider(CdsArticleClient);
    for (const char* type : {"FA", "AV"})
        ExecuterProcedure(SpArticlesClient, {{"CLI_CODE", code}, {"DF_TYPE", QString::fromLatin1(type)}});

    {
        const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
        Rouvrir(QrArtClient, {{"CLI_CODE", code}});
        TClientDataSet& a = CdsArticleClient;
        // Source column, then target field; two pairs change name (ART_QUANTITE, ART_MNT_ESC). The
        // same table serves the first row of an article and the additions to it, so a figure added
        // here is handled in both.
        const std::pair<const char*, const char*> cumuls[] = {{"DF_MNT_TOT", "DF_MNT_TOT"}, {"ART_QUANTITE", "ART_QTE"}, {"MNT_BRUT", "MNT_BRUT"},
            {"ART_REMISE", "ART_REMISE"}, {"MNT_REMISE_GLO", "MNT_REMISE_GLO"}, {"ART_MNT_ESC", "MNT_ESCOMPTE"}, {"NOMBRE_FACT", "NOMBRE_FACT"},
            {"NOMBRE_AVOIR", "NOMBRE_AVOIR"}};
        for (QrArtClient.First(); !QrArtClient.Eof(); QrArtClient.Next()) {
            const QString article = Champ(QrArtClient, "ART_CODE").AsString();
            // An article can come in several rows, and they end in one. The figures are added with
            // the sign they are stored with: quantities of 5 and -2 give 3. The summary further
            // down applies the sign itself.
            if (a.Locate(QStringLiteral("ART_CODE"), article)) {
                a.Edit();
                for (const auto& [source, cible] : cumuls)
                    Champ(a, cible).SetAsFloat(Champ(a, cible).AsFloat() + Champ(QrArtClient, source).AsFloat());
            } else {
                a.Append();
                Champ(a, "ART_CODE").SetAsString(article);
                for (const auto& [source, cible] : cumuls)
                    Champ(a, cible).SetAsFloat(Champ(QrArtClient, source).AsFloat());
            }
            QString libelle;
            // Lines sold without an article code share one row, with a label that says so; no
            // search is made for them.
            if (article.isEmpty()) {
                libelle = S("Référence article non renseignée");
            } else {
                // Reopened for each row read. An article missing from ARTICLES keeps its figures
                // and gets a replacement label, so the amounts stay complete.
                Rouvrir(QrArticle, {{"ART_CODE", article}});
                libelle = QrArticle.IsEmpty() ? S("Référence non trouvée dans le fichier Articles") : Champ(QrArticle, "ART_LIBCOURT").AsString();
            }
            Champ(a, "ART_LIBCOURT").SetAsString(libelle);
            // Ends the Edit or the Append started above, after the label is written: both branches
            // rely on this single Post.
            a.Post();
        }
        a.SortOn(QStringLiteral("ART_CODE"));
        a.First();

        Vider(CdsArticleClientFFE);
        TClientDataSet& s = CdsArticleClientFFE;
        Rouvrir(QrArtClientFFE, {{"CLI_CODE", code}});
        for (QrArtClientFFE.First(); !QrArtClientFFE.Eof(); QrArtClientFFE.Next()) {
            const QString type = Champ(QrArtClientFFE, "DF_TYPE").AsString();
            // One summary row for the customer: the first source row creates it with zeros, the
            // next ones edit it. Without source rows the dataset stays empty.
            if (s.IsEmpty()) {
                s.Append();
                for (const char* nom : {"MNT_FDP", "MNT_FDD", "MNT_ESCOMPTE", "DF_MNT_TOT_REM"})
                    Champ(s, nom).SetAsFloat(0);
                Champ(s, "NBR_FACT").SetAsInteger(0);
                Champ(s, "NBR_AVOIR").SetAsInteger(0);
            } else {
                s.Edit();
            }
            // Amounts of credit notes are subtracted here: an MNT_FDP of 12 on the FA row and 5 on
            // the AV row leaves 7. Any other type counts for 0.
            const double signe = type == QLatin1String("FA") ? 1 : type == QLatin1String("AV") ? -1 : 0;
            for (const char* nom : {"MNT_FDP", "MNT_FDD", "MNT_ESCOMPTE", "DF_MNT_TOT_REM"})
                Champ(s, nom).SetAsFloat(Champ(s, nom).AsFloat() + signe * Champ(QrArtClientFFE, nom).AsFloat());
            // Unlike the amounts, the counts are kept apart and not netted: NB_FACT of 4 for FA
            // and 1 for AV gives NBR_FACT 4 and NBR_AVOIR 1. Another type has no counter, hence
            // the null pointer and the test.
            const char* compte = type == QLatin1String("FA") ? "NBR_FACT" : type == QLatin1String("AV") ? "NBR_AVOIR" : nullptr;
            if (compte)
                Champ(s, compte).SetAsInteger(Champ(s, compte).AsInteger() + Champ(QrArtClientFFE, "NB_FACT").AsInteger());
            s.Post();
        }
    }

    // Only the article rows decide, whatever the summary holds. As in CalculerTableauBordClient,
    // the message waits until the guard is released.
    if (CdsArticleClient.IsEmpty()) {
        MessageDlgErreur(S("Aucun historique pour ce client"));
        return false;
    }
    return true;
}
