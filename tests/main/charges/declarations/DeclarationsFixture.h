#pragma once
// A micro-entrepreneur opened by the program's own opening routine, its contribution rates
// computed the program's way: by default a liberal profession under the SSI (code 7) started in
// 2020, without withholding or ACRE, with the fiscal years 2024 to 2026, 2026 current and
// monthly. A test changes the company or the clock in its constructor, before the opening runs.

#include "OpenedCompanyFixture.h"

#include <QDate>
#include <QDateTime>

struct DeclarationsFixture : OpenedCompanyFixture {
    void SetUp() override;
    void TearDown() override;
    void lignesDeDepart() override;

    // What the opening finds.
    QDateTime Horloge = QDateTime(QDate(2026, 3, 15), QTime(10, 0));
    int Activite = 7;
    QString Caisse = QStringLiteral("C");
    QDate DebutActivite = QDate(2020, 6, 1);
    bool Accre = false;
    bool PrevLib = false;
    const char* Periodicite = "M";
    // The current fiscal year runs from this day to the end of 2026.
    QDate DebutExercice = QDate(2026, 1, 1);

    // A receipt line of that day, Ht before VAT, of that receipt type, on that document.
    void recette(const QDate& Jour, double Ht, const QString& TypeRecette = QStringLiteral("RECETTE"), const QString& TypeDoc = {},
        const QString& Document = {}, bool Debours = false);
    // A sales document whose lines are goods for Biens and services for Services, before VAT.
    void document(const QString& Numero, const QString& Type, double Biens, double Services, bool Reglee = true);
    // The fiscal year holding the day.
    int exerciceDe(const QDate& Jour);
};
