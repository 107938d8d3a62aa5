#pragma once
// The write of new sales documents under numbers drawn in the writing transaction. Each number of
// a series that runs without a hole is drawn with its series locked until the transaction ends,
// so two workstations never draw one number and a write rolled back gives its numbers back. No
// window is shown while a series is locked: a number the user must type (manual numbering, or a
// pattern that gives none, whose reason is shown first) ends the transaction, is asked, and the
// write runs again from its start with it.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class TDataSet;
class TField;
class TTransactionGuard;

class TNumerosEcriture {
public:
    // The next number of Type ("FA", "DV", "BC", "CO", "AV", "AA", "AC") at Date, for the
    // documents of the write in the order it writes them.
    QString Tirer(const QString& Type, const QDate& Date);

private:
    friend bool EcrireNumerote(const std::function<void(TNumerosEcriture&, TTransactionGuard&)>& Ecrire);
    // The numbers typed so far, by rank of their draw in the write.
    std::vector<QString> saisis_;
    size_t rang_ = 0;
};

// Runs Ecrire in one transaction of the shared connection and commits it. Ecrire draws the numbers
// of its new documents from Numeros, writes in the transaction it is given (applying cached
// updates through it), shows no window, and can run again from its start once its transaction was
// rolled back. False, with nothing written, when the user gives no number; a failure of Ecrire
// travels on, nothing written.
bool EcrireNumerote(const std::function<void(TNumerosEcriture& Numeros, TTransactionGuard& Transaction)>& Ecrire);

// Applies Ecrits in Transaction, each deposit of Acomptes inserted since it was read and still
// without a number (NumTemporaire) numbered first in the deposit series at its date: a deposit
// shows no number before it is written. Not written, the deposits are without a number again.
// False when a record was refused.
bool AppliquerAvecAcomptes(TNumerosEcriture& Numeros, TTransactionGuard& Transaction, TDataSet& Acomptes, const std::vector<TDataSet*>& Ecrits);

// The same in a transaction of its own, with a wait cursor: Ecrits written whole, or a silent
// abort with everything pending when a record was refused (its message shown) or no number was
// typed; a failure travels on.
void EcrireAvecAcomptes(TDataSet& Acomptes, const std::vector<TDataSet*>& Ecrits);

// A document number field that shows nothing while the document waits for its number.
void NumeroAffiche(TField& Numero);

// The number a new document of Type carries until its write: the one the user types now when the
// numbering of Type is manual (empty when none is given), else NumTemporaire, the write drawing
// the next one of the series.
QString NumeroAvantEcriture(const QString& Type);
