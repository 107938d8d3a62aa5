#pragma once
// What the PDF buttons of both preview windows share: the passes of a report with its page total,
// the pages shown written as they are, and the write of a file with its report to the user.

#include "UClassesPDF.h"

#include <functional>

class TQuickRep;

// A pass, its page count stored in NombrePagesDocument, and a second pass that prints it as the
// total of every page; a report whose pages print no total (TotalPages off) gets the second only.
void PreparerAvecTotal(TQuickRep& Rapport);

// The report for the PDF exports: on each call, the two passes above, then its pages.
TRapport RapportAvecTotal(TQuickRep& Rapport);
// The pages of the report's last preparation, without a new pass.
TRapport PagesPreparees(const TQuickRep& Rapport);
// The same, to the results folder under the report's title, for a report that no route rebuilds.
void ExporterPagesAffichees(const TQuickRep& Rapport);

// Runs Ecrire, which makes the file Chemin; a failure of the layout or of the write is shown in
// the error box with the path, and gives false.
bool EssayerPDF(const QString& Chemin, const std::function<void()>& Ecrire);
// The same, then "La génération du fichier ... a été effectué" once the file is written.
void GenererPDF(const QString& Chemin, const std::function<void()>& Ecrire);
