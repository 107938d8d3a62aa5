#pragma once
// The payment requests of the add-on: the list of the stored requests with their state, the
// invoices of a client a new request may take, the writing of a request from its invoices (one
// transaction for all its rows), its row rebuilt from its invoice, and its sending to the URSSAF
// service, one request or every one not yet sent.

#include "EnvoiDdePaiement.h"
#include "ProgrammePrincipal.h"
#include "Query.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class TDatabase;

// A personal-services line of an invoice, as a request sends it.
struct TLigneDemande {
    QString Activite, Nature, Unite, Complement1, Complement2;
    double Quantite = 0, TTC = 0, HT = 0, TVA = 0;
};

// What a request holds of one invoice and of its client.
struct TFactureDemande {
    QString Numero, CliCode, IdClient, NomNaissance, Prenoms;
    QDate DateFacture, DebutEmploi, FinEmploi, Naissance, VersementAcompte;
    double Acompte = 0, TTC = 0, HT = 0, TVA = 0;
    std::vector<TLigneDemande> Lignes;
};

class TMdDdePaiement : public QObject {
    Q_OBJECT
public:
    static constexpr int FacturesParDemande = 10;

    explicit TMdDdePaiement(TDatabase& Base, QObject* owner = nullptr);

    // One row per invoice of a request: ID, ORDER_ID, CLI_CODE, CLI_RAISOC, NUMFACTURECLIENT,
    // DATEFACTURE, MNTFACTURETTC, IDDEMANDEPAIEMENT, ETAT (the state's label, "Non transmise"
    // before sending), IDCLIENT, DATENAISSANCECLIENT; the latest request first. Cached: the
    // screen's entry on it is never applied.
    TQuery TblDdePaiement;
    // The client's validated, uncancelled invoices with a personal-services line and no request:
    // DF_NUM, DF_DATE, DF_MONTANT_TTC.
    TQuery QrFacturesClient;

    void OuvrirListe();
    void OuvrirFactures(const QString& CliCode);

    // The invoice as a request takes it; a line of quantity 0, an employment over two calendar
    // months or a declaration number that cannot be made is told and aborts.
    TFactureDemande LireFacture(const QString& NumFacture);
    // A new request of those invoices of the client, written whole or not at all; its ID.
    int Creer(const QString& CliCode, const QStringList& Factures);
    // The invoice's row (Id, Ordre) and its lines replaced by Facture, in one transaction.
    void Enregistrer(int Id, int Ordre, const TFactureDemande& Facture);
    // The list's current invoice taken out of its request, its lines with it, once the user
    // confirms; refused once the request was sent.
    void Supprimer();

    // The request of the list's current row, to the service; a refusal is told and aborts.
    void Transmettre();
    // Every request with an invoice not yet sent, in one batch and its one log, whose file it
    // gives; the batch stops at a failure of the line or a refusal of the service.
    QString TransmettreTout();

    TEnvoiDdePaiement Envoi;

private:
    QString jeton();
    TClientDemande client(int IdDemande);
    void ecrire(int Id, int Ordre, const TFactureDemande& Facture);
    // The invoice's row and its lines, in the caller's transaction.
    void effacer(int Id, int Ordre);

    TDatabase& base_;
};

inline TMdDdePaiement* MdDdePaiement = nullptr;
