/*
 * Keeps a single printer for the program, made on first request, and sends both direct reports and
 * already prepared pages to it. The printing functions and the name lookup reach it through
 * ImprimanteCourante, which installs the default when there is none.
 */
#include "ImprimanteCourante.h"

#include "PagesChoisies.h"
#include "Sorties.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

std::unique_ptr<QPrinter>& Courante()
{
    static std::unique_ptr<QPrinter> imprimante;
    return imprimante;
}

} // namespace

QPrinter& ImprimanteCourante()
{
    if (!Courante())
        RetablirImprimanteParDefaut();
    return *Courante();
}

void RetablirImprimanteParDefaut()
{
    // Destroys the previous printer, so a reference obtained earlier from ImprimanteCourante must
    // not be used afterwards.
    Courante() = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

QString NomImprimanteCourante()
{
    const QPrinter& imprimante = ImprimanteCourante();
    return imprimante.outputFileName().isEmpty() ? imprimante.printerName() : imprimante.outputFileName();
}

void ImprimerDirect(TQuickRep& Rapport)
{
    Imprimer(Rapport, ImprimanteCourante());
}

void ImprimerPagesPreparees(const TQuickRep& Rapport, int Premiere, int Derniere)
{
    QPrinter& imprimante = ImprimanteCourante();
    DessinerPagesDe(Rapport, imprimante, Premiere, Derniere, imprimante.supportsMultipleCopies() ? 1 : imprimante.copyCount());
}
