#pragma once
// The registration of a private client with the URSSAF service: the body built from the client's
// personal-services record and the bank details of the registration screen, sent in compact form;
// the accepted answer's identifier stored on the client, or the errors of a refused one kept in
// SAP_INSCLI_RETOUR with their advice in the log. The log and the stored copy of the body show the
// IBAN and the BIC masked but their last four characters.

#include "JournalUrssaf.h"
#include "ServiceUrssaf.h"
#include "TexteJSON.h"

#include <QJsonValue>
#include <QString>

inline const QString NumeroVoieRefuse = QStringLiteral("Le numéro de voie doit être un nombre, veuillez vérifier votre saisie");

// The texts of the body, as the client's record and the screen give them (trimmed when sent).
struct TInscriptionClient {
    QString AdresseMail, Prenoms, TelephonePortable, NomUsage, NomNaissance;
    QString DepartementNaissance;
    QString DateNaissance; // in the short date format
    QString LibelleCommuneNaissance, CodeCommuneNaissance, CodePaysNaissance;
    QString Titulaire, Iban, Bic;
    QString Civilite;
    QString CodePostal, LibelleCommune, NumeroVoie, LieuDit, LibelleVoie, LettreVoie, Complement, CodeTypeVoie;
    QString CodePays; // not sent: the address's country is always France
    QString CodeCommune;
};

// An IBAN whose check digits hold (ISO 13616, modulo 97), blanks ignored, in any case.
bool IbanValide(const QString& Iban);
// A BIC of 8 or 11 characters: bank (4 letters), country (2 letters), place and branch.
bool BicValide(const QString& Bic);

// The body; a street number that is not a number, or a birth date that is not a date, is told and
// aborts, before anything is sent or logged. Masque hides the IBAN and the BIC but their last four.
TValeurJSON CorpsInscription(const TInscriptionClient& Client, bool Masque = false);

// Registers the client: its URSSAF identifier, or empty when the registration did not succeed.
QString incrireclient(const TServiceUrssaf& Service, const QString& CodeClient, const QString& Jeton, const TInscriptionClient& Client);

// Records the errors of a refused registration, one row each under one number and moment, and
// writes them to the log with their advice. An error without code, message or description is
// told and aborts, nothing written.
void ReadJSON(const QJsonValue& Reponse, const QString& CodeClient, const QString& TexteStatut, const QString& Envoye, const TJournalUrssaf& Journal,
    int Statut);
