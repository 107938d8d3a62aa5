#include "Sorties.h"

#include "Geometrie.h"
#include "QuickRep.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <stdexcept>

void DessinerPages(const TQuickRep& Rapport, QPagedPaintDevice& Peripherique)
{
    if (Rapport.NombrePages() == 0)
        return;
    if (auto* imprimante = dynamic_cast<QPrinter*>(&Peripherique)) {
        // The painter starts at the paper's corner whatever margins the printer keeps.
        imprimante->setFullPage(true);
        imprimante->setDocName(Rapport.ReportTitle);
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(&Peripherique)) {
        pdf->setTitle(Rapport.ReportTitle);
    }
    Peripherique.setPageSize(QPageSize(QPageSize::A4));
    Peripherique.setPageOrientation(Rapport.Orientation);
    Peripherique.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter peintre;
    if (!peintre.begin(&Peripherique))
        throw std::runtime_error("Impossible d'imprimer le document sur ce périphérique.");
    peintre.scale(Peripherique.logicalDpiX() / PixelsParPouce, Peripherique.logicalDpiY() / PixelsParPouce);
    for (int i = 0; i < Rapport.NombrePages(); ++i) {
        if (i > 0)
            Peripherique.newPage();
        DessinerPage(Rapport.Pages()[i], peintre);
    }
    peintre.end();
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
