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
    // The words after " DEBUT DU TRAITEMENT" and " FIN DU TRAITEMENT" in the log; the closing
    // line takes Operation when OperationFin is empty.
    QString Operation;
    QString OperationFin;
    // The label of the count line, with its padding and " : ".
    QString LibelleCompte;
    // When not empty, a failure adds this label and the failure's reason under the count line.
    QString LibelleErreur;
    // A failure counts no row unless the elements written so far are to be counted.
    bool CompteApresEchec = false;
    // The caption of the log's viewer and the title of the wait window.
    QString TitreLog;
    QString TitreAttente;
    // The end message, before the folder.
    QString MessageDossier = QStringLiteral("Votre fichier Excel a été exporté dans le répertoire ");
    QStringList Entetes;
    // The elements counted, each one row unless EcrireElement writes it.
    int Lignes = 0;
    // Writes the data row Ligne (from 1, after the headers of row 0).
    std::function<void(TClasseurXlsx& Classeur, int Ligne)> Ecrire;
    // In place of Ecrire when an element takes any number of rows: writes element Element (from 0)
    // from row Ligne on and gives the row after it.
    std::function<int(TClasseurXlsx& Classeur, int Element, int Ligne)> EcrireElement;
    // When set, runs the writing of the elements inside it (one read transaction for them all).
    std::function<void(const std::function<void()>& Ecrire)> Encadrer;
};

// The export run; a failure is thrown once the log is closed, no workbook left in place. The
// workbook's path.
QString ExporterClasseur(const TExportClasseur& Export);
