/*
 * Fills the in-memory lists of awaited and received payments from read queries, working out for
 * each row the amounts that the queries do not give. Each load resets its totals, empties its
 * client data set, reopens its query for the entity, then appends rows and adds them to the totals
 * as it goes. The amounts come from the shared MdBaseFactDev, which must exist before a load, or
 * from a stored procedure. The constructor declares the fields and formats the loads rely on. A
 * separate function runs the consistency check of the receipts.
 */
#include "MListeReglement.h"

#include "ChoixEntite.h"
#include "ColonnesDocuments.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UPaiCom1.h"

#include <cmath>
#include <initializer_list>

using donnees::Champ;

namespace {

// "%1" takes the entity condition in both halves: a deposit belongs to its invoice's entity. A
// deposit is dated by day only, an invoice with its time.
const QString SqlAttente = QStringLiteral(
    "SELECT F.DF_NUM, F.DF_TYPE, F.DF_REF, F.DF_DATE, F.CLI_RAISOC, F.DF_MONTANT, F.CLI_CODE, F.DF_ACOMPTE, "
    "CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_TVA, CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_HT, "
    "CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_SOUMIS_TVA, CAST(0 AS DOUBLE PRECISION) AS AC_MONTANT_NON_SOUMIS_TVA, F.ENTITE_RAISOC "
    "FROM FACTDEV F WHERE F.DF_TYPE = 'FA' AND F.ID_EXERCICE <= :ID_EXERCICE AND F.DF_REGLEE = 'F' AND F.DF_VALIDE = 'T' "
    "AND F.DF_ANNULEE = 'F'%1 "
    "UNION "
    "SELECT A.DF_NUM, 'AC', 'Facture acompte sur facture N° ' || A.DF_FACT_ASS, CAST(A.DF_DATE_ACT AS TIMESTAMP), F.CLI_RAISOC, "
    "A.DF_MONTANT, F.CLI_CODE, 0, A.DF_MONTANT_TVA, A.DF_MONTANT_HT, A.DF_MONTANT_SOUMIS_TVA, A.DF_MONTANT_NON_SOUMIS_TVA, F.ENTITE_RAISOC "
    "FROM FACTACT A JOIN FACTDEV F ON A.DF_FACT_ASS = F.DF_NUM "
    "WHERE A.DF_REGLEE = 'F' AND A.DF_VALIDE = 'T' AND A.DF_ANNULEE = 'F' AND F.DF_ANNULEE = 'F' AND F.DF_REGLEE = 'F' "
    "AND F.DF_TYPE = 'FA'%1 "
    "ORDER BY 1 DESC");

// Whether the invoice is marked paid is not tested, so a partly settled one is read too;
// AjouterReglement then drops those that nothing has settled.
const QString SqlReglementsEffectues
    = QStringLiteral("SELECT DF_NUM, DF_DATE_REGLEE, DF_REF, ID_EXERCICE, DF_TYPE, CLI_RAISOC FROM FACTDEV "
                     "WHERE ID_EXERCICE = :EXERCICE AND DF_TYPE = 'FA' AND DF_VALIDE = 'T' AND DF_ANNULEE = 'F'%1 ORDER BY DF_NUM");

// The deposits of a paid invoice are settled with it: only the others are listed.
const QString SqlAcomptesRegles
    = QStringLiteral("SELECT R.ID, R.TYPE_DF, R.RC_DATE, C.CLI_RAISOC, R.RC_REF, R.RC_NATURE, R.RC_MONTANT, P.LIBELLE, R.DF_NUM, A.DF_FACT_ASS "
                     "FROM RECETTE R JOIN CLIENT C ON R.RC_CLI_CODE = C.CLI_CODE JOIN TYPE_PAIEMENT P ON R.RC_PAIEMENT = P.CODE "
                     "JOIN FACTACT A ON A.DF_NUM = R.DF_NUM "
                     "WHERE R.TYPE_DF = 'AC' AND R.ID_EXERCICE = :ID_EXERCICE "
                     "AND NOT EXISTS (SELECT 1 FROM FACTDEV F WHERE F.DF_NUM = A.DF_FACT_ASS AND F.DF_REGLEE = 'T')%1 "
                     "ORDER BY R.ID DESC, R.ORDER_ID DESC");

// Each of the three conditions uses the table aliases of the query it goes into, so they are not
// interchangeable.
const QString EntiteAttente = QStringLiteral(" AND F.ENTITE_RAISOC = :ENTITE");
const QString EntiteReglements = QStringLiteral(" AND ENTITE_RAISOC = :ENTITE");
// A deposit has its entity through its invoice. EXISTS tests that invoice without joining it, so
// it cannot multiply the rows of the receipts.
const QString EntiteAcomptes
    = QStringLiteral(" AND EXISTS (SELECT 1 FROM FACTDEV E WHERE E.DF_NUM = A.DF_FACT_ASS AND E.DF_TYPE = 'FA' AND E.ENTITE_RAISOC = :ENTITE)");

void formaterMontants(TDataSet& DataSet, std::initializer_list<const char*> Noms)
{
    for (const char* nom : Noms)
        FormaterChamp(Champ(DataSet, nom), FormatMontant, QStringLiteral("0.00"));
}

// Leaves the data set open and without rows, ready for Append. The first load creates it from the
// declared fields; later ones keep that structure and remove only the rows.
void vider(TClientDataSet& DataSet)
{
    if (DataSet.Active())
        DataSet.EmptyDataSet();
    else
        DataSet.CreateDataSet();
}

// The query rebuilt from its template for the entity, the entity bound as a value; then opened.
void ouvrir(TSQuery& Requete, const QString& Modele, const QString& Condition, const QString& Entite, const char* Exercice)
{
    const bool parEntite = Entite != ToutesEntites;
    Requete.Close();
    Requete.SetSQL(Modele.arg(parEntite ? Condition : QString()));
    // Exercice is the name of the parameter, which differs between the templates: EXERCICE for the
    // settled invoices, ID_EXERCICE for the two others. The value is the current fiscal year in
    // each case.
    Requete.ParamByName(QString::fromLatin1(Exercice)).SetAsInteger(IdExerciceCourant);
    // The ENTITE parameter exists only in a text that received the condition, so it is bound under
    // the same test.
    if (parEntite)
        Requete.ParamByName(QStringLiteral("ENTITE")).SetAsString(Entite);
    Requete.Open();
}

// Copies between fields of the same name, so each name must exist on both sides and Cible must
// already be in insertion. Fields that change name, such as DF_DATE_REGLEE to RC_DATE, are set by
// the caller.
void copier(const TDataSet& Source, TDataSet& Cible, std::initializer_list<const char*> Noms)
{
    for (const char* nom : Noms)
        Champ(Cible, nom).SetValue(Champ(Source, nom).Value());
}

} // namespace

TMdListeReglement::TMdListeReglement(QObject* owner)
    : QObject(owner)
{
    // The queries are declared with no entity condition; ouvrir rebuilds their text from the
    // template at each load, so nothing of an earlier entity remains.
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"), SqlAttente.arg(QString()));
    DeclarerChamps(CdsFactures,
        {{"DF_DATE", ftDateTime}, {"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_REF", ftString, 64}, {"CLI_RAISOC", ftString, 60},
            {"DF_MONTANT_HT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT", ftFloat}, {"DF_DEJA_REGLE", ftFloat}, {"DF_RESTE", ftFloat},
            {"CLI_CODE", ftString, 7}, {"ENTITE_RAISOC", ftString, 64}});
    formaterMontants(CdsFactures, {"DF_MONTANT_HT", "DF_MONTANT_TVA", "DF_MONTANT", "DF_DEJA_REGLE", "DF_RESTE"});
    FormaterDate(Champ(CdsFactures, "DF_DATE"));
    TField& type = Champ(CdsFactures, "DF_TYPE");
    // OnGetText governs the text displayed; the field itself still holds the code, such as FA or
    // AC.
    type.OnGetText = &TexteTypeDocument;
    type.OnSetText = &SaisieTypeDocument;
    DsFactures.SetDataSet(&CdsFactures);

    DeclarerLecture(QrReglementEff, QStringLiteral("QrReglementEff"), SqlReglementsEffectues.arg(QString()));
    DeclarerProcedure(SpReglement_Eff, QStringLiteral("SpReglement_Eff"), QStringLiteral("REGLEMENT_EFF"));
    DeclarerChamps(CdsRgltEff,
        {{"RC_DATE", ftDateTime}, {"DF_NUM", ftString, 15}, {"CLI_RAISOC", ftString, 60}, {"DF_TOT_FACT", ftFloat}, {"DF_MNT_REGLE", ftFloat},
            {"DF_MNT_REGLE_ACPT", ftFloat}, {"DF_MNT_AVOIR_FACT", ftFloat}, {"DF_MNT_AVOIR_ACPT", ftFloat}, {"TYPE_DF", ftString, 2},
            {"RC_REF", ftString, 64}, {"DF_RESTE", ftFloat}});
    formaterMontants(CdsRgltEff, {"DF_TOT_FACT", "DF_MNT_REGLE", "DF_MNT_REGLE_ACPT", "DF_MNT_AVOIR_FACT", "DF_MNT_AVOIR_ACPT", "DF_RESTE"});
    FormaterDate(Champ(CdsRgltEff, "RC_DATE"));
    TField& typeReglement = Champ(CdsRgltEff, "TYPE_DF");
    typeReglement.OnGetText = &TexteTypeDocument;
    typeReglement.OnSetText = &SaisieTypeDocument;
    DsRgltEff.SetDataSet(&CdsRgltEff);

    DeclarerLecture(QrReglementEffAcpt, QStringLiteral("QrReglementEffAcpt"), SqlAcomptesRegles.arg(QString()));
    DeclarerChamps(CdsRgltAcpt,
        {{"RC_DATE", ftDateTime}, {"DF_FACT_ASS", ftString, 15}, {"DF_NUM", ftString, 15}, {"CLI_RAISOC", ftString, 60}, {"RC_NATURE", ftString, 100},
            {"DF_TOT_FACT", ftFloat}, {"DF_MNT_REGLE", ftFloat}, {"ID", ftInteger}, {"TYPE_DF", ftString, 2}, {"DF_RESTE", ftFloat}});
    formaterMontants(CdsRgltAcpt, {"DF_TOT_FACT", "DF_MNT_REGLE", "DF_RESTE"});
    FormaterDate(Champ(CdsRgltAcpt, "RC_DATE"));
    DsRgltAcpt.SetDataSet(&CdsRgltAcpt);
}

void TMdListeReglement::ChargerReglementsEnAttente(const QString& Entite)
{
    TotauxAttente = {};
    // One read-only transaction serves the reading and every amount: a call outside it would
    // start and end a transaction of its own each time, and years of invoices would take seconds.
    const TReadGuard lecture(*TblFactures.Database());
    vider(CdsFactures);
    ouvrir(TblFactures, SqlAttente, EntiteAttente, Entite, "ID_EXERCICE");
    for (TblFactures.First(); !TblFactures.Eof(); TblFactures.Next())
        AjouterAttente();
    TblFactures.Close();
    // Appending leaves the cursor on the last row added, so it is brought back to the first.
    CdsFactures.First();
}

// Turns the current record of TblFactures into one row of the pending list. The totals are
// increased only after Post, so a failure on the way leaves them equal to the sum of the rows
// posted.
void TMdListeReglement::AjouterAttente()
{
    CdsFactures.Append();
    copier(TblFactures, CdsFactures, {"CLI_CODE", "DF_NUM", "DF_TYPE", "DF_REF", "DF_DATE", "CLI_RAISOC", "ENTITE_RAISOC"});
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    TField& ttc = Champ(CdsFactures, "DF_MONTANT");
    if (type == QLatin1String("AC")) {
        // A deposit shows what was asked for it, not the invoice it is drawn on.
        Champ(CdsFactures, "DF_MONTANT_HT").SetValue(Champ(TblFactures, "AC_MONTANT_HT").Value());
        Champ(CdsFactures, "DF_MONTANT_TVA").SetValue(Champ(TblFactures, "AC_MONTANT_TVA").Value());
        ttc.SetValue(Champ(TblFactures, "DF_MONTANT").Value());
    } else {
        double ht = 0, tva = 0;
        MdBaseFactDev->MontantFacture(numero, type, ht, tva);
        Champ(CdsFactures, "DF_MONTANT_HT").SetAsFloat(ht);
        Champ(CdsFactures, "DF_MONTANT_TVA").SetAsFloat(tva);
        // The total is rebuilt from the two computed amounts instead of being copied from the
        // invoice, and rounded to two decimals: 100.00 and 19.604 give 119.60.
        ttc.SetAsFloat(arrondi(ht + tva, 2));
    }
    double montant = 0, montantTVA = 0;
    MdBaseFactDev->MontantRegle(numero, montant, montantTVA);
    // The amount received comes in two parts that are added up. With 120.00 invoiced and 50.00
    // plus 10.00 received, DF_DEJA_REGLE is 60.00 and DF_RESTE 60.00. Nothing holds the remainder
    // at zero, so receipts above the total give a negative one.
    const double regle = montant + montantTVA;
    const double reste = ttc.AsFloat() - regle;
    Champ(CdsFactures, "DF_DEJA_REGLE").SetAsFloat(regle);
    Champ(CdsFactures, "DF_RESTE").SetAsFloat(reste);
    CdsFactures.Post();
    TotauxAttente.Montant += ttc.AsFloat();
    TotauxAttente.Regle += regle;
    TotauxAttente.EnAttente += reste;
}

void TMdListeReglement::ChargerReglementsEffectues(const QString& Entite)
{
    // One reset serves both pages, since the sum of the deposits is kept in the same structure as
    // those of the invoices.
    TotauxEffectues = {};
    // Held to the end of the method, so it covers both pages and the procedure called for each
    // invoice.
    const TReadGuard lecture(*QrReglementEff.Database());
    vider(CdsRgltEff);
    ouvrir(QrReglementEff, SqlReglementsEffectues, EntiteReglements, Entite, "EXERCICE");
    for (QrReglementEff.First(); !QrReglementEff.Eof(); QrReglementEff.Next())
        AjouterReglement();
    QrReglementEff.Close();
    CdsRgltEff.First();

    vider(CdsRgltAcpt);
    ouvrir(QrReglementEffAcpt, SqlAcomptesRegles, EntiteAcomptes, Entite, "ID_EXERCICE");
    for (QrReglementEffAcpt.First(); !QrReglementEffAcpt.Eof(); QrReglementEffAcpt.Next())
        AjouterAcompte();
    QrReglementEffAcpt.Close();
    CdsRgltAcpt.First();
}

// Asks the procedure for the five amounts of the current invoice, and adds a row only if at least
// one of the four settlement amounts is not zero. An invoice left out does not count in the totals
// either, not even for its own amount.
void TMdListeReglement::AjouterReglement()
{
    TStoredProc& sp = ExecuterProcedure(SpReglement_Eff,
        {{"NUM_FACT", Champ(QrReglementEff, "DF_NUM").Value()}, {"EXERCICE", Champ(QrReglementEff, "ID_EXERCICE").Value()},
            {"DF_TYPE", Champ(QrReglementEff, "DF_TYPE").Value()}});
    const auto sortie = [&sp](const char* nom) { return sp.ParamByName(QString::fromLatin1(nom)).AsFloat(); };
    const double facture = sortie("MNT_FACT");
    const double regle = sortie("MNT_FACT_RGLT");
    const double regleAcompte = sortie("MNT_FACT_RGLT_ACPT");
    // The credit notes change sign, so that plain additions take them into account: an output of
    // 30.00 is kept as -30.00, in the row as in the totals.
    const double avoir = -sortie("MNT_FACT_AVOIR");
    const double avoirAcompte = -sortie("MNT_ACPT_AVOIR");
    // An invoice settled only through its deposits, or only cancelled by credit notes, is
    // listed as well: nothing of what settled it is left out.
    const double centimes
        = std::abs(arrondi(regle, 2)) + std::abs(arrondi(regleAcompte, 2)) + std::abs(arrondi(avoir, 2)) + std::abs(arrondi(avoirAcompte, 2));
    // Absolute values keep opposite amounts from cancelling out: 100.00 paid and -100.00 of credit
    // note give 200.00, and the invoice stays listed. As each amount is rounded first, a residue
    // below half a cent counts as nothing and the comparison with zero can be exact.
    if (centimes == 0)
        return;
    CdsRgltEff.Append();
    // On this page the date and the reference are those of the invoice, not of a receipt, under
    // the field names RC_DATE and RC_REF.
    Champ(CdsRgltEff, "RC_DATE").SetValue(Champ(QrReglementEff, "DF_DATE_REGLEE").Value());
    copier(QrReglementEff, CdsRgltEff, {"DF_NUM", "CLI_RAISOC"});
    Champ(CdsRgltEff, "TYPE_DF").SetValue(Champ(QrReglementEff, "DF_TYPE").Value());
    Champ(CdsRgltEff, "RC_REF").SetValue(Champ(QrReglementEff, "DF_REF").Value());
    Champ(CdsRgltEff, "DF_TOT_FACT").SetAsFloat(facture);
    Champ(CdsRgltEff, "DF_MNT_REGLE").SetAsFloat(regle);
    Champ(CdsRgltEff, "DF_MNT_REGLE_ACPT").SetAsFloat(regleAcompte);
    Champ(CdsRgltEff, "DF_MNT_AVOIR_FACT").SetAsFloat(avoir);
    Champ(CdsRgltEff, "DF_MNT_AVOIR_ACPT").SetAsFloat(avoirAcompte);
    // Here DF_RESTE is the net of the four settlement amounts, and the invoice's total takes no
    // part in it: 80.00 paid, 20.00 by deposit and -30.00 of credit note give 70.00.
    Champ(CdsRgltEff, "DF_RESTE").SetAsFloat(regle + regleAcompte + avoir + avoirAcompte);
    CdsRgltEff.Post();
    TotauxEffectues.Facture += facture;
    TotauxEffectues.Regle += regle;
    TotauxEffectues.RegleAcompte += regleAcompte;
    TotauxEffectues.AvoirFacture += avoir;
    TotauxEffectues.AvoirAcompte += avoirAcompte;
}

// Adds one row per receipt, so a deposit received in two parts appears twice.
void TMdListeReglement::AjouterAcompte()
{
    CdsRgltAcpt.Append();
    copier(QrReglementEffAcpt, CdsRgltAcpt, {"ID", "DF_FACT_ASS", "RC_DATE", "TYPE_DF", "CLI_RAISOC", "RC_NATURE", "DF_NUM"});
    double ht = 0, tva = 0;
    // The amount asked for is that of the invoice the deposit is drawn on, hence DF_FACT_ASS and
    // the type FA, not the deposit's own number and type.
    MdBaseFactDev->MontantFacture(Champ(QrReglementEffAcpt, "DF_FACT_ASS").AsString(), QStringLiteral("FA"), ht, tva);
    const double regle = Champ(QrReglementEffAcpt, "RC_MONTANT").AsFloat();
    Champ(CdsRgltAcpt, "DF_TOT_FACT").SetAsFloat(ht + tva);
    Champ(CdsRgltAcpt, "DF_MNT_REGLE").SetAsFloat(regle);
    // Each receipt is set against the whole invoice on its own: for 1200.00 invoiced, receipts of
    // 300.00 and 200.00 show 900.00 and 1000.00.
    Champ(CdsRgltAcpt, "DF_RESTE").SetAsFloat(ht + tva - regle);
    CdsRgltAcpt.Post();
    // Only the receipts are summed; the invoice's total is repeated on each of its rows and would
    // be counted several times.
    TotauxEffectues.Acomptes += regle;
}

bool IncoherencesRecettes()
{
    // The procedure has to run first, and the query is then closed and reopened, or it would keep
    // the rows of an earlier check.
    ExecuterProcedure(MdBaseFactDev->SpControleCoherence, {});
    TQuery& incoherences = MdBaseFactDev->QrControleCoherence;
    incoherences.Close();
    incoherences.Open();
    for (const char* nom : {"MNT_FACTURE", "MNT_RECETTE"})
        FormaterChamp(Champ(incoherences, nom), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    for (const char* nom : {"DF_DATE", "DF_DATE_REGLEE"})
        FormaterDate(Champ(incoherences, nom));
    // The query stays open on its rows, so the caller can show them when the answer is true.
    return !incoherences.IsEmpty();
}
