#pragma once
// The parameters fixture of the bookkeeping screens: an open fiscal year 2025, the current one,
// and accounting lines written straight into the table.

#include "ParametersFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct ComptabiliteFixture : ParametersFixture {
    void SetUp() override;

    // One line of an entry of the current year.
    void ligne(int Id, int Ordre, const QString& Journal, const QDate& Date, const QString& Compte, double Debit, double Credit);
};
