#pragma once
// The bookkeeping fixture with accounting lines described by what the VAT box queries read: the
// account, the VAT code, the side, the dates of both bases, the return that declared the line;
// and receipts in the receipts book. Fiscal years 2025 (current) and 2024.

#include "ComptabiliteFixture.h"

// The first quarter of the fixture's year.
inline const QDate DebutT1(2025, 1, 1);
inline const QDate FinT1(2025, 3, 31);

struct LigneTVA {
    QString Compte;
    QString Code;
    double Debit = 0;
    double Credit = 0;
    double Base = 0;
    QDate Date = QDate(2025, 2, 15);
    QDate Echeance = QDate(2025, 2, 20); // none when null
    int Achat = 0;
    QString Provenance = QStringLiteral("A");
    QString Journal = QStringLiteral("70");
    int Declaration = 0;
    QString Piece = QStringLiteral("FA1");
    QString Nature = QStringLiteral("Ligne");
};

struct LignesTVAFixture : ComptabiliteFixture {
    void SetUp() override;

    // The line written as an entry of the next number, which it returns, balanced by a line on
    // the customers' account.
    int ligneTVA(const LigneTVA& Ligne);
    // A receipt of a document in the receipts book.
    void recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva);

    int prochaine = 1;
};
