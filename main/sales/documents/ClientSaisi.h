#pragma once
// The customer typed on a document ("Ajouter un nouveau client"): its columns in the document
// header, clearing it, the checks of its entry and the contacts of a known customer. Nothing here
// writes to the database: the save of the document creates the customer.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TDataSet;
class TMdFactures;

// The head-office and billing address columns of the header, each in the order line 1, line 2,
// lieu-dit, post-office box, postcode, town, country.
extern const QStringList AdresseSiegeSaisie, AdresseFacturationSaisie;
// Every header column the entry writes.
extern const QStringList ColonnesClientSaisi;

// Whether the address has none of its lines (line 1, line 2, lieu-dit), spaces ignored.
bool SansLignes(const TDataSet& Entete, const QStringList& Adresse);

// Starts a new customer: no code, category, name nor address, no billing address, no contact.
void EffacerClientSaisi(TMdFactures& md);

// What the entry window adds to the header's columns for its checks.
struct TEtatClientSaisi {
    bool CiviliteChoisie = false;
    bool AdresseInconnue = false;
    bool SiegeForce = false;
    bool Facturation = false;
    bool FacturationForcee = false;
};

// The checks of "Valider", in their order: the first refusal shows its message and gives the name
// of the control to go back to; an accepted customer gives an empty name and gets its billing flag
// (its billing columns emptied when it has no billing address of its own).
QString RefusClientSaisi(TDataSet& Entete, const TEtatClientSaisi& Etat);

// Whether CODE_POSTAUX holds exactly that postcode and town.
bool PaireCodePostalConnue(TMdFactures& md, const QString& CodePostal, const QString& Ville);

// Contacts as values, in the order of the typed contacts' fields.
using TContactsLus = std::vector<std::vector<QVariant>>;
TContactsLus LireContacts(const TDataSet& Contacts);
// The typed contacts become those, taken as they are (the checks are those of a contact being typed).
void RemettreContacts(TMdFactures& md, const TContactsLus& Contacts);
// The typed contacts become the CONTACT_CLIENT rows of the customer.
void ChargerContactsClient(TMdFactures& md, const QString& Code);
