/*
 * Turns the parts of a rubric into an amount or a list of accounts. Montant and Detail both walk
 * the parts over the period's sums and ask Prend about each account, so they retain the same ones.
 * The engine keeps pointers to the parts it was built with, so those rubrics must outlive it and
 * their parts must not move.
 */
#include "Rubriques.h"

#include "UPaiCom1.h"

#include <algorithm>
#include <cmath>

namespace {

bool CommencePar(const QString& Compte, const std::vector<QString>& Prefixes)
{
    return std::any_of(Prefixes.begin(), Prefixes.end(), [&Compte](const QString& p) { return Compte.startsWith(p); });
}

// The balance as the statements compare it with zero: to 3 decimals.
double SoldeMillimes(const TSoldeCompte& Compte)
{
    // A balance of 0.0004 left by floating-point subtraction becomes 0 here, so it is neither a
    // debit nor a credit.
    return std::round(Compte.Solde() * 1000) / 1000;
}

} // namespace

TPartRubrique Part(std::initializer_list<const char*> Prefixes, int Sens, TGenrePart Genre)
{
    TPartRubrique p;
    p.Genre = Genre;
    p.Sens = Sens;
    for (const char* prefixe : Prefixes)
        p.Prefixes.push_back(QString::fromLatin1(prefixe));
    return p;
}

std::vector<QString> Intervalle(int Premier, int Dernier)
{
    std::vector<QString> prefixes;
    for (int n = Premier; n <= Dernier; ++n)
        prefixes.push_back(QString::number(n));
    return prefixes;
}

TMoteurRubriques::TMoteurRubriques(std::span<const TRubrique* const> Rubriques, bool AutresApart)
    : autresApart_(AutresApart)
{
    // Restants parts stay out of the list: Prend asks PrisAilleurs about them, which calls Prend
    // on the parts listed here, and a Restants part among these could recurse without end.
    for (const TRubrique* r : Rubriques)
        for (const TPartRubrique& p : r->Parties)
            if (p.Genre != TGenrePart::Restants)
                parties_.push_back(&p);
}

bool TMoteurRubriques::Prend(const TPartRubrique& Part, const TSoldeCompte& Compte) const
{
    if (Part.Genre == TGenrePart::Restants)
        return (autresApart_ && Compte.Autre) || !PrisAilleurs(Compte);
    if ((autresApart_ && Compte.Autre) || !CommencePar(Compte.Compte, Part.Prefixes))
        return false;
    switch (Part.Genre) {
    case TGenrePart::Debiteurs:
        return SoldeMillimes(Compte) > 0;
    case TGenrePart::Crediteurs:
        return SoldeMillimes(Compte) < 0;
    default:
        return true;
    }
}

bool TMoteurRubriques::PrisAilleurs(const TSoldeCompte& Compte) const
{
    return std::any_of(parties_.begin(), parties_.end(), [&](const TPartRubrique* p) { return Prend(*p, Compte); });
}

double TMoteurRubriques::Montant(const TRubrique& Rubrique, const TSoldesPeriode& Soldes) const
{
    double montant = 0;
    for (const TPartRubrique& p : Rubrique.Parties) {
        double part = 0;
        for (const TSoldeCompte& c : Soldes)
            if (Prend(p, c))
                part += p.Sens * c.Solde();
        // Two parts of 0.004 give 0.01 with Final, which rounds 0.008 once, but 0 with Cumul and
        // Parties, which round each 0.004 away.
        switch (Rubrique.Arrondi) {
        case TArrondi::Final:
            montant += part;
            break;
        case TArrondi::Cumul:
            montant = arrondi(montant + part, 2);
            break;
        case TArrondi::Parties:
            montant += arrondi(part, 2);
            break;
        }
    }
    return Rubrique.Arrondi == TArrondi::Final ? arrondi(montant, 2) : montant;
}

TDetailRubrique TMoteurRubriques::Detail(const TRubrique& Rubrique, const TSoldesPeriode& Soldes) const
{
    TDetailRubrique d;
    for (const TPartRubrique& p : Rubrique.Parties)
        for (const TSoldeCompte& c : Soldes) {
            if (!Prend(p, c))
                continue;
            d.Donnees = true;
            const double solde = p.Sens * c.Solde();
            if (solde == 0)
                continue;
            d.Lignes.push_back({c.Compte, solde});
            // The total is left unrounded, so it can differ from Montant by the rounding.
            d.Total += solde;
        }
    return d;
}
