#pragma once
// The history of one customer over a period: its identity and head-office address, its dashboard
// and balance, and its documents, from what the customer data module its caller hands it computed.

#include "Query.h"
#include "QuickRep.h"

#include <QColor>
#include <QDate>
#include <QString>

class TMdClient;

class TFrmEHistoClient {
public:
    // DateDebut 01/01/2009 means no period; EnAttente: only the invoices awaiting payment are
    // listed.
    TFrmEHistoClient(TMdClient& Module, const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut, const QDate& DateFin,
        bool EnAttente, double Solde, bool NoirEtBlanc);
    TFrmEHistoClient(const TFrmEHistoClient&) = delete;
    TFrmEHistoClient& operator=(const TFrmEHistoClient&) = delete;
    virtual ~TFrmEHistoClient();

    TQuickRep QrHistoClient;
    // The customer with its legal category's label (parameter CLI_CODE).
    TQuery QrClient;

    const QString CliCode;
    const QString RaisonSociale;
    const QDate DateDebut, DateFin;
    const bool EnAttente;
    const double Solde;
    const bool NoirEtBlanc;
    const QColor CouleurGrise; // the shaded rows of the dashboard
    const QColor CouleurTexteSombre; // the captions in black and white

    void QrHistoClientBeforePrint();
    void QrBandDetailBeforePrint();

private:
    void ConstruireEntete();
    void ConstruireListe();
    void PlacerCivilite();
    void ColorerTableau();

    TMdClient& md_;
    int entetes_ = 0;
};
