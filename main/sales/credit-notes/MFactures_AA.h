#pragma once
// The data module of the list of credit notes on deposits: the credit notes of the current fiscal
// year with the deposit each one credits, and their posting to bookkeeping, which the payment
// window also asks for after a refund.

#include "ComptabilisationVente.h"
#include "DeclarationModule.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class TConditionsRecherche;

// What the module asks of the list open on it.
class TVueListeAvoirsAcompte {
public:
    virtual ~TVueListeAvoirsAcompte() = default;
    // Its buttons, after the current credit note changed.
    virtual void MajBoutons() = 0;
};

class TMdFactures_AA : public QObject {
    Q_OBJECT
public:
    explicit TMdFactures_AA(QObject* owner = nullptr);

    // The list open on the module, null otherwise.
    TVueListeAvoirsAcompte* Vue = nullptr;

    // One row per credit note on a deposit of the fiscal year ID_EXERCICE: every column of its
    // header, and in AC the number of the deposit it credits; the highest deposit number first.
    TSQuery TblFactureAA;
    // The posting of a credit note to the books.
    TComptabilisationVente Comptabilisation;
    // What the print of a credit note reads: the customer (:CLI_CODE), its contacts that take the
    // invoices by mail, and the refunds of the credit note (:DF_AVOIR), which the layouts open.
    TSQuery QrClient, QrClientMail, QrAvoirRbt_Edt;

    // The credit notes of the current fiscal year that meet the conditions (their columns are
    // those of TblFactureAA), on the first row.
    void OuvrirAvoirs(const TConditionsRecherche& Conditions);

    // Posts a validated credit note on a deposit, not cancelled, when the company is liable to VAT;
    // one cancelled before its validation is refused with a message; any other is left alone. It
    // runs in the caller's transaction when one is open.
    void Transfert_Compta_Validation_AA(const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId, int RecetteOrderId,
        bool Reglement, const QString& Valide, const QString& Annulee);

    // Validates the draft credit note Numero at that date in one transaction: a draft that still
    // carries the temporary number first takes the next one of its series, drawn in that
    // transaction, then it is posted. The number it ends under, empty when the user gave none;
    // on a failure nothing of it is kept.
    QString ValiderAvoir(const QString& Numero, const QDateTime& DateValidation);

private:
    QString modele_;
};

inline TMdFactures_AA* MdFactures_AA = nullptr;
