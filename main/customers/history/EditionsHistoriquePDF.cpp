/*
 * Registers under the code "HC" a builder that makes the customer history layout from the stored
 * print values and passes its report to the exporter.
 */
#include "EditionsHistoriquePDF.h"

#include "EditionsAutres.h"
#include "FEHistoClientPDF.h"
#include "MClient.h"

void DefinirEditionsHistoriquePDF()
{
    DefinirConstructionPDF(QStringLiteral("HC"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmEHistoClientPDF edition(
            ModuleEdition<TMdClient>(v), v.CliCode, v.RaisonSociale, v.DateDebut, v.DateFin, v.EnAttente, v.Solde, NoirEtBlanc);
        Exporter(edition.QrHistoClient);
    });
}
