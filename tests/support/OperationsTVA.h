#pragma once
// The operations behind a VAT return written as their entry windows store them, left for the
// accounting recomputation to post: a validated sales document of one line, a receipt of a part
// of it, an expense of one line paid by cheque from the bank "BANQUE", a manual entry.

#include "BaseFixture.h"

#include <QDate>
#include <QString>

struct TOperationsTVA {
    explicit TOperationsTVA(BaseFixture& Fixture)
        : fixture_(Fixture)
    {
    }

    // An invoice ("FA") or a credit note ("AV") of customer CL00001 at that VAT code, its tax at
    // Taux on Ht, due on its day.
    void Document(const QString& Num, const char* Type, const QDate& Date, const char* Code, const char* Compte, double Taux, double Ht);
    // A receipt of Ht of the document, with its VAT at Taux (below zero for a refund).
    void Recette(const QString& Num, const char* Type, const QDate& Date, double Taux, double Ht);
    // An expense on that account and code, its VAT at Taux, none for an intra-community purchase.
    void Depense(const QDate& Date, const char* Compte, const char* Code, double Taux, double Ht, bool Intracommunautaire);

    // A line of a manual entry: its account, debit above zero and credit below, and for a line
    // with a VAT code that code and its VAT on the VAT account, on the same side.
    struct TLigneEcriture {
        const char* Compte;
        double Montant;
        const char* Code = nullptr;
        const char* CompteTva = nullptr;
        double Tva = 0;
    };
    // A manual entry of the journal OD as the entry window stores it, its lines with a VAT code
    // due on its day.
    void Ecriture(const QDate& Date, std::initializer_list<TLigneEcriture> Lignes);

private:
    BaseFixture& fixture_;
    int recettes_ = 0;
    int depenses_ = 0;
    int ecritures_ = 0;
};
