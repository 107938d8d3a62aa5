#pragma once
// The ground of the statements: a company liable to VAT (SIREN 732829320) opened by the program's
// own opening, the years 2025 (closed by the closing run) and 2026 (the current one), a customer,
// a supplier, two bank accounts, and operations of every kind posted by their own procedures:
// sales, receipts, expenses, a transfer and a manual entry. The clock stands on 10 April 2026.

#include "OpenedCompanyFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct EtatsFixture : OpenedCompanyFixture {
    static inline const QDate Jour{2026, 4, 10};

    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The posting of each kind of operation; a failure of its procedure fails the test.
    void vendre(int Exercice, const QString& Num, const QDate& Date, double HT, double TVA);
    void encaisser(int Exercice, int Id, const QString& Num, const QDate& Date, double Montant);
    void acheter(int Exercice, int Id, const QDate& Date, double HT, const QString& Nature = QStringLiteral("Fournitures"));
    void virer(int Exercice, int Id, const QDate& Date, double Montant);
    void saisir(int Exercice, int Id, const QDate& Date, const QString& Compte, double Montant);

    // The first column of the select as cents.
    qint64 centimes(const QString& Select, const ParametresSql& Parametres = {});
};

// Amounts compared to the cent.
inline qint64 Centimes(double Montant)
{
    return qRound64(Montant * 100);
}
