#pragma once
// The follow-ups' and notes' tests on a company opened the program's way, in its fiscal year of
// 15 June 2026, the program clock on that day, no confirmations; customers written straight into
// the tables.

#include "OpenedCompanyFixture.h"

#include <QDateTime>
#include <QString>

using Kind = ScriptedMessages::Kind;

struct SuivisFixture : OpenedCompanyFixture {
    // What the program clock reads.
    QDateTime maintenant{QDate(2026, 6, 15), QTime(10, 0)};

    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;
    // An active customer with its head-office and delivery rows.
    void client(const QString& Code, const QString& Nom);
};
