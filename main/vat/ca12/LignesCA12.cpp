#include "LignesCA12.h"

namespace {

struct TDescription {
    TSectionCA12 Section;
    const char* Code;
    const char* Libelle;
    bool Taxe; // a base with its tax
};

using S = TSectionCA12;

const TDescription Description[] = {
    {S::Operations, "01", "Case 01 Achats en franchise", false},
    {S::Operations, "02", "Case 02 Exportations hors UE", false},
    {S::Operations, "03", "Case 03 Autres opérations non imposables", false},
    {S::Operations, "3A", "Case 3A Ventes à distance taxables dans un autre État membre au profit des personnes non assujetties", false},
    {S::Operations, "04", "Case 04 Livraisons intracommunautaires", false},
    {S::Operations, "4B", "Case 4B Ventes de biens ou prestations de services réalisées par un assujetti non établi en France", false},
    {S::Operations, "4D", "Case 4D Livraisons d'électricité, de gaz naturel, de chaleur ou de froid non imposables en France", false},
    {S::Operations, "5A", "Case 5A Taux normal 20% ", true},
    {S::Operations, "06", "Case 06 Taux réduit 5,5% ", true},
    {S::Operations, "6C", "Case 6C Taux réduit 10% ", true},
    {S::Operations, "07", "Case 07 Taux de 8,5% ", true},
    {S::Operations, "08", "Case 08 Taux de 2,1% ", true},
    {S::Operations, "8B", "Case 8B Opérations imposables ", true},
    {S::Operations, "09", "Case 09 Taux particulier ", true},
    {S::Operations, "10", "Case 10 Ancien taux ", true},
    {S::Operations, "AA", "Case AA Électricité, gaz naturel, chaleur ou froid imposables en France", true},
    {S::Operations, "AB", "Case AB Achats auprès d'un assujetti non établi en France", true},
    {S::Operations, "AC", "Case AC Achats de prestations de services intracommunautaires", true},
    {S::Operations, "11", "Case 11 Cessions d'immobilisations", true},
    {S::Operations, "12", "Case 12 Livraisons à soi-même", true},
    {S::Operations, "13", "Case 13 Autres opérations imposables", true},
    {S::Operations, "14", "Case 14 Acquisitions intracommunautaires", true},
    {S::Operations, "15", "Case 15 Dont TVA sur immobilisations", false},
    {S::Operations, "16", "Case 16 Total de la TVA due (lignes 05 à 14)", false},
    {S::Operations, "17", "Case 17 Remboursements provisionnels obtenus en cours d'année", false},
    {S::Operations, "18", "Case 18 TVA antérieurement déduite à reverser", false},
    {S::Operations, "AD", "Case AD Sommes à ajouter", false},
    {S::Operations, "19", "Case 19 Total de la TVA brute due (lignes 16 + 17 + 18 + AD)", false},
    {S::Deductible, "20", "Case 20 Déductions sur factures", false},
    {S::Deductible, "21", "Case 21 Déductions forfaitaires", false},
    {S::Deductible, "22", "Case 22 Total (lignes 20 + 21)", false},
    {S::Deductible, "23", "Case 23 TVA déductible sur immobilisations", false},
    {S::Deductible, "24", "Case 24 Crédit antérieur non imputé et non remboursé", false},
    {S::Deductible, "25", "Case 25 Omissions ou compléments de déductions", false},
    {S::Deductible, "25A", "Case 25A Pourcentage de déduction", false},
    {S::Deductible, "AE", "Case AE Sommes à imputer", false},
    {S::Deductible, "26", "Case 26 Total de la TVA déductible (lignes 22 à AE)", false},
    {S::Nette, "28", "Case 28 TVA due (ligne 19 - 26)", false},
    {S::Nette, "29", "Case 29 Crédit de TVA (ligne 26 - 19)", false},
    {S::Nette, "AC1_A", "Acompte 1 - Montant effectivement payé", false},
    {S::Nette, "AC1_B", "Acompte 1 - Montant restant à payer", false},
    {S::Nette, "AC2_A", "Acompte 2 - Montant effectivement payé", false},
    {S::Nette, "AC2_B", "Acompte 2 - Montant restant à payer", false},
    {S::Nette, "30", "Case 30 Acomptes payés ou restant dus", false},
    {S::Nette, "33", "Case 33 Solde à payer (ligne 28 - lignes 29 et 30)", false},
    {S::Nette, "34", "Case 34 Excédent de versement (ligne 30 - 28)", false},
    {S::Nette, "35", "Case 35 Solde excédentaire", false},
};

// The assimilated taxes in the form's order, a base (or a count) with its tax, or one amount.
struct TAssimilee {
    const char* Code;
    bool Taxe;
};
const TAssimilee Assimilees[] = {{"36", true}, {"37", false}, {"39", true}, {"40", true}, {"41", false}, {"42", true}, {"43", true}, {"44", true},
    {"45", true}, {"46", true}, {"47", true}, {"4A", false}, {"4B", false}, {"4C", false}, {"4D", false}, {"4E", false}, {"4F", false}, {"4I", true},
    {"4J", true}, {"4K", false}, {"4L", false}, {"4M", true}, {"60A", false}, {"60B", false}, {"61", false}, {"62", false}, {"63", true},
    {"64", true}, {"65", false}, {"66", false}, {"67", true}, {"68", true}, {"69", true}, {"70", true}, {"71", true}, {"72", true}, {"73", true},
    {"74", false}, {"75", false}, {"76", true}, {"76A", true}, {"76B", true}, {"77", true}, {"77A", true}, {"77B", true}, {"78", true}, {"78A", true},
    {"78B", true}, {"79", true}, {"80", true}, {"82", true}};

const TDescription Fin[] = {
    {S::Recapitulatif, "49", "Case 49 Solde excédentaire (ligne 35)", false},
    {S::Recapitulatif, "50", "Case 50 Remboursement demandé", false},
    {S::Recapitulatif, "51", "Case 51 Crédit à reporter sur la ligne 24 de la prochaine déclaration", false},
    {S::Recapitulatif, "52", "Case 52 Crédit à imputer sur les prochains acomptes", false},
    {S::Recapitulatif, "54", "Case 54 TVA (ligne 33)", false},
    {S::Recapitulatif, "55", "Case 55 Taxes assimilées", false},
    {S::Recapitulatif, "56", "Case 56 Total à payer (lignes 54 + 55)", false},
    {S::Recapitulatif, "57", "Case 57 BASE DE CALCUL DES ACOMPTES DUS AU TITRE DE L’EXERCICE SUIVANT - TVA [ligne 16 – (lignes 11 + 12 + 15 + 22)]",
        false},
    {S::Remboursement, "DM_A", "a - Crédit remboursable (ligne 29 si elle atteint 150 €)", false},
    {S::Remboursement, "DM_B", "b - Excédent de versement (ligne 34)", false},
    {S::Remboursement, "DM_C", "c - Remboursement maximal (a + b)", false},
    {S::Remboursement, "DM_D", "d - Remboursement demandé", false},
    {S::Remboursement, "DM_E", "e - Crédit reportable (c – d) ou (c – d + ligne 29 si le crédit dégagé ligne 29 est < 150 €)", false},
};

QString Colonne(const QString& Code)
{
    return Code.startsWith(QStringLiteral("DM_")) ? Code : QStringLiteral("CASE_") + Code;
}

TLigneCA12 Ligne(const TDescription& D)
{
    const QString code = QString::fromLatin1(D.Code);
    QStringList champs{Colonne(code)};
    if (D.Taxe)
        champs << Colonne(code + QStringLiteral("T"));
    return {D.Section, code, QString::fromUtf8(D.Libelle), champs};
}

std::vector<TLigneCA12> Decrire()
{
    std::vector<TLigneCA12> lignes;
    for (const TDescription& d : Description)
        lignes.push_back(Ligne(d));
    for (const TAssimilee& assimilee : Assimilees) {
        const QString c = QString::fromLatin1(assimilee.Code);
        QStringList champs{Colonne(c)};
        if (assimilee.Taxe)
            champs << Colonne(c + QStringLiteral("T"));
        lignes.push_back({S::Assimilees, c, QStringLiteral("Case ") + c, champs});
    }
    for (const TDescription& d : Fin)
        lignes.push_back(Ligne(d));
    return lignes;
}

} // namespace

const std::vector<TLigneCA12>& LignesCA12()
{
    static const std::vector<TLigneCA12> lignes = Decrire();
    return lignes;
}

QString TitreSection(TSectionCA12 Section)
{
    switch (Section) {
    case S::Operations:
        return {};
    case S::Deductible:
        return QStringLiteral("TVA DEDUCTIBLE");
    case S::Nette:
        return QStringLiteral("TVA NETTE");
    case S::Assimilees:
        return QStringLiteral("DECOMPTE DES TAXES ET ASSIMILEES");
    case S::Recapitulatif:
        return QStringLiteral("RECAPITULATIF");
    case S::Remboursement:
        return QStringLiteral("DEMANDE DE REMBOURSEMENT");
    }
    return {};
}

bool CaseCalculee(const QString& Champ)
{
    static const QStringList calculees{QStringLiteral("CASE_16"), QStringLiteral("CASE_19"), QStringLiteral("CASE_22"), QStringLiteral("CASE_26"),
        QStringLiteral("CASE_28"), QStringLiteral("CASE_29"), QStringLiteral("CASE_30"), QStringLiteral("CASE_33"), QStringLiteral("CASE_34"),
        QStringLiteral("CASE_35"), QStringLiteral("CASE_49"), QStringLiteral("CASE_50"), QStringLiteral("CASE_54"), QStringLiteral("CASE_55"),
        QStringLiteral("CASE_56"), QStringLiteral("CASE_57"), QStringLiteral("DM_A"), QStringLiteral("DM_B"), QStringLiteral("DM_C"),
        QStringLiteral("DM_E")};
    return calculees.contains(Champ);
}
