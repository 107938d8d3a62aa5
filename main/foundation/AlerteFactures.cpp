/*
 * Fills the lists behind the alert on invoices and quotes. AlerteFactures runs one query, copies
 * its rows by type into CdsFactures or CdsFacturesDV, and repeats each in CdsFacturesDVFAImp,
 * which mixes both types. It then keeps a copy of the invoice rows in FacturesAlerte, from which
 * FiltrerFacturesValidees rebuilds CdsFactures without asking the database again. The filter
 * therefore shows the state of the last AlerteFactures call.
 */
#include "MBaseFactDev.h"

#include "FormatNombre.h"
#include "Horloge.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UPaiCom1.h"

#include <QDateTime>

using donnees::Champ;

namespace {

const char* const ChampsMontant[] = {"DF_MONTANT", "DF_MONTANT_TVA", "DF_MONTANT_TTC", "DF_DEJA_REGLE", "DF_RESTE"};

// CreateDataSet serves the first call only; later calls find the list active and just empty it, so
// rows do not pile up.
void preparer(TClientDataSet& Liste)
{
    if (Liste.Active())
        Liste.EmptyDataSet();
    else
        Liste.CreateDataSet();
}

void formater(TClientDataSet& Liste)
{
    for (const char* nom : ChampsMontant)
        FormaterChamp(Liste.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    for (const char* nom : {"DF_DATE", "DF_DATE_ECHE"})
        FormaterDate(Liste.FieldByName(QString::fromLatin1(nom)));
}

} // namespace

bool TMdBaseFactDev::AlerteFactures()
{
    TClientDataSet* listes[] = {&CdsFactures, &CdsFacturesDV, &CdsFacturesDVFAImp};
    for (TClientDataSet* liste : listes)
        preparer(*liste);
    formater(CdsFactures);
    formater(CdsFacturesDV);
    FormaterChamp(CdsFacturesDVFAImp.FieldByName(QStringLiteral("DF_MONTANT")), FormatMontant, QStringLiteral("0.00"));
    FormaterDate(Champ(CdsFactures, "DATE_RELANCE"));

    // One statement for every document and its amounts: a call per amount would cross to the
    // engine four times per invoice.
    TTransactionGuard lecture(VaDovuzADO);
    QrAlerteFactures.Close();
    // The start of tomorrow: at any hour of 10 March this gives 11 March 00:00.
    QrAlerteFactures.ParamByName(QStringLiteral("LENDEMAIN")).SetAsDateTime(Aujourdhui().addDays(1).startOfDay());
    QrAlerteFactures.Open();
    // The invoices first, then the quotes, each in the order the engine gives them.
    for (TClientDataSet* liste : {&CdsFactures, &CdsFacturesDV}) {
        const bool facture = liste == &CdsFactures;
        const QString type = facture ? QStringLiteral("FA") : QStringLiteral("DV");
        for (QrAlerteFactures.First(); !QrAlerteFactures.Eof(); QrAlerteFactures.Next()) {
            // Each pass keeps its own type, so a row that is neither "FA" nor "DV" enters no list.
            if (Champ(QrAlerteFactures, "DF_TYPE").AsString() != type)
                continue;
            // Each amount is rounded before the sum, so the total always matches the two figures
            // shown: 100.004 and 20.004 give 100.00, 20.00 and 120.00, where rounding the raw sum
            // would give 120.01.
            const double ht = arrondi(Champ(QrAlerteFactures, "MONTANT_HT").AsFloat(), 2);
            const double tva = arrondi(Champ(QrAlerteFactures, "MONTANT_TVA").AsFloat(), 2);
            liste->Append();
            for (const char* nom : {"DF_NUM", "DF_TYPE", "DF_REF", "DF_DATE", "CLI_RAISOC", "CLI_CODE"})
                Champ(*liste, nom).SetValue(Champ(QrAlerteFactures, nom).Value());
            Champ(*liste, "DF_DATE_ECHE").SetValue(Champ(QrAlerteFactures, "DF_DATE_ECHEANCE").Value());
            Champ(*liste, "DF_MONTANT").SetAsFloat(ht);
            Champ(*liste, "DF_MONTANT_TVA").SetAsFloat(tva);
            Champ(*liste, "DF_MONTANT_TTC").SetAsFloat(arrondi(ht + tva, 2));
            // On a quote the fields below are left unset.
            if (facture) {
                // Refunds count as settled along with payments. With 100 and 20 due, 50 and 10
                // paid, 10 and 2 refunded, 72 is settled and 48 remains.
                const double deja = Champ(QrAlerteFactures, "REGLE").AsFloat() + Champ(QrAlerteFactures, "REGLE_TVA").AsFloat()
                    + arrondi(Champ(QrAlerteFactures, "REMBOURSE").AsFloat(), 2) + arrondi(Champ(QrAlerteFactures, "REMBOURSE_TVA").AsFloat(), 2);
                Champ(*liste, "DF_DEJA_REGLE").SetAsFloat(deja);
                Champ(*liste, "DF_RESTE").SetAsFloat(ht + tva - deja);
                Champ(*liste, "DF_VALIDE").SetValue(Champ(QrAlerteFactures, "DF_VALIDE").Value());
                Champ(*liste, "NB_RELANCE").SetAsInteger(Champ(QrAlerteFactures, "NB_RELANCE").AsInteger());
                Champ(*liste, "DATE_RELANCE").SetValue(Champ(QrAlerteFactures, "DATE_RELANCE").Value());
            }
            liste->Post();

            CdsFacturesDVFAImp.Append();
            // Copied from the row just posted, not from the query, so the amount is the rounded
            // one and the due date already has its short field name.
            for (const char* nom : {"DF_NUM", "CLI_RAISOC", "DF_DATE", "DF_REF", "DF_MONTANT", "DF_DATE_ECHE"})
                Champ(CdsFacturesDVFAImp, nom).SetValue(Champ(*liste, nom).Value());
            Champ(CdsFacturesDVFAImp, "DF_TYPE").SetAsString(facture ? QStringLiteral("Facture") : QStringLiteral("Rarod"));
            CdsFacturesDVFAImp.Post();
        }
    }
    QrAlerteFactures.Close();
    // The query is closed by now, and what follows reads only the lists in memory.
    lecture.Commit();

    FacturesAlerte.clear();
    for (CdsFactures.First(); !CdsFactures.Eof(); CdsFactures.Next()) {
        QVariantList ligne;
        // Values are kept by field position, and the filter puts them back by the same positions.
        for (int i = 0; i < CdsFactures.FieldCount(); ++i)
            ligne << CdsFactures.Fields(i).Value();
        FacturesAlerte << ligne;
    }
    for (TClientDataSet* liste : listes)
        liste->First();
    return !CdsFactures.IsEmpty() || !CdsFacturesDV.IsEmpty();
}

void TMdBaseFactDev::FiltrerFacturesValidees(bool Validees)
{
    // The list is not open until AlerteFactures has run, and there is nothing to filter before
    // that.
    if (!CdsFactures.Active())
        return;
    const int valide = CdsFactures.FieldByName(QStringLiteral("DF_VALIDE")).Index();
    // Rebuilt from the saved rows each time, so passing false after true brings back the hidden
    // invoices. CdsFacturesDVFAImp is left as it was and still holds them all.
    CdsFactures.EmptyDataSet();
    for (const QVariantList& ligne : std::as_const(FacturesAlerte)) {
        // A null DF_VALIDE reads as an empty text and is dropped like any value other than "T".
        if (Validees && ligne.value(valide).toString() != QLatin1String("T"))
            continue;
        CdsFactures.Append();
        for (int i = 0; i < ligne.size(); ++i)
            CdsFactures.Fields(i).SetValue(ligne.at(i));
        CdsFactures.Post();
    }
    CdsFactures.First();
}
