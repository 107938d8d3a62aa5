#pragma once
// The print working set of a document, which every road that prints, mails or previews a quote,
// an order, an invoice or a credit note prepares the same way: its stored lines copied into the
// base data module's CdsLigFact with the amounts the layouts print, and its VAT breakdown TabTVA.

class TDataSet;

// From the header TblFactures and its stored lines TblLigDF, open on the document and read in
// their order; CdsLigFact ends on its first row.
void RemplirLignesEdition(const TDataSet& TblFactures, TDataSet& TblLigDF);
