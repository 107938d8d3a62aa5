#pragma once
// The ground of the cash statements: a company not liable to VAT opened by the program's own
// opening, the fiscal years 2026 (the current one) and 2025, the accounts BQ1 (the default one) and
// CAISSE, a customer, two payment modes; receipts, expenses, transfers and declared contributions
// written as their books write them. The clock stands on 15 June 2026.

#include "ImpressionQt.h"
#include "OpenedCompanyFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct CaisseFixture : OpenedCompanyFixture {
    static inline const QDate Jour{2026, 6, 15};
    static inline const QDate Debut{2026, 1, 1}, Fin{2026, 12, 31};

    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // A receipt of the account; Ht and Tva default to the amount and 0.
    struct TRecette {
        QString Compte = QStringLiteral("BQ1");
        QDate Date{};
        double Montant = 0;
        QString Type = QStringLiteral("RECETTE");
        QString Document{};
        QString Client = QStringLiteral("C00001");
        QString Mode = QStringLiteral("CHQ");
        double Ht = -1, Tva = 0;
        bool Debours = false;
    };
    void recette(const TRecette& R);
    // An expense of the account with its detail lines on Compte (before VAT Ht, VAT Tva).
    struct TDepense {
        QString Compte = QStringLiteral("BQ1");
        QDate Date{};
        double Montant = 0;
        QString Type = QStringLiteral("DEBOURS");
        QString Document{};
        QString Remboursement{};
        QString CompteCharge = QStringLiteral("6064000000");
        double Ht = 0, Tva = 0;
    };
    void depense(const TDepense& D);
    void virement(const QString& Debite, const QString& Credite, const QDate& Date, double Montant);
    // The contributions of a period declared and paid from BQ1 on Paiement, through the
    // declaration's own procedure.
    void declarer(const QDate& Du, const QDate& Au, const QDate& Paiement, double Charges, double Formation, double Chambre);
    // Opening turnover (goods) and opening expenses of a month of 2026.
    void initial(int Mois, double Biens, double Depenses);

    // The fiscal year of a date: 2026 is the first one, 2025 the second.
    static int Exercice(const QDate& Date);

    int recettes_ = 0, depenses_ = 0, virements_ = 0;
};

// Amounts compared to the cent.
inline qint64 Centimes(double Montant)
{
    return qRound64(Montant * 100);
}
