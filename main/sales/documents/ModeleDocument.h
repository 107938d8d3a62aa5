#pragma once
// What every printing road of a sales document decides before it prints: the subject of the mail
// that carries the PDF, the customer's mail addresses, and the hand-off of the PDF to the mail
// program. Whether the grouped model applies is the catalogue's (CatalogueVente.h).

#include <QString>

class TMdFactures;
class TQuery;

// The entry screen always names the reference in the subject; the documents list only when
// references are entered.
enum class TRouteMail { Saisie, Liste };
// "[" + company name + kind text + number, then " - " + reference where the road adds it; empty
// for a kind that has no subject on that road.
QString ObjetMailDocument(const QString& Type, TRouteMail Route, const QString& Numero, const QString& Reference);

// The addresses of the customer's contacts that have one, in the query's order, joined by ";".
QString AdressesMailClient(TMdFactures& Module, const QString& CliCode);
// The CLI_MAIL of every row Contacts gives for the customer, in its order, joined by ";".
QString AdressesContacts(TQuery& Contacts, const QString& CliCode);

// Opens the mail program on a message to Destinataires with the PDF attached, from the company's
// address.
void EnvoyerDocumentParMail(const QString& Destinataires, const QString& Objet, const QString& Fichier);
