#pragma once
// The ground of the payment-terms and page-footer tests: the fixture's invoice with its payment
// code "Chèque" known to TYPE_PAIEMENT, and helpers for the payment codes and the bank accounts.

#include "EditionFixture.h"

struct Mentions : Edition {
    void SetUp() override
    {
        Edition::SetUp();
        if (!HasFatalFailure())
            paiement(QStringLiteral("Chèque"), QStringLiteral("Chèque à réception"), QStringLiteral("Chèque"));
    }

    // A payment code with its label and its payment-mode family.
    void paiement(const QString& Code, const QString& Libelle, const QString& Famille)
    {
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), Libelle}, {QStringLiteral("PAIEMENT"), Famille}});
    }
    // A bank account: its French details, its IBAN and BIC; the default one when Defaut.
    void banque(const QString& Nom, const QString& Banque, const QString& CodeBanque, const QString& Iban, bool Defaut = false)
    {
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), Nom}, {QStringLiteral("BANQUE"), Banque}, {QStringLiteral("RBA_BANQUE"), CodeBanque},
                {QStringLiteral("RBA_GUICHET"), QStringLiteral("00012")}, {QStringLiteral("RBA_COMPTE"), QStringLiteral("12345678901")},
                {QStringLiteral("RBA_CLERIB"), QStringLiteral("45")}, {QStringLiteral("RBA_DOMICI"), QStringLiteral("LYON BELLECOUR")},
                {QStringLiteral("RBA_IBAN"), Iban}, {QStringLiteral("RBA_BIC"), QStringLiteral("CRLYFRPP")},
                {QStringLiteral("RBA_DEFAUT"), Defaut ? QStringLiteral("T") : QStringLiteral("F")}});
    }
};
