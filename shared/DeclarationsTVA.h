#pragma once
// The question both programs ask before an invoice of a period whose VAT return is filed is
// changed.

#include <QDate>
#include <QString>

class TQuery;

// The VAT returns "Déclarée" or "Déclarée et payée" whose period holds :DATE_FACT: the text of
// each program's QrRechDecla.
extern const QString SqlDeclarationsDeposees;

// Whether an invoice of that date may be changed: true at once without such a return; otherwise
// the VAT-validation confirmation is asked once, and a yes sets Ajustement (false in every other
// case). QrRechDecla reads SqlDeclarationsDeposees.
bool ConfirmationDeclarationsTVA(TQuery& QrRechDecla, const QDate& Date_Facture, bool& Ajustement);
