/*
 * Reads contributions day by day from the procedure COTISATIONS_JOURS and adds them up over date
 * ranges. CalculerMontantsPeriodes makes one reading from the earliest start to the latest end,
 * and MontantsPeriodes then deals the days out to their ranges without going back to the database;
 * CalculerMontantsCotisations takes the same path for a single range. The sums are not rounded on
 * the way: ArrondiPair is there for whoever uses the totals.
 */
#include "MontantsCotisations.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "VclDeriv.h"

#include <algorithm>
#include <cmath>

using namespace donnees;

double ArrondiPair(double x)
{
    // The products of the rates carry binary dust (1000 * 25.6 / 100): a half is judged on nine
    // decimals, not on the last bit.
    const double propre = std::round(x * 1e9) / 1e9;
    // A half goes to the even neighbour: 256.5 gives 256 and 257.5 gives 258. Because floor goes
    // downwards, the remainder lies between 0 and 1 below zero too, and -2.5 gives -2.
    const double entier = std::floor(propre);
    const double reste = propre - entier;
    if (reste > 0.5)
        return entier + 1;
    // Adding 0.0 turns a negative zero into a plain one, which could otherwise be printed with a
    // minus sign.
    if (reste < 0.5)
        return entier + 0.0;
    return std::fmod(entier, 2.0) == 0 ? entier + 0.0 : entier + 1;
}

namespace {

// A day's row of one kind added with its sign: the refunds of credit notes come positive.
void Ajouter(TMontantsCotisations& Total, const TJourCotisations& Jour)
{
    // The sign applies to all amounts of the row, so contributions fall along with turnover: 100
    // received and a row of 30 of kind 5 leave 70.
    const double signe = Jour.Sorte == 5 || Jour.Sorte == 6 ? -1 : 1;
    Total.Biens += signe * Jour.Biens;
    Total.Services += signe * Jour.Services;
    Total.ChargesBiens += signe * Jour.ChargesBiens;
    Total.ChargesServices += signe * Jour.ChargesServices;
    Total.ImpotBiens += signe * Jour.ImpotBiens;
    Total.ImpotServices += signe * Jour.ImpotServices;
    Total.FraisChambreBiens += signe * Jour.FraisChambreBiens;
    Total.FraisChambreServices += signe * Jour.FraisChambreServices;
    Total.Formation += signe * Jour.Formation;
}

} // namespace

std::vector<TJourCotisations> LireJoursCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    Base.PurgeTmpTB();
    TSQuery jours;
    DeclarerLecture(
        jours, QStringLiteral("QrCotisationsJours"), QStringLiteral("Select * From COTISATIONS_JOURS(:DATE_DEB, :DATE_FIN, :ENTITE_RAISOC)"));
    Rouvrir(jours, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"ENTITE_RAISOC", Entite}});
    std::vector<TJourCotisations> lignes;
    for (; !jours.Eof(); jours.Next()) {
        const auto valeur = [&jours](const char* Nom) { return Champ(jours, Nom).AsFloat(); };
        // The values fill the structure by position, so their order here must follow the order of
        // its members.
        lignes.push_back({Champ(jours, "SORTE").AsInteger(), Champ(jours, "JOUR").AsDateTime().date(), valeur("BIENS"), valeur("SERV"),
            valeur("CHRG_B"), valeur("CHRG_S"), valeur("IMP_B"), valeur("IMP_S"), valeur("FC_B"), valeur("FC_S"), valeur("FORMATION")});
    }
    return lignes;
}

std::vector<TMontantsCotisations> MontantsPeriodes(const std::vector<TJourCotisations>& Jours, const std::vector<std::pair<QDate, QDate>>& Periodes)
{
    // One total per range, in the same order, starting at zero; a range without any day stays
    // there.
    std::vector<TMontantsCotisations> totaux(Periodes.size());
    for (const TJourCotisations& j : Jours) {
        // Both bounds belong to the range. A day goes to the first range that holds it, so
        // overlapping ranges would not each receive it, and a day outside them all is dropped.
        const auto periode = std::find_if(
            Periodes.begin(), Periodes.end(), [&j](const std::pair<QDate, QDate>& P) { return P.first <= j.Jour && j.Jour <= P.second; });
        if (periode != Periodes.end())
            Ajouter(totaux[static_cast<std::size_t>(periode - Periodes.begin())], j);
    }
    return totaux;
}

std::vector<TMontantsCotisations> CalculerMontantsPeriodes(
    TMdBaseFactDev& Base, const std::vector<std::pair<QDate, QDate>>& Periodes, const QString& Entite)
{
    // With no range there is no first element to take the bounds from, and no reading is made.
    if (Periodes.empty())
        return {};
    QDate debut = Periodes.front().first;
    QDate fin = Periodes.front().second;
    for (const auto& [du, au] : Periodes) {
        // The ranges may come in any order and leave gaps: for January and March the reading runs
        // from 1 January to 31 March, and February's days are dropped afterwards.
        debut = std::min(debut, du);
        fin = std::max(fin, au);
    }
    return MontantsPeriodes(LireJoursCotisations(Base, debut, fin, Entite), Periodes);
}

TMontantsCotisations CalculerMontantsCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    // One range in gives exactly one total out, so front() has an element even when no day was
    // found.
    return CalculerMontantsPeriodes(Base, {{Debut, Fin}}, Entite).front();
}
