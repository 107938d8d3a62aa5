/*
 * Declares and runs the query behind the list of reminders for unpaid invoices. The constructor
 * sets the query, its fields and the amount's format; Rechercher then rebuilds the text from
 * modele_ with the conditions of the moment and reopens it. The template itself is never altered,
 * so conditions do not pile up from one search to the next.
 */
#include "MRelance.h"

#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"

namespace {

// The join keeps the reminders whose invoice is missing until the condition on DF_REGLEE, which
// drops them with the reminders of paid invoices.
const QString SqlRelances = QStringLiteral("Select r.DF_NUM, r.NUMERO_ENVOI, r.DATE_RELANCE, r.ENVOI_MAIL, f.CLI_CODE, f.CLI_RAISOC, f.DF_MONTANT, "
                                           "f.DF_DATE From RELANCE r Left Join FACTDEV f On r.DF_NUM = f.DF_NUM%1 "
                                           "Order By r.DATE_RELANCE, r.DF_NUM, r.NUMERO_ENVOI");

} // namespace

TMdRelance::TMdRelance(QObject* owner)
    : QObject(owner)
    , modele_(SqlRelances)
{
    DeclarerLecture(TblRelance, QStringLiteral("TblRelance"), modele_.arg(QStringLiteral(" Where f.DF_REGLEE = 'F'")));
    DeclarerChamps(TblRelance,
        {{"DF_NUM", ftString, 15}, {"NUMERO_ENVOI", ftSmallint}, {"DATE_RELANCE", ftDateTime}, {"ENVOI_MAIL", ftString, 1}, {"CLI_CODE", ftString, 7},
            {"CLI_RAISOC", ftString, 60}, {"DF_MONTANT", ftFloat}, {"DF_DATE", ftDateTime}});
    FormaterChamp(TblRelance.FieldByName(QStringLiteral("DF_MONTANT")), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    Dsrelance.SetDataSet(&TblRelance);
}

void TMdRelance::Rechercher(const QString& DebutFacture, const QString& PartieClient)
{
    TConditionsRecherche conditions;
    // Added whatever the texts are, so with both boxes blank it is the only condition. It also
    // drops a reminder whose invoice is missing, since a null DF_REGLEE does not equal 'F'.
    conditions.Ajouter(QStringLiteral("f.DF_REGLEE = 'F'"));
    conditions.CommencePar(QStringLiteral("r.DF_NUM"), QStringLiteral("RECH_FACTURE"), DebutFacture);
    conditions.Contient(QStringLiteral("f.CLI_CODE"), QStringLiteral("RECH_CLIENT"), PartieClient, true);
    conditions.Preparer(TblRelance, modele_);
    TblRelance.Open();
    TblRelance.First();
}
