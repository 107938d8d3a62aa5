#pragma once
// A copy of the template database with the base data module, the company and
// the general parameters read from it, the message boxes scripted, and the
// contribution rates of one fiscal year, for the tests of the articles and
// their lists.

#include "Globales.h"
#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClassesParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Valeurs = std::vector<std::pair<QString, QVariant>>;

struct ArticlesFixture : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> base;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TEntreprise> entreprise;

    void SetUp() override;
    void TearDown() override;

    void sql(const QString& texte, const Valeurs& params = {});
    QVariant valeur(const QString& texte, const Valeurs& params = {});
    // The rates of one year, that of fiscal year 1 unless told: contributions,
    // training, chamber fees, in percent.
    void taux(double Cotisations, double Formation = 0, double Chambre = 0, int Annee = AnneeExercice);
    // Fiscal year 1 is this fixed year, whatever the date of the run.
    static constexpr int AnneeExercice = 2026;
    // An article and its tariffs written straight into the tables.
    void article(const QString& Code, const QString& Libelle, int Tarifs = 1, const QString& Actif = QStringLiteral("T"));
};
