#pragma once
// The VAT lines fixture with the CA3 module.

#include "LignesTVAFixture.h"
#include "MDeclaTVA.h"

#include <memory>

struct DeclaTVAFixture : LignesTVAFixture {
    void SetUp() override;
    void TearDown() override;

    // A return of that ID in the list and its record, with those boxes.
    void declaration(int Id, const QDate& Debut, const QDate& Fin, const TCases& Cases = {});
    // The record of return Id opened and in insert, its boxes computed on the debits basis.
    void calculerDebit(int Id, const QDate& Debut, const QDate& Fin);
    void calculerEncaissement(int Id, const QDate& Debut, const QDate& Fin);
    double champ(const char* Nom) const;

    std::unique_ptr<TMdDeclaTVA> md;
};
