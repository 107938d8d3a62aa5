#pragma once
// The lists of the add-on's two client pickers: every customer with its registration and account
// state, or the customers for whom a payment request may be made; narrowed by parts of the code,
// name, postcode and town (each given as a parameter, never written into the text) and sorted on
// a column.

#include <QString>

class TQuery;

// Which customers by their registration with the service.
enum class TInscription { Tous, Inscrits, NonInscrits };

struct TFiltreClients {
    QString Code, Nom, CodePostal, Commune; // blank: no condition
    TInscription Inscription = TInscription::Tous;
    QString Tri; // a column of the list; the code when empty
    bool Descendant = false;
};

// Every customer with an address: CLI_CODE, CLI_RAISOC, CLI_CP, CLI_VILLE, INSCRIT ("T" with a
// service identifier, else "F"), ETAT_COMPTE_OK and ETAT_COMPTE_KO ("T" for that account state,
// else empty).
QString SqlAideClient();
// The registered and active customers, address or not; only those whose account is activated
// unless the access is allowed to every registered one (SAP_PARAM.SAP_AUTORISER_ACCES).
QString SqlAideClientSAPDDE(bool AutoriserAcces);

// Reopens the query on the list Base narrowed and sorted as the filter says.
void OuvrirListeClients(TQuery& Requete, const QString& Base, const TFiltreClients& Filtre);
