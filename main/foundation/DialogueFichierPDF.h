#pragma once
// The file-open dialog in which the user picks a PDF file written by a PDF printer. Kept apart so
// that the export routines that need it do not see the widgets.

#include <QString>

// The full path of the file the user confirmed, or empty when cancelled.
QString SelectionnerFichierPDF(const QString& Titre, const QString& Dossier);
