#pragma once
// The parameters fixture of the treasury accounts: accounts, receipts, expenses and transfers
// written straight into their tables.

#include "ParametersFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct TresorerieFixture : ParametersFixture {
    // An account with the bank "CIC" and a ledger account, flagged as default or not.
    void compte(const QString& Code, bool Defaut = false, double SoldeInitial = 0);
    void recette(int Id, const QString& Compte, const QDate& Date, double Montant, const QVariant& Type = QStringLiteral("RECETTE"));
    void depense(int Id, const QString& Compte, const QDate& Date, double Montant, const QVariant& Remboursement = QString());
    void virement(int Id, const QString& Debite, const QString& Credite, const QDate& Date, double Montant);
    // The accounts flagged as default, by code.
    QStringList defauts();
    QVariant colonne(const QString& Code, const char* Colonne);
};
