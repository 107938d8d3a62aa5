/*
 * Builds the list of invoices and deposit invoices awaiting validation, with their amounts and the
 * grand total. One query brings both kinds in common columns, with or without a condition on the
 * entity. Each row read is appended to a client dataset, where a deposit brings its own amounts
 * while an invoice's are asked of the base data module. The total is summed from the appended
 * rows.
 */
#include "MListeAttVal.h"

#include "ChoixEntite.h"
#include "ColonnesDocuments.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"

using namespace donnees;

namespace {

// The invoice's entity decides for its deposits too; "%1" takes the entity condition in both
// halves. A deposit is dated by day only, an invoice with its time.
const QString SqlAttenteValidation
    = QStringLiteral("SELECT F.DF_NUM, F.DF_TYPE, F.DF_REF, F.DF_DATE, F.CLI_RAISOC, F.DF_MONTANT, F.CLI_CODE, F.DF_ACOMPTE, F.DF_MONTANT_TVA, "
                     "F.DF_MONTANT_TTC FROM FACTDEV F "
                     "WHERE F.DF_TYPE = 'FA' AND F.ID_EXERCICE <= :ID_EXERCICE AND F.DF_REGLEE = 'F' AND F.DF_VALIDE = 'F' AND F.DF_ANNULEE = 'F'%1 "
                     "UNION ALL "
                     "SELECT A.DF_NUM, 'AC', 'Facture acompte sur facture N° ' || A.DF_FACT_ASS, CAST(A.DF_DATE_ACT AS TIMESTAMP), F.CLI_RAISOC, "
                     "A.DF_MONTANT_HT, F.CLI_CODE, 0, A.DF_MONTANT_TVA, A.DF_MONTANT FROM FACTACT A JOIN FACTDEV F ON A.DF_FACT_ASS = F.DF_NUM "
                     "WHERE A.DF_REGLEE = 'F' AND A.DF_VALIDE = 'F' AND A.DF_ANNULEE = 'F' AND F.DF_TYPE = 'FA' AND F.DF_ANNULEE = 'F' "
                     "AND F.DF_REGLEE = 'F'%1");

const QString ConditionEntite = QStringLiteral(" AND F.ENTITE_RAISOC = :ENTITE");

} // namespace

TMdListeAttVal::TMdListeAttVal(QObject* owner)
    : QObject(owner)
    , modele_(SqlAttenteValidation)
{
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"), modele_.arg(QString()));

    DeclarerChamps(CdsFactures,
        {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_REF", ftString, 64}, {"DF_DATE", ftDateTime}, {"CLI_RAISOC", ftString, 60},
            {"CLI_CODE", ftString, 7}, {"DF_MONTANT_HT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT", ftFloat}});
    for (const char* nom : {"DF_MONTANT_HT", "DF_MONTANT_TVA", "DF_MONTANT"})
        FormaterChamp(Champ(CdsFactures, nom), FormatMontant, QStringLiteral("0.00"));
    FormaterDate(Champ(CdsFactures, "DF_DATE"));
    TField& type = Champ(CdsFactures, "DF_TYPE");
    type.OnGetText = &TexteTypeDocument;
    type.OnSetText = &SaisieTypeDocument;
    DsFactures.SetDataSet(&CdsFactures);
}

double TMdListeAttVal::ChargerListe(const QString& Entite)
{
    const bool parEntite = Entite != ToutesEntites;
    // One transaction serves the reading and every amount: a call outside it would end a
    // transaction of its own each time, and years of invoices would take seconds. Nothing is
    // written, so the guard's rollback ends it.
    const TTransactionGuard lecture(*TblFactures.Database());
    // The first load creates the dataset; later ones empty it, so that rows of an earlier load do
    // not stay in the list.
    if (CdsFactures.Active())
        CdsFactures.EmptyDataSet();
    else
        CdsFactures.CreateDataSet();
    TblFactures.Close();
    // The text is set again at each load because the entity condition comes and goes; the ENTITE
    // parameter is set only when the text names it.
    TblFactures.SetSQL(modele_.arg(parEntite ? ConditionEntite : QString()));
    TblFactures.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    if (parEntite)
        TblFactures.ParamByName(QStringLiteral("ENTITE")).SetAsString(Entite);
    TblFactures.Open();
    double total = 0;
    // AjouterLigne leaves its posted row current, so DF_MONTANT here is that row's amount with
    // VAT: an invoice of 100 + 20 and a deposit of 36 give 156.
    for (TblFactures.First(); !TblFactures.Eof(); TblFactures.Next()) {
        AjouterLigne();
        total += Champ(CdsFactures, "DF_MONTANT").AsFloat();
    }
    TblFactures.Close();
    CdsFactures.First();
    return total;
}

// The same name differs on each side: DF_MONTANT is a deposit's amount without VAT in the query,
// but the amount with VAT in the list. A deposit of 30 + 6 thus goes from DF_MONTANT 30 and
// DF_MONTANT_TTC 36 to DF_MONTANT_HT 30 and DF_MONTANT 36.
void TMdListeAttVal::AjouterLigne()
{
    CdsFactures.Append();
    for (const char* nom : {"CLI_CODE", "DF_NUM", "DF_TYPE", "DF_REF", "DF_DATE", "CLI_RAISOC"})
        Champ(CdsFactures, nom).SetValue(Champ(TblFactures, nom).Value());
    TField& ht = Champ(CdsFactures, "DF_MONTANT_HT");
    TField& tva = Champ(CdsFactures, "DF_MONTANT_TVA");
    TField& ttc = Champ(CdsFactures, "DF_MONTANT");
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    if (type == QLatin1String("AC")) {
        // A deposit shows what was asked for it, not the invoice it is drawn on.
        ht.SetValue(Champ(TblFactures, "DF_MONTANT").Value());
        tva.SetValue(Champ(TblFactures, "DF_MONTANT_TVA").Value());
        ttc.SetValue(Champ(TblFactures, "DF_MONTANT_TTC").Value());
    } else {
        // When the amounts cannot be had, the row stays in the list at 0 with VAT, its other two
        // amounts left unset, and adds nothing to the total.
        double montantHT = 0, montantTVA = 0;
        if (MdBaseFactDev->MontantFacture(Champ(TblFactures, "DF_NUM").AsString(), type, montantHT, montantTVA)) {
            ht.SetAsFloat(montantHT);
            tva.SetAsFloat(montantTVA);
            ttc.SetAsFloat(montantHT + montantTVA);
        } else
            ttc.SetAsFloat(0);
    }
    CdsFactures.Post();
}
