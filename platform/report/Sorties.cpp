/*
 * Draws a report's prepared pages on a paged device; printing and export first run a new
 * preparation, so they show the data as it stands at that moment.
 */
#include "Sorties.h"

#include "PagesChoisies.h"
#include "QuickRep.h"

#include <QPrinter>

void DessinerPages(const TQuickRep& Rapport, QPagedPaintDevice& Peripherique)
{
    DessinerPagesDe(Rapport, Peripherique, 1, Rapport.NombrePages());
}

void Imprimer(TQuickRep& Rapport, QPrinter& Imprimante)
{
    Rapport.Preparer();
    DessinerPages(Rapport, Imprimante);
}

std::function<void(QPagedPaintDevice& Peripherique)> RapportAExporter(TQuickRep& Rapport)
{
    return [&Rapport](QPagedPaintDevice& Peripherique) {
        Rapport.Preparer();
        DessinerPages(Rapport, Peripherique);
    };
}
