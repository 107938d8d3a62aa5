#pragma once
// A micro-entrepreneur opened by the program's own opening routine, its contribution rates
// computed the program's way: by default services only (code 3) under the SSI, not liable to VAT,
// without withholding, ACRE or chamber fees, the fiscal year 2024 current and monthly, on
// 15/03/2024, the year 2023 open before it; 21,2 % contributions on services, 0,1 % training. A test changes the company or the clock in its
// constructor, before the opening runs.

#include "MTdbFact.h"
#include "OpenedCompanyFixture.h"

#include <QDate>
#include <QDateTime>

#include <memory>

struct TableauBordFixture : OpenedCompanyFixture {
    void SetUp() override;
    void TearDown() override;
    void lignesDeDepart() override;

    QDateTime Horloge = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    int Activite = 3;
    QDate DebutActivite = QDate(2020, 6, 1);
    const char* Periodicite = "M";
    QDate DebutExercice = QDate(2024, 1, 1);
    QDate FinExercice = QDate(2024, 12, 31);

    // A paid invoice of that day, all of that kind of article ("Services" or "Biens"), Ht before
    // VAT, and its receipt on the same day.
    void factureReglee(const QString& Numero, const QDate& Jour, double Ht, const QString& TypeArt = QStringLiteral("Services"));
    // Four invoices paid in March 2024 for 10 000 € before VAT, and 1 500 € of expenses.
    void mars();
    // A receipt line of that day, Ht before VAT, of that type, on that document.
    void recette(const QDate& Jour, double Ht, const QString& TypeRecette = QStringLiteral("RECETTE"), const QString& TypeDoc = {},
        const QString& Document = {});
    // An expense of that day, Ht before VAT.
    void depense(const QDate& Jour, double Ht);
    // A posting of the account on that day in that journal.
    void ecriture(const QDate& Jour, const QString& Compte, double Debit, double Credit, const QString& Journal = QStringLiteral("BQ"));
    // The fiscal year of the day: 1 for 2024, 2 for 2023.
    static int exerciceDe(const QDate& Jour);
    // The record's field.
    double champ(const char* Nom) const;

    std::unique_ptr<TMdTdbFact> tdb;
};
