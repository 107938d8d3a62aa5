/*
 * Prepares a report, exports it to PDF and reads back the texts printed by a named component.
 */
#include "RapportImprime.h"

#include "Globales.h"
#include "Poppler.h"
#include "Sorties.h"
#include "UClassesPDF.h"

#include <gtest/gtest.h>

void PreparerRapport(TQuickRep& Rapport)
{
    // The first pass finds the page count; the second composes the report again with that total in
    // NombrePagesDocument.
    Rapport.Preparer();
    NombrePagesDocument = Rapport.NombrePages();
    Rapport.Preparer();
}

QString RapportEnPdf(TQuickRep& Rapport, const QString& Dossier, const QString& Nom)
{
    EnregistrerRapportPDF(RapportAExporter(Rapport), Dossier, Nom);
    // Dossier and Nom are joined as they are, so Dossier must end with a separator.
    EXPECT_EQ(MotsSuperposes(Dossier + Nom).toStdString(), "") << Rapport.ReportTitle.toStdString();
    return Dossier + Nom;
}

QString PremiereImpression(const TQuickRep& Rapport, const QString& Nom)
{
    const auto impressions = Rapport.Releve().Impressions(Nom);
    return impressions.empty() ? QString() : impressions.front().Texte;
}

std::vector<QString> Impressions(const TQuickRep& Rapport, const QString& Nom)
{
    std::vector<QString> t;
    for (const TComposantImprime& c : Rapport.Releve().Impressions(Nom))
        t.push_back(c.Texte);
    return t;
}
