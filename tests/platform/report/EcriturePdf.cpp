/*
 * Draws a report on a paint device built here for the path, either a TFichierPdf or a QPrinter.
 */
#include "EcriturePdf.h"

#include "FichierPdf.h"
#include "Sorties.h"

#include <QPrinter>

QString EcrirePdf(TQuickRep& Rapport, const QString& Chemin)
{
    {
        // The inner scope destroys the writer before the path is returned.
        TFichierPdf pdf(Chemin);
        RapportAExporter(Rapport)(pdf);
    }
    return Chemin;
}

QString ImprimerEnPdf(TQuickRep& Rapport, const QString& Chemin)
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(Chemin);
    Imprimer(Rapport, imprimante);
    return Chemin;
}
