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
    // Besides, in each quarter a manual sale at 20 % and a manual purchase with its deductible
    // VAT, due on their day, as the entry window writes them.
    void GenererEcritures();
    // Besides, in each quarter a deposit at 20 % typed by hand for no invoice, validated and paid
    // in full in it, and, but in the last, a deposit of an invoice of the next quarter, validated
    // and paid in full in it, the rest of the invoice received in the next.
    void GenererAcomptes();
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
    // A deposit at 20 % of that invoice, validated and paid in full on those days.
    void acompte(const QString& Num, const QString& Facture, const char* Creation, const QDate& Valide, const QDate& Paye, double Ht);

    BaseFixture& fixture_;
    TOperationsTVA operations_;
    const bool encaissement_;
    std::map<int, Reference> attendu_;
};
