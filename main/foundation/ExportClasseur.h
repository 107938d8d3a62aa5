#pragma once
// The frame every spreadsheet export of a list runs in: the workbook and its log named after the
// moment of the click in the export folder, the wait window over the rows, the log's heading and
// closing lines (written also when the export fails), the end question that offers the log, and
// the message that names the folder.

#include "ClasseurXlsx.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TExportClasseur {
    // "articles" gives "export_articles-<moment>.xlsx" and "log_export_articles-<moment>.log".
    QString NomClasseur;
    QString NomLog;
    // The words after " DEBUT DU TRAITEMENT" and " FIN DU TRAITEMENT" in the log.
    QString Operation;
    // The label of the count line, with its padding and " : ".
    QString LibelleCompte;
    // The caption of the log's viewer and the title of the wait window.
    QString TitreLog;
    QString TitreAttente;
    QStringList Entetes;
    int Lignes = 0;
    // Writes the data row Ligne (from 1, after the headers of row 0).
    std::function<void(TClasseurXlsx& Classeur, int Ligne)> Ecrire;
};

// The export run; a failure is thrown once the log is closed, no workbook left in place. The
// workbook's path.
QString ExporterClasseur(const TExportClasseur& Export);
