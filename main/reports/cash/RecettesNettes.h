#pragma once
// The receipts of a period by receipt type, each net of the credit notes recorded as expenses
// against its document: the receipts screen and the printed statement read them alike.
//
// A credit-note expense ("AVOIR" with no refund number) is taken off once, whatever the number of
// receipts of its document: the credit notes of a document are added up first, then taken from
// the type of the document's first receipt of the period among the receipts selected.

#include <QString>

// The select, parameters DATE_DEB and DATE_FIN, giving RC_TYP_REC, TYPE_REC (the code, " - ", the
// type's label) and MONTANT, by type. ColonneRecette and ColonneAvoir name the amounts added
// (RC_MONTANT and AC_MONTANT, or their amounts before VAT, or their VAT); Condition, on the
// receipt R, narrows the receipts (empty: none).
QString SqlRecettesNettes(const QString& ColonneRecette, const QString& ColonneAvoir, const QString& Condition);
