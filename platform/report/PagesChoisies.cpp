#include "PagesChoisies.h"

#include "Geometrie.h"
#include "QuickRep.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

void DessinerPagesDe(const TQuickRep& Rapport, QPagedPaintDevice& Peripherique, int Premiere, int Derniere, int Copies)
{
    Premiere = std::max(Premiere, 1);
    Derniere = std::min(Derniere, Rapport.NombrePages());
    if (Premiere > Derniere)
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
    bool premiereFeuille = true;
    for (int copie = 0; copie < std::max(Copies, 1); ++copie)
        for (int i = Premiere; i <= Derniere; ++i) {
            if (!premiereFeuille)
                Peripherique.newPage();
            premiereFeuille = false;
            Rapport.Pages()[i - 1].Dessiner(peintre);
        }
    peintre.end();
}
