#pragma once
// The bookkeeping fixture with the CA3 module and accounting lines described by what the box
// queries read: the account, the VAT code, the side, the dates of both bases, the return that
// declared the line.

#include "ComptabiliteFixture.h"
#include "MDeclaTVA.h"

#include <memory>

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

// A line of that account and VAT code with a base of 100, the rest as LigneTVA has it.
LigneTVA LigneSur(const char* Compte, const char* Code, double Debit, double Credit);
// The line with what Modifier changes in it.
template <class Modifier> LigneTVA Avec(LigneTVA Ligne, Modifier modifier)
{
    modifier(Ligne);
    return Ligne;
}

struct DeclaTVAFixture : ComptabiliteFixture {
    void SetUp() override;
    void TearDown() override;

    // The line written as an entry of the next number, which it returns, balanced by a line on
    // the customers' account.
    int ligneTVA(const LigneTVA& Ligne);
    // A return of that ID in the list and its record, with those boxes.
    void declaration(int Id, const QDate& Debut, const QDate& Fin, const TCases& Cases = {});
    // The record of return Id opened and in insert, its boxes computed on the debits basis.
    void calculerDebit(int Id, const QDate& Debut, const QDate& Fin);
    void calculerEncaissement(int Id, const QDate& Debut, const QDate& Fin);
    // A receipt of a document in the receipts book.
    void recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva);
    double champ(const char* Nom) const;
    // The record posted: the messages of its refusal, none when it was saved.
    QStringList poster(TDataSet& Enregistrement);

    std::unique_ptr<TMdDeclaTVA> md;
    int prochaine = 1;
};
