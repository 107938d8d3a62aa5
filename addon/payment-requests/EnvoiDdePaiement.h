#pragma once
// Sending a stored payment request to the URSSAF service and reading its answer: the JSON array of
// the request's invoices not yet sent, the call, the answer rows of SAP_DDE_PAIEMENT_RETOUR and the
// request's and invoice's states through the database's routines, the log of the operation.
// A single request reports to the user; a request of a batch reports into the batch's log only.

#include "EtatsDemandesPaiement.h"
#include "JournalUrssaf.h"
#include "ServiceUrssaf.h"
#include "TexteJSON.h"

#include <QDate>
#include <QJsonValue>
#include <QString>

#include <functional>

class TDatabase;

inline const QString IdTiersFacturation = QStringLiteral("Ombrix");
// An answer of 200 whose items name no request of the service and carry no error.
inline const QString ReponseDemandeInexploitable
    = QStringLiteral("La réponse du service API Urssaf ne donne pas l'identifiant de votre demande de paiement : la demande n'est pas "
                     "enregistrée comme envoyée, veuillez consulter son statut avant de la transmettre à nouveau");
inline const QString DemandeEnvoyee
    = QStringLiteral("Votre demande de paiement a été envoyée avec succès, votre client va être averti de votre demande par l'URSSAF");

// The request's client, as its stored rows and the current row of the list give it.
struct TClientDemande {
    QString IdUrssaf; // the service's identifier of the client
    QDate Naissance;
    QString Code; // CLI_CODE
    QString NumFacture; // NUMFACTURECLIENT of the current row
};

class TEnvoiDdePaiement {
public:
    TEnvoiDdePaiement(TDatabase& Base, const TServiceUrssaf& Service);

    // The screen's edit of the current request (its "Modifier"), run before the silent stop of a
    // request whose invoice changed since it was stored.
    std::function<void()> Modifier;
    // The search of the service by invoice number, run for an invoice the service says it has.
    std::function<void(const QString& Jeton, const QString& NumFacture)> RechercheFacture;

    // The laid-out text of the last array sent (the screen's hidden text area).
    QString Memo1;

    // One object per stored invoice of request IdDemande not yet sent, in their order.
    TValeurJSON CreateArrayDP(const QString& IdClientUrssaf, const QDate& Naissance, int IdDemande);

    void EnvoiDdePaiement(const QString& Jeton, const TClientDemande& Client, int IdDemande);
    // True when the service took the request; a failure of the line or a refusal of the service
    // (429, 401, 403, 512) is told and aborts the batch.
    bool EnvoiDdePaiementMasse(const QString& Jeton, const TClientDemande& Client, const TJournalUrssaf& Journal, int IdDemande);

    // Stores the answer's items; false once any item failed, true for an answer without one. An
    // answer that is not an array, or with an item that is neither a request of the service (its
    // identifier) nor a failure (its errors), is told and aborts, nothing stored.
    bool ReadJSONDP(const QString& Jeton, const QJsonValue& Reponse, const QString& CodeClient, const QString& TexteStatut, const QString& Envoye,
        const TJournalUrssaf& Journal, int Statut);

private:
    TReponseHttp envoyer(const QString& Jeton, TOperationUrssaf Operation, const TValeurJSON& Tableau);

    TDatabase& base_;
    TServiceUrssaf service_;
    TEtatsDemandesPaiement etats_;
};
