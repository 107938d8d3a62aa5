#pragma once
// The rubric engine of the statements of the year (profit and loss, balance sheet, intermediate
// balances). A rubric is data: parts that each take accounts by the prefixes of their numbers,
// with a sign, and a way of rounding. Every amount and every detail is read from one table: the
// sums of debit and credit by account over the period (SOMMES_COMPTES_PERIODE), never from the
// lines themselves, so that a rubric and the accounts listed behind it cannot differ.

#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

// An account's movements over a period, and its flag for "other accounts" of the chart.
struct TSoldeCompte {
    QString Compte;
    double Debit = 0;
    double Credit = 0;
    bool Autre = false;

    double Solde() const { return Debit - Credit; }
};
using TSoldesPeriode = std::vector<TSoldeCompte>;

// Which of the accounts its prefixes name a part takes.
enum class TGenrePart {
    Lignes, // every account
    Debiteurs, // the accounts whose balance, to 3 decimals, is a debit
    Crediteurs, // the accounts whose balance, to 3 decimals, is a credit
    Restants, // the accounts flagged as other accounts and those no part of the statement takes
};

// +1: debit − credit; −1: credit − debit.
inline constexpr int DebitCredit = 1, CreditDebit = -1;

struct TPartRubrique {
    TGenrePart Genre = TGenrePart::Lignes;
    std::vector<QString> Prefixes;
    int Sens = DebitCredit;
};

// Rounded to 2 decimals once complete; after each part of the running sum; or each part on its
// own before they are added.
enum class TArrondi { Final, Cumul, Parties };

struct TRubrique {
    QString Code;
    std::vector<TPartRubrique> Parties;
    TArrondi Arrondi = TArrondi::Final;
};

// A part over the prefixes; the numbers are written as in the tables of the statements.
TPartRubrique Part(std::initializer_list<const char*> Prefixes, int Sens, TGenrePart Genre = TGenrePart::Lignes);
// The prefixes first to last, "6800" to "6814" for instance.
std::vector<QString> Intervalle(int Premier, int Dernier);

// One row of a detail: an account with the sign it has in the rubric.
struct TLigneDetail {
    QString Compte;
    double Solde = 0;
};
struct TDetailRubrique {
    std::vector<TLigneDetail> Lignes;
    double Total = 0;
    bool Donnees = false; // some account of the rubric has lines in the period
};

// The rubrics of one statement. With AutresApart (the balance sheet), an account flagged as other
// account counts in the Restants parts alone, so that every account lands in one rubric only.
class TMoteurRubriques {
public:
    TMoteurRubriques(std::span<const TRubrique* const> Rubriques, bool AutresApart);

    // The rubric's amount over the sums of the period, rounded to 2 decimals its way.
    double Montant(const TRubrique& Rubrique, const TSoldesPeriode& Soldes) const;
    // The accounts behind the amount, part after part; an account whose balance is exactly zero
    // is left out but still counts as data.
    TDetailRubrique Detail(const TRubrique& Rubrique, const TSoldesPeriode& Soldes) const;

private:
    bool Prend(const TPartRubrique& Part, const TSoldeCompte& Compte) const;
    bool PrisAilleurs(const TSoldeCompte& Compte) const;

    std::vector<const TPartRubrique*> parties_;
    bool autresApart_;
};
