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
    const double entier = std::floor(propre);
    const double reste = propre - entier;
    if (reste > 0.5)
        return entier + 1;
    if (reste < 0.5)
        return entier + 0.0;
    return std::fmod(entier, 2.0) == 0 ? entier + 0.0 : entier + 1;
}

namespace {

// A day's row of one kind added with its sign: the refunds of credit notes come positive.
void Ajouter(TMontantsCotisations& Total, const TDataSet& Jour)
{
    const int sorte = Champ(Jour, "SORTE").AsInteger();
    const double signe = sorte == 5 || sorte == 6 ? -1 : 1;
    const auto valeur = [&Jour](const char* Nom) { return Champ(Jour, Nom).AsFloat(); };
    Total.Biens += signe * valeur("BIENS");
    Total.Services += signe * valeur("SERV");
    Total.ChargesBiens += signe * valeur("CHRG_B");
    Total.ChargesServices += signe * valeur("CHRG_S");
    Total.ImpotBiens += signe * valeur("IMP_B");
    Total.ImpotServices += signe * valeur("IMP_S");
    Total.FraisChambreBiens += signe * valeur("FC_B");
    Total.FraisChambreServices += signe * valeur("FC_S");
    Total.Formation += signe * valeur("FORMATION");
}

} // namespace

std::vector<TMontantsCotisations> CalculerMontantsPeriodes(
    TMdBaseFactDev& Base, const std::vector<std::pair<QDate, QDate>>& Periodes, const QString& Entite)
{
    std::vector<TMontantsCotisations> totaux(Periodes.size());
    if (Periodes.empty())
        return totaux;
    QDate debut = Periodes.front().first;
    QDate fin = Periodes.front().second;
    for (const auto& [du, au] : Periodes) {
        debut = std::min(debut, du);
        fin = std::max(fin, au);
    }
    Base.PurgeTmpTB();
    TSQuery jours;
    DeclarerLecture(
        jours, QStringLiteral("QrCotisationsJours"), QStringLiteral("Select * From COTISATIONS_JOURS(:DATE_DEB, :DATE_FIN, :ENTITE_RAISOC)"));
    Rouvrir(jours, {{"DATE_DEB", debut}, {"DATE_FIN", fin}, {"ENTITE_RAISOC", Entite}});
    for (; !jours.Eof(); jours.Next()) {
        const QDate jour = Champ(jours, "JOUR").AsDateTime().date();
        const auto periode = std::find_if(
            Periodes.begin(), Periodes.end(), [&jour](const std::pair<QDate, QDate>& P) { return P.first <= jour && jour <= P.second; });
        if (periode != Periodes.end())
            Ajouter(totaux[static_cast<std::size_t>(periode - Periodes.begin())], jours);
    }
    return totaux;
}

TMontantsCotisations CalculerMontantsCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    return CalculerMontantsPeriodes(Base, {{Debut, Fin}}, Entite).front();
}
