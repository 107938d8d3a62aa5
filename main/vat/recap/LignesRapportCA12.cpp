/*
 * Describes the lines of the annual VAT return once, for the window that shows them and for
 * whoever needs the names of the record's fields. A constant table gives the main lines, and the
 * other taxes are appended from their own list with field names derived from their codes. The
 * field list is then collected from the finished lines and completed with names that no loop over
 * them would supply. Both results are built on first use and kept, so asking for the fields first
 * also builds the lines.
 */
#include "LignesRapportCA12.h"

#include "LignesCA12.h"

namespace {

using G = TGenreLigneCA12;

// A null Base or Taxe means that the line has no amount in that column.
struct TDescription {
    G Genre;
    const char* Libelle;
    const char* Base;
    const char* Taxe;
};

// The order here is the order on screen, and the kind decides whether an amount is a label, a
// typed box or a total. The heading texts are also compared by the window to choose its column
// titles, so rewording one here means rewording it there. A line with neither field, such as "Case
// 8B", shows its label alone.
const TDescription Description[] = {
    {G::Calculee, "Case 01 Achats en franchise", "CASE_01", nullptr},
    {G::Calculee, "Case 02 Exportations hors CE", "CASE_02", nullptr},
    {G::Calculee, "Case 03 Autres opérations non imposables", "CASE_03", nullptr},
    {G::Calculee, "Case 3A Ventes à distance taxables dans un autre état membre au profit de personnes non assujetties - Ventes B to C", "CASE_3A",
        nullptr},
    {G::Calculee, "Case 04 livraisons intracommunautaires", "CASE_04", nullptr},
    {G::Calculee, "Case 4B Ventes de biens ou services par assujettis non établis en France", "CASE_04B", nullptr},
    {G::Calculee, "Case 4D Livraison gaz ou électricité non imposables", "CASE_04D", nullptr},
    {G::Calculee, "Case 5A Taux normal 20%", "CASE_5A", "CASE_5AT"},
    {G::Calculee, "Case 06 Taux normal 5,5%", "CASE_06", "CASE_06T"},
    {G::Calculee, "Case 6C Taux réduit 10%", "CASE_6C", "CASE_6CT"},
    {G::Calculee, "Case 07 Taux normal 8,5%", "CASE_07", "CASE_07T"},
    {G::Calculee, "Case 08 Taux normal 2,1%", "CASE_08", "CASE_08T"},
    {G::Calculee, "Case 8B", nullptr, nullptr},
    {G::Calculee, "Case 09 Opérations imposables à un taux particulier", "CASE_09", "CASE_09T"},
    {G::Calculee, "Case 10 Ancien taux", "CASE_10", "CASE_10T"},
    {G::Calculee, "Case AA Livraison d'électricité, gaz, chaleur ou froid imposables en France", "CASE_AA", "CASE_AAT"},
    {G::Calculee, "Case AB Achats de biens ou de prestations de services réalisés auprès d’un assujetti non établi en France (article 283-1 du CGI)",
        "CASE_AB", "CASE_ABT"},
    {G::Calculee, "Case AC Achat de prestations de services intra-communautaires", "CASE_AC", "CASE_ACT"},
    {G::Calculee, "Case 11 cessions d'immobilisations", "CASE_11", "CASE_11T"},
    {G::Calculee, "Case 12 Livraisons à soi-même", "CASE_12", "CASE_12T"},
    {G::Calculee, "Case 13 Autres opérations imposables", "CASE_13", "CASE_13T"},
    {G::Calculee, "Case 14 Acquisitions intra-communautaires", "CASE_14", "CASE_14T"},
    {G::Calculee, "Case 15 Dont TVA sur immobilisations", nullptr, "CASE_15"},
    {G::Total, "Case 16 Total de la TAXE DUE (Ligne 05 à 14)", nullptr, "CASE_16"},
    {G::Saisie, "Case 17 Remboursement provisionnels obtenus en cours d'année ou d'exercice", nullptr, "CASE_17"},
    {G::Saisie, "Case 18 TVA antérieurement déduite à reverser", nullptr, "CASE_18"},
    {G::Saisie, "Case AD Sommes à ajouter", nullptr, "CASE_AD"},
    {G::Total, "Case 19 TOTAL DE LA TVA BRUTE DUE (lignes 16 + 17 + 18 + AD)", nullptr, "CASE_19"},
    {G::Titre, "TVA DEDUCTIBLE", nullptr, nullptr},
    {G::Calculee, "Case 20 Déductions sur factures", nullptr, "CASE_20"},
    {G::Calculee, "Case 21 Déductions forfaitaires", nullptr, "CASE_21"},
    {G::Total, "Case 22 Total (lignes 20 + 21)", nullptr, "CASE_22"},
    {G::Calculee, "Case 23 TVA déductible sur immobilisations", nullptr, "CASE_23"},
    {G::Saisie, "Case 24 Crédit antérieur non imputé et non remboursé", nullptr, "CASE_24"},
    {G::Saisie, "Case 25 Omissions ou compléments de déduction", nullptr, "CASE_25"},
    {G::Saisie, "Case 25A Pourcentage de déduction", nullptr, "CASE_25A"},
    {G::Saisie, "Case AE Somme à imputer", nullptr, "CASE_AE"},
    {G::Total, "Case 26 TOTAL DE LA TVA DEDUCTIBLE (Ligne 22 à 25 + AE)", nullptr, "CASE_26"},
    {G::Titre, "TVA NETTE", nullptr, nullptr},
    {G::Calculee, "Case 28 TVA due (ligne 19 - 26)", nullptr, "CASE_28"},
    {G::Calculee, "Case 29 TVA crédit (ligne 26 - 19)", nullptr, "CASE_29"},
    {G::Saisie, "Acompte 1 - Montant effectivement payé", nullptr, "CASE_AC1_A"},
    {G::Saisie, "Acompte 1 - Montant restant à payer", nullptr, "CASE_AC1_B"},
    {G::Saisie, "Acompte 2 - Montant effectivement payé", nullptr, "CASE_AC2_A"},
    {G::Saisie, "Acompte 2 - Montant restant à payer", nullptr, "CASE_AC2_B"},
    {G::Calculee, "Case 30 - Acomptes payés et / ou restant dus (Total acompte 1 + Total acompte 2)", nullptr, "CASE_30"},
    {G::Total, "Case 33 - SOLDE À PAYER si ligne 28 - (lignes 29 + 30) = 0 ou", nullptr, "CASE_33"},
    {G::Total, "Case 34 EXCÉDENT DE VERSEMENT : si ligne 30 - ligne 28 = 0", nullptr, "CASE_34"},
    {G::Total, "Case 35 SOLDE EXCÉDENTAIRE : (lignes 29 + 34) ou (lignes 29 + 30)", nullptr, "CASE_35"},
    {G::Titre, "DECOMPTE DES TAXES ET ASSIMILEES", nullptr, nullptr},
};

QString Nom(const char* Champ)
{
    // Null becomes an empty string, so that users of the lines test isEmpty and never handle a
    // null pointer.
    return Champ ? QString::fromLatin1(Champ) : QString();
}

std::vector<TLigneRapportCA12> Decrire()
{
    std::vector<TLigneRapportCA12> lignes;
    // The last member, the first column's title, stays empty for these lines, so they never change
    // the column titles by themselves.
    for (const TDescription& d : Description)
        lignes.push_back({d.Genre, QString::fromUtf8(d.Libelle), Nom(d.Base), Nom(d.Taxe), {}});
    for (const TAutreTaxeCA12& t : AutresTaxesCA12()) {
        // An entry without Rubrique adds no heading and so continues under the previous one.
        if (!t.Rubrique.isEmpty())
            lignes.push_back({G::Titre, t.Rubrique, {}, {}, {}});
        const QString champ = QStringLiteral("CASE_") + t.Code;
        // A tax has a base amount exactly when it names a title for the first column.
        const bool base = !t.Colonne.isEmpty();
        // The suffix T marks the tax only where a base takes the plain name. For a code "X1" with
        // a column title, the base is CASE_X1 and the tax CASE_X1T; without one, the base is empty
        // and the tax is CASE_X1.
        lignes.push_back({G::AutreTaxe, t.Libelle, base ? champ : QString(), base ? champ + QLatin1Char('T') : champ, t.Colonne});
    }
    return lignes;
}

QStringList Champs()
{
    // Names come out line by line, base before tax, and nothing removes duplicates, so a name
    // already carried by a line must not be added again below.
    QStringList champs;
    for (const TLigneRapportCA12& ligne : LignesRapportCA12())
        for (const QString& champ : {ligne.Base, ligne.Taxe})
            if (!champ.isEmpty())
                champs << champ;
    // The "Case 8B" line carries no field, so the loop above cannot find CASE_8B and CASE_8BT, and
    // they are added by hand.
    champs << QStringLiteral("CASE_8B") << QStringLiteral("CASE_8BT") << QStringLiteral("CASE_27") << QStringLiteral("CASE_81")
           << QStringLiteral("CASE_81T");
    // These are bare codes that still need the prefix: "49" gives CASE_49.
    for (const char* code : {"49", "50", "51", "52", "54", "55", "56", "57"})
        champs << QStringLiteral("CASE_") + QString::fromLatin1(code);
    // These are complete field names and take no prefix.
    for (const char* code : {"DM_A", "DM_B", "DM_C", "DM_D", "DM_E"})
        champs << QString::fromLatin1(code);
    return champs;
}

} // namespace

const std::vector<TLigneRapportCA12>& LignesRapportCA12()
{
    // Built at the first call rather than at program start, so the list of other taxes is not read
    // during static initialisation. The vector lives until the program ends, so callers may keep
    // the reference.
    static const std::vector<TLigneRapportCA12> lignes = Decrire();
    return lignes;
}

const QStringList& ChampsRapportCA12()
{
    // Champs calls LignesRapportCA12 while this static is being initialised. That works because
    // the lines have their own static; calling back into this function from there would not.
    static const QStringList champs = Champs();
    return champs;
}
