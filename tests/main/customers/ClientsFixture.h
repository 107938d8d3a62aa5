#pragma once
// A copy of the template database with the base data module, the general parameters read from
// it and set for automatic codes "CL" of length 5, the message boxes scripted and the customer
// data module, for the tests of the customers.

#include "FicheClientVue.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClassesParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Valeurs = std::vector<std::pair<QString, QVariant>>;
using Kind = ScriptedMessages::Kind;

// The customer card as the data module sees it: where each refusal took the user.
struct CarteEnregistree : TFicheClientVue {
    QStringList controles; // "page/control", in order
    int civilite = -1;
    bool siretTva = true;
    void MontrerControle(const QString& Page, const QString& Controle) override { controles << Page + QLatin1Char('/') + Controle; }
    int CiviliteSAP() const override { return civilite; }
    void ActiverSiretTva(bool Actif) override { siretTva = Actif; }
};

struct ClientsFixture : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> base;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TMdClient> module;

    void SetUp() override;
    void TearDown() override;

    void sql(const QString& texte, const Valeurs& params = {});
    QVariant valeur(const QString& texte, const Valeurs& params = {});
    // A customer written straight into the tables, with its head-office and delivery rows.
    void client(const QString& Code, const QString& Nom, const QString& Actif = QStringLiteral("T"),
        const QString& VilleLivraison = QStringLiteral("NANTES"));
    // A new customer on the data module, its card opened, with what the checks require filled:
    // legal category, name and a head-office address.
    void nouveauClient(const QString& Nom = QStringLiteral("DUPONT"));
    // The same once the customer row is appended.
    void ficheNouveauClient(const QString& Nom = QStringLiteral("DUPONT"));
    void texte(TDataSet& DataSet, const char* Champ, const QString& Valeur);
};
