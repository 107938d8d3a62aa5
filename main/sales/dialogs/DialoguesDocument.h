#pragma once
// The small dialogs of a sales document, declared without widgets: the dates of a document and its
// manual number. The screens of this folder implement them; the data modules reach those they ask
// through the window registry, which the program fills with these.

#include <QDate>
#include <QDateTime>
#include <QString>

// The date of acceptance of a quote or order (kinds DV, BC, CF, RT), not before DateDocument, the
// date of the quote or order; false when cancelled.
bool SelectDateAcceptation(const QString& Type, const QDate& DateDocument, QDate& Date);
// The date of a document made from another one; for an invoice it lies in the current fiscal year.
bool SelectDateFact(QDate& Date, const QString& Type);
// The date of a duplicated document, in any fiscal year.
bool SelectDateFactDuplication(QDate& Date, const QString& Type);
// The date of a deposit invoice.
bool SelectDateFactAC(QDate& Date, const QString& Type);
// The date of validation: the one chosen, or the moment of the call when the dialog is closed.
QDateTime SelectDateValidation(const QString& Type);
// A new date for a document, starting from its current one; the date in the box when it closes.
QDate NouvelleDateFacture(const QString& Type, const QDate& Date);
// The date of a new document of the kind, asked with no date proposed; the dialog ends only on one.
QDate NouvelleDateFacture_2(const QString& Type);
// The quote (or order, when offered) a document is imported from: its number and kind, empty
// when the list was empty; false when cancelled.
bool SelectDevis(QString& NumDoc, QString& TypeDoc, bool AvecCommandes);
// The invoice a new credit note refunds, among the validated ones, not cancelled, that a receipt
// paid: its number, its fiscal year, and whether it has no receipt; false when cancelled.
bool SelectFactureAvoir(QString& NumFacture, int& Exercice, bool& SansReglement);
// The invoice a new deposit is taken on, among the unpaid ones, not cancelled: its number, its
// customer's code and name and the customer's order number; false when cancelled or when no
// invoice is listed.
bool SelectFactureAcompte(QString& NumFacture, QString& CodeClient, QString& NomClient, QString& NumBdcClient);
// The kind of a new deposit: 0 goods ("Vente de marchandises"), 1 services ("Prestation de
// services"); false when cancelled.
bool SelectTypeAcompte(int& Choix);
// The lines of the invoice in MdBaseFactDev->CdsLigFact to refund (left with SELECTED "T") and its
// fees: TypeRemise and MntRemise its document discount, shown; the fees come in as the invoice's
// and go out as the amounts to refund, the flags telling which are refunded. False when cancelled.
bool SelectLignesAvoir(
    const QString& TypeRemise, double MntRemise, bool& FraisPort, bool& FraisDossier, double& MntFraisPort, double& MntFraisDossier);
// The number of a document numbered by hand; false, with an empty number, when cancelled.
bool SaisieNumFact(const QString& Type, QString& Numero);
// Renames a draft document in the database; false when cancelled, with nothing changed.
bool ModifNumFact(const QString& Type, const QString& Numero);
// The sales account of the current working line of MdFactures, chosen in the account picker; the
// line is left in edit, its account as it was when the picker is cancelled.
void ChoisirCompteLigne();
// The line dialog of the document's VAT status on the current working line of MdFactures (a new line when
// Creation); true when a line was saved.
bool SaisirLigneDocument(bool Creation);
