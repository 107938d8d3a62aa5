#pragma once
// The movements of a declared return: a payment or a refund of the Treasury, and a refund request.
// Each posts its entry and saves what it changes of the return in one transaction, so that a
// failure writes nothing, neither accounting line nor row, and a retry posts once.

#include <QString>

#include <optional>

class QDate;
class TMdDeclaTVA;

// The record's balance caps an amount at the balance's absolute value in whole euros.
bool DepasseSolde(double SoldeDeclaration, double Montant);
// The same against the record of the list's current return, its CA3 record on the monthly or
// quarterly return, its CA12 record on the simplified regime; no cap under another regime.
bool DepasseSoldeDeclaration(TMdDeclaTVA& Module, double Montant);
QString TexteDepasseSolde();

// The payment row of the list's current return read again and in edit, appended with its
// defaults when it has none, of that type ("Paiement" or "Remboursement").
void PositionnerPaiement(TMdDeclaTVA& Module, const QString& Type);

// The fiscal year holding the return's filing date; 0 when none.
int ExerciceDeclaration(TMdDeclaTVA& Module);

// A refused movement: the message and the control of the payment window to correct.
struct TRefusMouvement {
    QString Message;
    QString Controle;
};
// The checks of the movement typed in the payment row, in the order the user reads them; a
// required amount shows its own message before the refusal is returned.
std::optional<TRefusMouvement> ControlerMouvement(TMdDeclaTVA& Module);

// Posts the movement of the payment row (its amount is this movement's, DejaRegle what earlier
// ones paid) as an expense or receipts row and an entry of its own, and saves the return's record,
// its list row and its payment row: the record's balance lowered by a payment and raised by a
// refund, the list row's balance and paid amount, the row's total and the keys of what was posted. A failure leaves the rows as they were before the
// call, the payment row in edit with the amount typed, and passes on.
void EnregistrerMouvement(TMdDeclaTVA& Module, double DejaRegle);

// Posts the refund request of the current return on the fiscal year given and writes its date and
// amount in the return's payment row, put in edit beforehand, at once; the row is given back as it
// was on failure, which passes on.
void EnregistrerDemandeRemboursement(TMdDeclaTVA& Module, int Exercice, const QDate& DateDemande, double Montant);
