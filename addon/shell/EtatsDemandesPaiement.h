#pragma once
// What the URSSAF service answers about payment requests and clients, written into the database
// through its procedures: a request's state on its invoice's row, the identifier and first state of
// a new request, the validation and the payment of its invoices, a client's identifier, the labels
// of the states and the numbers of the return logs. Each procedure commits on its own, or within
// the transaction the caller holds open.

#include <QDateTime>
#include <QString>

class TDatabase;

class TEtatsDemandesPaiement {
public:
    explicit TEtatsDemandesPaiement(TDatabase& Base)
        : base_(Base)
    {
    }

    // The state of request idDdePaiement on the row of invoice FactureTiers; nothing without such
    // a row. The row takes the identifier (and DateMaJ as its sending date) when it had none. An
    // invalid DateVirement (the service gave no transfer) is written as no date. A failing
    // procedure is told and the run goes on. In the caller's open transaction, its writes join it.
    void MAJ_Dde_Paiement(const QString& idDdePaiement, const QString& LibStatut, const QString& CodeRejet, const QString& CommRejet,
        const QString& FactureTiers, const QString& IdClient, int Statut, double MntVirement, const QDateTime& DateVirement,
        const QDateTime& DateMaJ);
    // The same, for a search by invoice numbers.
    void MAJ_Dde_Paiement_Facture(const QString& idDdePaiement, const QString& LibStatut, const QString& CodeRejet, const QString& CommRejet,
        const QString& FactureTiers, const QString& IdClient, int Statut, double MntVirement, const QDateTime& DateVirement,
        const QDateTime& DateMaJ);
    // The request's draft invoices validated and posted; a failure is told and nothing of it stays.
    void MAJ_Facture_Validation(const QString& idDdePaiement);
    // The service's transfer recorded as a receipt of its invoices, posted; a failure is told, with
    // its own text, and nothing of it stays. An invalid DateVirement is the day of the call.
    void MAJ_Facture_Payee(const QString& idDdePaiement, const QDateTime& DateVirement, double MntVirement);
    // The identifier and first state the service gave the request of an invoice; false, once
    // told, on a failure.
    bool Maj_DP_Client(const QString& CodeClient, const QString& NumFactureTiers, const QString& idDemandePaiement, const QString& LibStatutDemande,
        const QString& StatutDemande, const QDateTime& DateEnvoiDP);
    // The identifier the service gave a client; false, once told, on a failure.
    bool Maj_ID_Client_URSSAF(const QString& CodeClient, const QString& IdClient);
    // The label of a request's state, empty for a state without one.
    QString RechercheLibStatutDemandeDP(int Statut);
    // The next numbers of the registration and request return logs.
    int ID_SAP_RETOUR(const QString& CodeClient);
    int ID_SAP_DP_RETOUR(const QString& CodeClient);

private:
    TDatabase& base_;
};
