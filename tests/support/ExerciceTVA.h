#pragma once
// A year 2025 of operations, as the program's postings will write them: in each quarter sales at
// every rate with a credit note, their receipts in part in the quarter and the rest in the next,
// expenses, a fixed asset and an intra-community purchase. Beside them, what each quarter's VAT
// boxes come to, computed from the operations themselves (not the accounting lines) on the debits
// or the receipts basis.

#include "OperationsTVA.h"

#include <map>
#include <string>

class ExerciceTVA {
public:
    // The boxes of a quarter by their code ("08T").
    using Reference = std::map<std::string, double>;

    ExerciceTVA(BaseFixture& Fixture, bool Encaissement);

    // The operations written, not posted yet: the bank "BANQUE" on 5121000000 with them.
    void Generer();
    // The boxes of quarter T (0 to 3), with the lines of the form that follow from them, the
    // credit carried from the previous return in 22.
    Reference Attendu(int T, double CreditReporte) const;

private:
    struct Vente {
        const char* Code;
        const char* Compte;
        double Taux;
    };
    static const Vente Ventes[];

    void facture(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht);
    void recette(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht);
    void ajouterVente(int T, const Vente& V, double Ht, double Tva);
    void depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire);

    BaseFixture& fixture_;
    TOperationsTVA operations_;
    const bool encaissement_;
    std::map<int, Reference> attendu_;
};
