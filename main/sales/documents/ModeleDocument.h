#pragma once
// What every printing road of a sales document decides before it prints: whether the grouped
// model applies, the subject of the mail that carries the PDF, the customer's mail addresses, and
// the hand-off of the PDF to the mail program.

#include <QString>

#include <array>

class QDate;
class TMdFactures;
class TQuery;

// The activities whose documents take the grouped model (goods, then services) when the goods and
// labour subtotals are on.
inline constexpr std::array CodesActiviteRegroupes
    = {1, 2, 3, 4, 6, 7, 11, 12, 13, 14, 16, 17, 21, 22, 23, 24, 31, 32, 33, 34, 46, 47, 56, 57, 66, 67};

// The roads test the activity differently.
enum class TVarianteRegroupe {
    Saisie, // entry screen and mail from the list: every code above
    Relance, // reminders: without 66 and 67
    ImpressionListe, // print from the list: the activity is not tested
};
bool ModeleRegroupe(TVarianteRegroupe Variante);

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

// Whether the company is liable to VAT on that day: a document dated then prints with VAT.
bool AssujettiAuJour(const QDate& Date);

// Opens the mail program on a message to Destinataires with the PDF attached, from the company's
// address.
void EnvoyerDocumentParMail(const QString& Destinataires, const QString& Objet, const QString& Fichier);
