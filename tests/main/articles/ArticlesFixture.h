#pragma once
// The parameters fixture set for the tests of the articles and their lists: fiscal year 1 open,
// one price per tariff, no confirmations, a company outside VAT, and the contribution rates of
// one fiscal year.

#include "FicheArticleTest.h"
#include "Globales.h"
#include "MArticles.h"
#include "ParametersFixture.h"

#include <gtest/gtest.h>

struct ArticlesFixture : ParametersFixture {
    void SetUp() override;

    // The rates of one year, that of fiscal year 1 unless told: contributions,
    // training, chamber fees, in percent.
    void taux(double Cotisations, double Formation = 0, double Chambre = 0, int Annee = AnneeExercice);
    // Fiscal year 1 is this fixed year, whatever the date of the run.
    static constexpr int AnneeExercice = 2026;
    // An article and its tariffs written straight into the tables.
    void article(const QString& Code, const QString& Libelle, int Tarifs = 1, const QString& Actif = QStringLiteral("T"));
};

// The article data module on its card, as the tests that drive it without the screen see it.
struct ModuleArticles : ArticlesFixture {
    void SetUp() override;
    void TearDown() override;

    TField& art(const char* nom) { return md->TblArticles.FieldByName(QString::fromLatin1(nom)); }
    TField& tar(const char* nom) { return md->TblArtTarif.FieldByName(QString::fromLatin1(nom)); }

    std::unique_ptr<TMdArticles> md;
    FicheArticleTest fiche;
};
