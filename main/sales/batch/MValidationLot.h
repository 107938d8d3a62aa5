#pragma once
// The runs of the batch validation screens on the list MdBaseFactDev->CdsFactValid: its ticked
// invoices validated at one date, or made drafts again with their goods back in stock, in list
// order, each invoice in a transaction of its own. A failure rolls that invoice back and ends the
// run; the invoices done before it stay done and are unticked, so that a second run leaves them.

#include "ComptabilisationVente.h"
#include "DeclarationModule.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

// What the module asks of the screen open on it.
class TVueValidationLot {
public:
    virtual ~TVueValidationLot() = default;
    // Faites of the Total ticked invoices handled so far.
    virtual void Avancer(int Faites, int Total) = 0;
};

class TMdValidationLot : public QObject {
    Q_OBJECT
public:
    explicit TMdValidationLot(QObject* owner = nullptr);

    // The screen open on the module, null otherwise.
    TVueValidationLot* Vue = nullptr;

    TSStoredProc SpValid1Fact, SpValidFactDestock, SpMajFacture;
    // The reversal of an invoice's posting, as its validation is undone.
    TComptabilisationVente Comptabilisation;

    // False, after its error box, for a date that cannot validate invoices: none (a null date),
    // one outside the current fiscal year, or any date of a closed year.
    static bool DateValidationAcceptee(const QDate& Date);

    // Validates the ticked invoices at that date and takes their goods out of stock. An invoice
    // dated in a period whose VAT return is filed is validated only when the user accepts; one
    // refused is left as it is and the run goes on. Faites counts the invoices validated, also
    // when a failure ends the run.
    void Valider(const QDate& DateValidation, int& Faites);
    // Makes the ticked invoices drafts again, each with the reversal of its posted sale, and gives
    // their goods back to stock; refused on a closed fiscal year.
    void Devalider(int& Faites);

private:
    struct TFactureCochee {
        int Ligne;
        QString Numero, Client;
        QDate Date;
    };
    // Runs the unit on every ticked invoice; the unit returns false for an invoice it leaves.
    template <class Unite> void Parcourir(int& Faites, Unite unite);
};
