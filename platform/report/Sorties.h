#pragma once
// Where a report's pages go: any paged device (a PDF writer, a printer, the printer of a print
// preview), in the paper and orientation of the report, the painter's origin at the paper's top
// left corner.

#include <QPagedPaintDevice>

#include <functional>

class QPrinter;
class TQuickRep;

// The pages of the report's last preparation, one to a sheet; nothing at all when it has none.
// The report's title names the job of a printer and titles a PDF file. A device that cannot be
// painted on is an error (std::runtime_error).
void DessinerPages(const TQuickRep& Rapport, QPagedPaintDevice& Peripherique);

// A new preparation of the report, then its pages on the printer.
void Imprimer(TQuickRep& Rapport, QPrinter& Imprimante);

// What the PDF exports of the program take (TRapport): on each call, a new preparation of the
// report, then its pages on the device given. The report must outlive it.
std::function<void(QPagedPaintDevice& Peripherique)> RapportAExporter(TQuickRep& Rapport);
