/*
 * Looks for a filed return covering the invoice date and asks the user only when one is found.
 */
#include "DeclarationsTVA.h"

#include "Messages.h"
#include "Query.h"

// Both bounds are inclusive: an invoice dated on the first or last day of a period is caught.
const QString SqlDeclarationsDeposees = QStringLiteral(
    "SELECT * FROM DECLA_TVA WHERE DATE_DEBUT <= :DATE_FACT AND :DATE_FACT <= DATE_FIN AND ETAT IN ('Déclarée', 'Déclarée et payée')");

bool ConfirmationDeclarationsTVA(TQuery& QrRechDecla, const QDate& Date_Facture, bool& Ajustement)
{
    Ajustement = false;
    QrRechDecla.Close();
    QrRechDecla.ParamByName(QStringLiteral("DATE_FACT")).SetAsDate(Date_Facture);
    QrRechDecla.Open();
    if (QrRechDecla.IsEmpty())
        return true;
    if (!MessageConfValidationTVA())
        return false;
    Ajustement = true;
    return true;
}
