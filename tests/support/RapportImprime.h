#pragma once
// A report as the preview handles it, for the tests of the layouts that are not sales documents:
// prepared twice with the page total between, written as a PDF file as the exports write it, and
// the texts it printed.

#include "QuickRep.h"

#include <QString>

#include <vector>

// A preparation, its page count stored as the shared page total, a second preparation.
void PreparerRapport(TQuickRep& Rapport);
// The report written as Dossier + Nom as the exports write it; the path. Two texts printed over
// each other fail the test.
QString RapportEnPdf(TQuickRep& Rapport, const QString& Dossier, const QString& Nom);
// The text of the component's first print in the last pass; empty when it did not print.
QString PremiereImpression(const TQuickRep& Rapport, const QString& Nom);
// Every print of the component in the last pass, in order.
std::vector<QString> Impressions(const TQuickRep& Rapport, const QString& Nom);
