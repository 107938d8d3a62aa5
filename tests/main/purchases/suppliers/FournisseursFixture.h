#pragma once
// The parameters fixture set for the tests of the suppliers: no confirmations, one payment mode,
// and the supplier data module.

#include "MFournisseur.h"
#include "ParametersFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Kind = ScriptedMessages::Kind;

// A screen of the supplier as the data module sees it: where each refusal took the user.
struct VueEnregistree : TVueFicheFournisseur {
    QStringList controles;
    void MontrerControle(const QString&, const QString& Controle) override { controles << Controle; }
    void ActiverBoutons() override { }
};

struct FournisseursFixture : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // A supplier written straight into FOURNISSEUR and FOU_ADR.
    void fournisseur(
        const QString& Code, const QString& Nom, const QString& CP = QStringLiteral("75001"), const QString& Ville = QStringLiteral("PARIS"));
    // A new supplier on the data module, its card's rows opened, with what the checks require.
    void nouveauFournisseur(const QString& Nom = QStringLiteral("DUPONT"));
    void texte(TDataSet& DataSet, const char* Champ, const QString& Valeur);
    // The save of the card, as its command runs it; false after a refusal or a failed write.
    bool enregistrer();
    // How many rows of the supplier each of FOURNISSEUR, FOU_ADR, FOU_TEL, CONTACT_FOURNISSEUR holds.
    std::vector<int> lignes(const QString& Code);

    std::unique_ptr<TMdFournisseur> md;
    VueEnregistree vue;
};
