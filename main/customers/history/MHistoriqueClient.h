#pragma once
// The history of a customer over a period and its sales by article, computed for the customer data
// module: its documents and deposit invoices with what each one received (CdsFactClient), its one
// dashboard row (CdsTablBord), its sales by article (CdsArticleClient) with their fees and
// discounts (CdsArticleClientFFE); and the datasets the preview of a listed document opens.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

class TMdClient;

// The date that stands for the whole history.
inline const QDate DebutHistorique(2009, 1, 1);

class TMdHistoriqueClient : public QObject {
    Q_OBJECT
public:
    explicit TMdHistoriqueClient(TMdClient& Client, QObject* owner = nullptr);
    ~TMdHistoriqueClient() override;

    TMdClient& Client;

    // The customer's documents of kinds FA, DV, AA, AV and BC that touch the period, with their
    // amounts and what they received; its deposit invoices dated in it.
    TSQuery QrFacture, QrFactAct;
    // The stored totals of the documents written since they were last computed, brought up to date.
    TSStoredProc SpMajMontant;
    TSStoredProc SpTableauBordClient;
    // The sales by article, which ARTICLES_CLIENT prepares in the attachment's own rows.
    TSStoredProc SpArticlesClient;
    TSQuery QrArtClient, QrArtClientFFE, QrArticle;
    TClientDataSet CdsArticleClient, CdsArticleClientFFE;

    // A listed document read by its key: its header with its legal category, its options, its
    // lines, a deposit invoice, a credit note's refunds, its customer.
    TSQuery TblFactures, TblFactOpt, TblLigDF, QrFactureAC, QrAvoirRbt_Edt, QrClient2;

    // Fills CdsFactClient and CdsTablBord for the customer, the period (bounds included) and, with
    // NonReglees, the unpaid invoices only, and gives the balance; TblClient ends on the customer.
    // False, after its information box, when the customer has nothing in the period.
    bool CalculerTableauBordClient(
        const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut, const QDate& DateFin, bool NonReglees, double& Solde);
    // Fills CdsArticleClient and CdsArticleClientFFE for the current customer of TblClient; false,
    // after its error box, when it bought nothing.
    bool CalculerArticlesClient();

private:
    void DefinirHistorique();
    void DefinirArticles();
    void DefinirApercu();
    void PositionnerClient(const QString& CliCode);
    void RemplirDocuments(bool NonReglees);
    void RemplirAcomptes(bool NonReglees);
    double RemplirTableauBord(bool NonReglees);
};
