#pragma once
// The parameters fixture set for the tests of the customers: automatic codes "CL" of length 5, no
// confirmations, and the customer data module.

#include "MClient.h"
#include "ParametersFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Kind = ScriptedMessages::Kind;

// The customer card as the data module sees it: where each refusal took the user.
struct CarteEnregistree : TVueClient {
    QStringList controles; // "page/control", in order
    int civilite = -1;
    bool siretTva = true;
    void MontrerControle(const QString& Page, const QString& Controle) override { controles << Page + QLatin1Char('/') + Controle; }
    int CiviliteSAP() const override { return civilite; }
    void ActiverSiretTva(bool Actif) override { siretTva = Actif; }
    void ActiverCommuneNaissance(bool) override { }
};

struct ClientsFixture : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // A customer written straight into the tables, with its head-office and delivery rows.
    void client(const QString& Code, const QString& Nom, const QString& Actif = QStringLiteral("T"),
        const QString& VilleLivraison = QStringLiteral("NANTES"));
    // A new customer on the data module, its card opened, with what the checks require filled:
    // legal category, name and a head-office address.
    void nouveauClient(const QString& Nom = QStringLiteral("DUPONT"));
    // The same once the customer row is appended.
    void ficheNouveauClient(const QString& Nom = QStringLiteral("DUPONT"));
    void texte(TDataSet& DataSet, const char* Champ, const QString& Valeur);
    // The save of the card, run as the card's command runs it; false after a refusal or a failed
    // write, whose message was shown.
    bool enregistrer();

    std::unique_ptr<TMdClient> md;
};
