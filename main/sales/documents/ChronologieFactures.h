#pragma once
// Invoices are dated in the order of their numbers. An invoice is not dated before an invoice
// numbered before it in its series (its number's text up to its last "-"), nor validated before
// its own date or the date of one numbered before it; a quote or an order is not accepted before
// its own date. Every road that saves, validates or accepts asks here; each check gives its
// refusal, empty when the date is accepted.

#include <QDate>
#include <QString>

// The date of the invoice Numero of kind Type as saved; kinds other than invoices are free.
QString RefusDateFacture(const QString& Type, const QString& Numero, const QDate& Date);
// The validation date of the invoice Numero of kind Type; kinds other than invoices are free.
QString RefusDateValidation(const QString& Type, const QString& Numero, const QDate& Date);
// The acceptance date of a quote ("DV") or an order ("BC") dated DateDocument.
QString RefusDateAcceptation(const QString& Type, const QDate& DateDocument, const QDate& Date);
