#pragma once
// The VAT lines fixture with the CA3 module.

#include "LignesTVAFixture.h"
#include "MDeclaTVA.h"

#include <memory>

// A line of that account and VAT code with a base of 100, the rest as LigneTVA has it.
LigneTVA LigneSur(const char* Compte, const char* Code, double Debit, double Credit);
// The line with what Modifier changes in it.
template <class Modifier> LigneTVA Avec(LigneTVA Ligne, Modifier modifier)
{
    modifier(Ligne);
    return Ligne;
}

struct DeclaTVAFixture : LignesTVAFixture {
    void SetUp() override;
    void TearDown() override;

    // A return of that ID in the list and its record, with those boxes.
    void declaration(int Id, const QDate& Debut, const QDate& Fin, const TCases& Cases = {});
    // The record of return Id opened and in insert, its boxes computed on the debits basis.
    void calculerDebit(int Id, const QDate& Debut, const QDate& Fin);
    void calculerEncaissement(int Id, const QDate& Debut, const QDate& Fin);
    double champ(const char* Nom) const;
    // The record posted: the messages of its refusal, none when it was saved.
    QStringList poster(TDataSet& Enregistrement);

    std::unique_ptr<TMdDeclaTVA> md;
};
