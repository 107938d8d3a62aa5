#pragma once
// The export of the lines of the listed documents to a workbook, from the documents list's menu:
// the documents asked for (every listed one, the current one, or none), one row per line under a
// row of headings, a text log of the run, the wait window while it runs and the log offered at
// the end. Both files go to the export folder, named after the moment the export starts.

#include <QString>

class TDataSet;

// The road of the list's menu on its documents of kind Type ("DV", "BC", "FA" or "AV"), read in
// the list's order without moving its cursor. A failure once the log is begun is thrown after the
// log's closing lines, with the documents done so far: no workbook is then put in place.
void ExporterLignesDocuments(const TDataSet& Documents, const QString& Type);
