#pragma once
// The contacts' tests on a company opened the program's way: customers and contacts written
// straight into the tables, no confirmations.

#include "ImpressionQt.h"
#include "OpenedCompanyFixture.h"

#include <QString>

using Kind = ScriptedMessages::Kind;

struct ContactsFixture : OpenedCompanyFixture {
    void SetUp() override;
    void TearDown() override;
    // The fiscal year of the fixed day, which the opening settles.
    void lignesDeDepart() override;

    // A customer with its head-office and delivery addresses and phones.
    void client(const QString& Code, const QString& Nom, const QString& Actif = QStringLiteral("T"));
    // A contact of the customer: civility 2 and no phone unless given.
    void contact(
        const QString& Code, const QString& Nom, const QString& Mail, const QString& PrefTel = {}, const QString& Tel = {}, int Civilite = 2);
    int contacts(const QString& Code, const QString& Nom);
};
