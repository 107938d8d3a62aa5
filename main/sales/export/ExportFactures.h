#pragma once
// The export of the invoices a list shows to a workbook: a row of headings, then one row of text
// cells per invoice in the list's order, a text log of the run, the wait window while it runs
// and the log offered at the end. Both files go to the export folder, named after the moment the
// export starts; a second export in the same second replaces the workbook and adds to the log.

#include <QString>

class TDataSet;

// Reads the invoices without moving the list's cursor. A failure once the log is begun is
// thrown after the log's closing lines (no invoice counted, the reason given): no workbook is
// then put in place.
void ExporterFactures(const TDataSet& Factures);

// An amount as plain decimal text: the shortest form, a decimal comma, no grouping.
QString TexteMontantExport(double Valeur);
