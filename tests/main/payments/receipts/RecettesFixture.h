#pragma once
// The bookkeeping fixture (the fiscal year 2025 open and current) for the receipt types and
// transfers: two treasury accounts with their accounting accounts, a clock fixed on 15/06/2025 and
// no confirmation asked unless a test asks for one.

#include "ComptabiliteFixture.h"

#include <QDate>
#include <QList>
#include <QVariantList>

struct RecettesFixture : ComptabiliteFixture {
    void SetUp() override;
    void TearDown() override;

    static inline const QDate Aujourdhui = QDate(2025, 6, 15);
    // The number of rows the select counts.
    int compte(const QString& Select, const ParametresSql& Parametres = {}) { return valeur(Select, Parametres).toInt(); }
    // Every row of the select.
    QList<QVariantList> lignes(const QString& Select);
};
