#pragma once
// A year of operations posted by the program's own postings: sales at every rate, exempt and
// exported, credit notes, their receipts in part in the quarter and the rest in the next,
// expenses, a fixed asset and an intra-community purchase each quarter. Each operation is kept as
// it counts on each basis, for a test to compute the boxes of a return from the operations
// themselves, not from the accounting lines.

#include "BaseFixture.h"
#include "MParamComp.h"
#include "OperationsTVA.h"

#include <QDate>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TauxVente {
    const char* Code;
    const char* Compte;
    double Taux;
};

// The sale rates of the year: 20 %, 10 %, 5,5 %, exempt and exported.
extern const TauxVente TauxVentes[5];

// A sale as it counts: the invoice or credit note on the debits basis (a credit note below 0),
// its receipt on the receipts basis (a refund below 0).
struct VenteComptee {
    QDate Date;
    const TauxVente* Taux;
    double Ht;
    double Tva;
};

struct DepenseComptee {
    QDate Date;
    QString Code;
    double Ht;
    double Tva; // the VAT the supplier charged, or that the buyer owes on an intra-community one
    bool Intracommunautaire;
};

class TAnneeTVA {
public:
    // Sets the company and its bank up for the postings of Annee on that base.
    TAnneeTVA(BaseFixture& Base, int Annee);
    ~TAnneeTVA();

    // The operations written, none posted yet.
    void Generer();
    // Besides, in each quarter a manual sale at 20 % and a manual purchase with its deductible
    // VAT, due on their day, as the entry window writes them.
    void GenererEcritures();
    // Besides, in each quarter a deposit at 20 % typed by hand for no invoice, validated and paid
    // in full in it, and, but in the last, a deposit of an invoice of the next quarter, validated
    // and paid in full in it, the rest of the invoice received in the next; and a deposit of an
    // invoice of the same quarter, the rest received in it.
    void GenererAcomptes();

    // The boxes of a quarter by their code ("08T").
    using Reference = std::map<std::string, double>;
    // The boxes of quarter T (0 to 3) on the debits or the receipts basis, from the operations, with
    // the lines of the form that follow from them and the credit carried from the previous return
    // in 22.
    Reference AttenduCA3(int T, bool Encaissement, double CreditReporte) const;
    // The lines of the year's CA12 on the debits or the receipts basis, from the operations, with
    // the expenses and the VAT of the intra-community purchases on line Intra (the return puts
    // them on AC, the report on 14) and the deposits Acomptes on line 30.
    Reference AttenduCA12(bool Encaissement, const std::string& Intra, double Acomptes) const;

    std::vector<VenteComptee> Factures;
    std::vector<VenteComptee> Recettes;
    std::vector<DepenseComptee> Depenses;

private:
    void facture(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht);
    void recette(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht);
    void depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire);
    // A deposit at 20 % of that invoice, validated and paid in full on those days.
    void acompte(const QString& Num, const QString& Facture, const char* Creation, const QDate& Valide, const QDate& Paye, double Ht);
    // The invoice "FA-" + Suffixe of 1 000 at 20 % on its day, its deposit "AC-" + Suffixe of 200
    // validated on Acompte and paid the day after, the rest received and the invoice settled on Solde.
    void acompteFacture(const QString& Suffixe, const QDate& DateFacture, const QDate& Acompte, const QDate& Solde);

    BaseFixture& base_;
    TOperationsTVA operations_;
    int annee_;
    std::unique_ptr<TMdParamComp> parametres_;
    // What the manual entries and the deposits add to each quarter, on the debits [0] and the
    // receipts [1] basis.
    std::map<int, Reference> ajouts_[2];
};
