#pragma once
// The data module of the customer payments: the list of the receipts of the current fiscal year,
// and the entry of one payment over several open documents of a customer, with the rule that
// decides, from the amount and the documents ticked, what is settled and what the difference
// becomes. A save writes one receipt (lines, links, document flags, credit-note balances and the
// record of its gap) in one transaction, then posts each line.

#include "ClientDataSet.h"
#include "ComptabilisationRecette.h"
#include "DataSource.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <vector>

class TVueNewRgltClient;

class TMdRgltClients : public QObject {
    Q_OBJECT
public:
    explicit TMdRgltClients(QObject* owner = nullptr);
    ~TMdRgltClients() override;

    // The entry window open on the module, null otherwise.
    TVueNewRgltClient* Vue = nullptr;

    // The list: one row per receipt (ID, CLI_CODE, RC_DATE, CLI_RAISOC, RC_PAIEMENT, MNT_REGLE,
    // TRANSFERT_COMPTA, RESTE_A_IMPUTER, RBA_NOM, MNT_ECART).
    TSQuery QrRgltClients, QrRecEcart, QrRecAImputer;
    TClientDataSet CdsRgltClients;
    TSDataSource DsRgltClients;
    // The receipts of the current fiscal year from Debut (none: no lower bound) to Fin (none:
    // 31/12/2099), of the customers whose name begins with Nom in any case.
    void ChargerListe(const QString& Nom, const QDate& Debut, const QDate& Fin);

    // The payment header, one row while an entry is open.
    TClientDataSet CdsFactures;
    TSDataSource DsFactures;
    // The open documents of the customer, in DF_NUM order.
    TClientDataSet CdsRecette;
    TSDataSource DsRecette;
    TSQuery TblFactures, QrClient, QrTypePaiement, QrBanque, QrDocument, QrAcompte;
    TSDataSource DsTypePaiement, DsBanque;

    // The kind of documents offered: invoices and credit notes, or deposit invoices.
    void ChoisirDocuments(bool FacturesAvoirs);
    bool FacturesAvoirs() const { return facturesAvoirs_; }
    void OuvrirListes();
    void OuvrirBanques();
    // A new header for the customer, then its open documents.
    void InitReglement(const QString& CliCode, const QString& CliRaisoc);
    void ChargerDocuments();
    // Ticks or unticks the current document; all of them.
    void BasculerSelection();
    void SelectionnerTous(bool Coche);
    bool ToutCoche();
    // The sums of the ticked documents and what is left to spread, after a change of the amount.
    void RecalculerReste();
    // The amount set to the ticked net total.
    void Affecter();
    // The validation: true when the payment was saved and the window may close.
    bool Valider();
    // The receipt number of the last save.
    int Numero() const { return numero_; }

    // A refund of the ticked credit note with the header's mode, as its dialog saves it.
    bool EnregistrerRemboursementAvoir();

private:
    enum class TGenreLigne { Reglement, Partiel, Reparti };
    struct TLigne;
    struct TEcart {
        QString Type = QStringLiteral("A");
        double Ecart = 0, AImputer = 0;
    };
    TLigne LigneCourante() const;
    std::vector<TLigne> LignesCochees();
    bool Refuser(const QString& Message, const QString& Colonne = {});
    // The common frame of the saves: the lines written in one transaction with the gap record
    // when given, then posted. Partiel and Reparti take the amount paid.
    bool Enregistrer(TGenreLigne Genre, double Montant, const TEcart* Ecart);
    void EcrireLigne(const TLigne& L);
    void EnregistrerEcart(const TEcart& Ecart);

    bool facturesAvoirs_ = true;
    int numero_ = 0;
    TComptabilisationRecette comptabilisation_;
};

// While the customer-payments list lives, null otherwise.
inline TMdRgltClients* MdRgltClients = nullptr;
