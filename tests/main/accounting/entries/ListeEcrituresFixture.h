#pragma once
// The ground of the list of manual entries and of their reversal: the fiscal year 2025, current,
// and 2026 after it, both open; entries written straight into their tables and posted.

#include "ComptabiliteFixture.h"

#include <vector>

struct LigneEcriture {
    QString Compte;
    double Debit;
    double Credit;
    // The VAT line of the line, on the same side, when not 0.
    double TVA = 0;
};

struct ListeEcrituresFixture : ComptabiliteFixture {
    void SetUp() override;

    // Entry Id of year Exercice on Date: its header, its lines and VAT lines, posted.
    void ecriture(int Exercice, int Id, const QDate& Date, const std::vector<LigneEcriture>& Lignes = {});
    // The balance (debit - credit, in cents) of the accounting lines of an account, every year.
    qint64 solde(const QString& Compte);
};

// A purchase of 100.00 with 20.00 of VAT paid from the bank.
extern const std::vector<LigneEcriture> EcritureAchat;
