/*
 * Builds the subject of the mail that carries a document, collects the customer's contact
 * addresses and hands both to the MAPI mail program with the PDF. The functions do not call one
 * another in sequence: the caller obtains the subject and the addresses, then passes them to the
 * sending step.
 */
#include "ModeleDocument.h"

#include "MFactures.h"
#include "OutilsDonnees.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

using namespace donnees;

namespace {

// The main recipient of the mail program's message.
constexpr int DestinatairePrincipal = 1;

} // namespace

// Each kind text starts with the bracket that closes the company name, so "FA" with number 125 and
// reference Toiture gives "[company] - Facture N°125 - Toiture". "CO" has a subject on the list
// road only.
QString ObjetMailDocument(const QString& Type, TRouteMail Route, const QString& Numero, const QString& Reference)
{
    const bool liste = Route == TRouteMail::Liste;
    QString genre;
    if (Type == QLatin1String("FA"))
        genre = QStringLiteral("] - Facture N°");
    else if (Type == QLatin1String("DV"))
        genre = liste ? QStringLiteral("] - Rarod N° ") : QStringLiteral("] - Rarod N°");
    else if (Type == QLatin1String("BC"))
        genre = liste ? QStringLiteral("] - Bon de commande N° ") : QStringLiteral("] - Bon de commande N°");
    else if (Type == QLatin1String("AV"))
        genre = QStringLiteral("] - Avoir N°");
    else if (Type == QLatin1String("CO") && liste)
        genre = QStringLiteral("] - Contrat d'abonnement N°");
    else
        return QString();
    QString objet = QLatin1Char('[') + Entreprise->WEntRaisoc() + genre + Numero;
    // The entry road short-circuits this test, so the setting counts for the list alone.
    if (!liste || ParamGeneraux->WSaisieReference())
        objet += QStringLiteral(" - ") + Reference;
    return objet;
}

QString AdressesMailClient(TMdFactures& Module, const QString& CliCode)
{
    return AdressesContacts(Module.QrClientMail, CliCode);
}

QString AdressesContacts(TQuery& Contacts, const QString& CliCode)
{
    // Reopening binds CLI_CODE afresh, so the loop meets this customer's rows and not those of the
    // previous call.
    Rouvrir(Contacts, {{"CLI_CODE", CliCode}});
    QStringList adresses;
    for (Contacts.First(); !Contacts.Eof(); Contacts.Next())
        adresses << Champ(Contacts, "CLI_MAIL").AsString();
    Contacts.Close();
    return adresses.join(QLatin1Char(';'));
}

void EnvoyerDocumentParMail(const QString& Destinataires, const QString& Objet, const QString& Fichier)
{
    // The mail program's window lets the user send or drop the message: its answer is not ours.
    const QString expediteur = Entreprise->WEntMail();
    EnvoyerMailMAPI(Objet, QString(), expediteur, expediteur, Destinataires, QString(), {Fichier}, DestinatairePrincipal);
}
