/*
 * Holds the one table that describes the CA3 boxes, so that screen and paper agree on codes,
 * labels, columns and clicks. Lignes builds the table and completes the printed labels; LignesCA3
 * keeps the result and hands the same read-only list to its callers. A row's Code does more than
 * identify it: Champ joins it to a column suffix to form a dataset field name, so 08T with J gives
 * CASE_08TJ. Adding or renaming a row therefore needs matching fields in the boxes dataset, and
 * moving one moves it on the printed page.
 */
#include "LignesCA3.h"

#include "OutilsDonnees.h"

using donnees::S;

namespace {

// Builds the rows in two steps: the literal table first, then a pass that copies the window label
// wherever the printed one was left empty. Five rows bring their own paper text, 3B, 7A, 14, 14T
// and 27, because their window label is longer than what is printed. An empty third value thus
// means "same as the window" and not "print nothing", so a row cannot be given a blank paper label
// through this table.
std::vector<TLigneCA3> Lignes()
{
    // Values follow the field order of TLigneCA3: code, window label, paper label, then
    // ColonnesEcran, CalculeImprime, AjustementImprime and the click. The three flags are
    // positional, so two of them swapped still compile. Row 23 has false, false, true: the window
    // shows only the declared amount, while paper adds the earlier one. Row 16 has three times
    // false and shows the declared amount alone in both. Rows whose ColonnesEcran is false have
    // Aucun, having no computed or earlier amount to click, but Aucun does not imply the reverse:
    // 22 and 27 show these columns and still ignore clicks.
    std::vector<TLigneCA3> lignes{
        {QStringLiteral("01"), QStringLiteral("Case 01 Vente, prestations de services"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("02"), S("Case 02 Autres opérations imposables"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("2A"), QStringLiteral("Case 2A Achats de prestations de services intracommunautaires"), QString(), true, true, true,
            TClicCase::Detail},
        {QStringLiteral("03"), QStringLiteral("Case 03 Acquisitions intracommunautaires"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("3A"), S("Case 3A Livraison d'électricité, de gaz naturel, de chaleur ou de froid imposables en France"), QString(), true,
            true, true, TClicCase::SansDonnee},
        {QStringLiteral("3B"),
            S("Case 3B Achats de biens ou de prestations de services réalisés auprès d'un assujetti non établi en France (art 283-1CGI)"),
            S("Case 3B Achats de biens ou de prestations de services réalisés auprès d'un assujetti non étab"), true, true, true,
            TClicCase::SansDonnee},
        {QStringLiteral("3C"), S("Case 3C Régularisations"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("04"), QStringLiteral("Case 04 Exportations hors CE"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("05"), S("Case 05 Autres opérations non imposables"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("06"), QStringLiteral("Case 06 Livraisons intracommunautaires"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("6A"), S("Case 6A Livraison d'électricité, de gaz naturel, de chaleur ou de froid non-imposables en France"), QString(), true,
            true, true, TClicCase::SansDonnee},
        {QStringLiteral("07"), QStringLiteral("Case 07 Achats en franchise"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("7A"),
            S("Case 7A Ventes de biens ou prestations de services réalisées auprès d'un assujetti non établi en France (art 283-1CGI)"),
            S("Case 7A Ventes de biens ou prestations de services réalisées auprès d'un assujetti non étab"), true, true, true,
            TClicCase::SansDonnee},
        {QStringLiteral("7B"), S("Case 7B Régularisations"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("08"), QStringLiteral("Case 08 Base hors taxe taux normal 20%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("08T"), QStringLiteral("Case 08 TAXE Taxe due taux normal 20%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("09"), S("Case 09 Base hors taxe taux réduit 5,5%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("09T"), S("Case 09 TAXE Taxe due taux réduit 5,5%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("9B"), S("Case 9B Base hors taxe taux réduit 10%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("9BT"), S("Case 9B TAXE Taxe due taux réduit 10%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("10"), QStringLiteral("Case 10 Base hors taxe taux normal 8,5%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("10T"), QStringLiteral("Case 10 TAXE Taxe due taux normal 8,5%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("11"), S("Case 11 Base hors taxe taux réduit 2,1%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("11T"), S("Case 11 TAXE Taxe due taux réduit 2,1%"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("13"), QStringLiteral("Case 13 TAXE Taxe due ancien taux"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("14"), S("Case 14 Base hors taxe sur Opérations imposables à un taux particulier (décompte effectué sur annexe 3310 A)"),
            S("Case 14 Base hors taxe sur Opérations imposables à un taux particulier (annexe 3310 A)"), true, true, true, TClicCase::Detail},
        {QStringLiteral("14T"), S("Case 14 TAXE Taxe due sur Opérations imposables à un taux particulier (décompte effectué sur annexe 3310 A)"),
            S("Case 14 TAXE Taxe due sur Opérations imposables à un taux particulier (annexe 3310 A)"), true, true, true, TClicCase::Detail},
        {QStringLiteral("15"), S("Case 15 TVA antérieurement déduite à reverser"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("16"), S("Case 16 Total de la TVA brute due (lignes 08 à 15)"), QString(), false, false, false, TClicCase::Aucun},
        {QStringLiteral("17"), QStringLiteral("Case 17 Dont TVA sur acquisitions intracommunautaires"), QString(), true, true, true,
            TClicCase::Detail},
        {QStringLiteral("19"), QStringLiteral("Case 19 Biens constituant des immobilisations"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("20"), QStringLiteral("Case 20 Autres biens et services"), QString(), true, true, true, TClicCase::Detail},
        {QStringLiteral("21"), S("Case 21 Autre TVA à déduire (dont régularisation sur de la TVA collectée [cf. notice])"), QString(), true, true,
            true, TClicCase::SansDonnee},
        {QStringLiteral("22"), S("Case 22 Report du crédit apparaissant ligne 27 de la précédente déclaration"), QString(), true, true, true,
            TClicCase::Aucun},
        {QStringLiteral("23"), S("Case 23 Total TVA déductible (lignes 19 à 22)"), QString(), false, false, true, TClicCase::Aucun},
        {QStringLiteral("25"), S("Case 25 Crédit de TVA (ligne 23 – ligne 16)"), QString(), false, false, true, TClicCase::Aucun},
        {QStringLiteral("26"), S("Case 26 Remboursement de crédit demandé sur formulaire n° 3519 joint"), QString(), false, false, false,
            TClicCase::Aucun},
        {QStringLiteral("27"),
            S("Case 27 Crédit à reporter (ligne 25 – ligne 26 – ligne AA) (Cette somme est à reporter ligne 22 de la prochaine déclaration)"),
            S("Case 27 Crédit à reporter (ligne 25 – ligne 26 – ligne AA)"), true, true, true, TClicCase::Aucun},
        {QStringLiteral("28"), S("Case 28 TVA nette due (ligne 16 – ligne 23)"), QString(), false, false, false, TClicCase::Aucun},
        {QStringLiteral("29"), S("Case 29 Taxes assimilées calculées sur annexe no 3310 A"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("30"), S("Case 30 Sommes à imputer, y compris acompte congés"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("31"), S("Case 31 Sommes à ajouter, y compris acompte congés"), QString(), true, true, true, TClicCase::SansDonnee},
        {QStringLiteral("32"), S("Case 32 Total à payer (lignes 28 + 29 - 30 + 31 – AB)"), QString(), false, false, false, TClicCase::Aucun},
    };
    // Paper takes the window's label unless it is cut short.
    for (TLigneCA3& ligne : lignes)
        if (ligne.LibelleImprime.isEmpty())
            ligne.LibelleImprime = ligne.Libelle;
    // From here on LibelleImprime is filled for each row, so the print layout can use it directly
    // without falling back to Libelle.
    return lignes;
}

} // namespace

const std::vector<TLigneCA3>& LignesCA3()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the list or its rows. Being local to the function, it is also ready for a caller that runs
    // during static initialisation, and the language makes concurrent first calls wait for a
    // single construction.
    static const std::vector<TLigneCA3> lignes = Lignes();
    return lignes;
}
