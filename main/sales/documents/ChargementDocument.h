#pragma once
// The loading of a document into the working sets of the sales data module, before its entry
// screen opens, before a validation or a payment from the list, and after an import into it: its
// stored lines become the working lines (their amounts are the working set's computed fields) and
// the interventions of its personal-services lines the working interventions.

#include <QString>

class TMdFactures;

// Empties CdsLigFactAff and CdsInterventions and fills them from the stored lines of the current
// header of TblFactures, with the working set's rules off; the working set ends on its first row.
// A failure leaves the rules as they were and goes up to the caller.
void ChargerLignesDocument(TMdFactures& Md);
