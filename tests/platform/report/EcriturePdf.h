#pragma once
// A report written to a PDF file the two ways the program writes one: through the export adaptor
// on a PDF writer, as the exports do, and printed on a printer that writes PDF, as paper gets it.
// Both run a new pass; both give the path back.

#include <QString>

class TQuickRep;

QString EcrirePdf(TQuickRep& Rapport, const QString& Chemin);
QString ImprimerEnPdf(TQuickRep& Rapport, const QString& Chemin);
