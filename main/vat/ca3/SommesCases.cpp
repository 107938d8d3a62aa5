/*
 * Adds the groups of lines up into box totals, with one entry for each filter name.
 */
#include "SommesCases.h"

std::map<QString, TSommesCase> SommerCases(
    const std::vector<TMdDeclaTVA::TGroupeLignes>& Groupes, const std::vector<TFiltreCase>& Filtres, const TFamilleFiltres& Famille)
{
    std::map<QString, TSommesCase> sommes;
    for (const TFiltreCase& filtre : Filtres)
        sommes[filtre.Requete];
    for (const TMdDeclaTVA::TGroupeLignes& groupe : Groupes)
        for (const TFiltreCase& filtre : Filtres) {
            if (!FiltreAccepte(filtre, groupe.Attributs, Famille))
                continue;
            // A group of amount 100 adds 100 under CreditMoinsDebit and -100 under another sense.
            // The bases below take no sign from the filter.
            const double signe = filtre.Sens == TSens::CreditMoinsDebit ? 1 : -1;
            TSommesCase& somme = sommes[filtre.Requete];
            somme.Montant += signe * groupe.Montant;
            somme.MontantCents += signe * groupe.MontantCents;
            somme.Base += groupe.Base;
            somme.BaseCents += groupe.BaseCents;
        }
    return sommes;
}
