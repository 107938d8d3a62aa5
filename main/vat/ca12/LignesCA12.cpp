/*
 * Holds the CA12 form as constant tables and turns them into the ordered list of rows that a
 * window lays out. The main boxes come first, then the other taxes, then the recapitulation and
 * the refund request; the order in the tables is the order on the form. Codes become column names
 * on the way, with a second column ending in T where a tax stands beside its base. Both lists are
 * built at their first use and shared by reference afterwards, the list of rows drawing on the
 * list of other taxes. Section titles and the list of calculated fields are kept apart from the
 * rows and answer by section or by column name.
 */
#include "LignesCA12.h"

namespace {

// Plain C strings, so the tables are constant data and nothing is converted before the first call.
// Libelle is the full caption, "Case" and code included, unlike the titles of the other taxes,
// which get that prefix later.
struct TDescription {
    TSectionCA12 Section;
    const char* Code;
    const char* Libelle;
    bool Taxe; // a base with its tax
};

using S = TSectionCA12;

// Rows of one section have to stay together: GrilleCA12 writes the section title each time the
// section changes, so a stray row would repeat it. A code alone does not identify a row, since 4B
// and 4D stand both here and among the other taxes; the section tells them apart.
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

// The other taxes in the form's order: the code, the tax's legal title, the title of the first
// column (none for a tax shown as one amount) and the title of the group it opens.
struct TAutreTaxe {
    const char* Code;
    const char* Titre;
    // Decides the shape of the row as well as its title: with a text the tax has two columns, with
    // null it has one.
    const char* Colonne;
    // Given only on the row that opens a group, which is why it defaults to null and most entries
    // leave it out.
    const char* Rubrique = nullptr;
};
// The grid repeats its column titles when their text changes, so rows sharing this wording follow
// one another under a single heading. After "Nb. Actes" on 44 and "Nb. passagers" on 45, row 46
// brings this one back.
constexpr const char* BaseImposable = "Base impos.";
// A group title belongs to its first row: 76 carries the title under which 77 and 78 stand, and
// 76A and 76B do the same for their groups. If another row is put in front of a group or its first
// row is moved, the title has to move too.
const TAutreTaxe AutresTaxes[] = {
    {"36", "Taxe sur les services de télévision due par les éditeurs", BaseImposable},
    {"37", "Taxe sur les services de télévision due par les distributeurs", nullptr},
    {"39", "Taxe sur les ventes de produits phytopharmaceutiques", BaseImposable},
    {"40", "Taxe sur les exploitants de plates-formes en ligne (3,25 %)", BaseImposable},
    {"41", "Taxe sur les spectacles de variétés", nullptr},
    {"42", "Taxe sur les ventes et locations de vidéogrammes destinés à l'usage privé du public (2 %)", BaseImposable},
    {"43", "Taxe sur les films pornographiques ou d'incitation à la violence (10 %)", BaseImposable},
    {"44", "Taxe forfaitaire sur les actes des huissiers de justice (14,89 € par acte)", "Nb. Actes"},
    {"45", "Taxe sur les passagers maritimes embarqués à destination d'espaces naturels protégés (4,57 € par passager)", "Nb. passagers"},
    {"46", "Taxe sur les ventes de dispositifs médicaux (0,75 %)", BaseImposable},
    {"47", "Taxe sur la publicité diffusée par voie de radiodiffusion sonore et de télévision (1 %)", BaseImposable},
    {"4A", "Redevance sanitaire d'abattage", nullptr},
    {"4B", "Redevance sanitaire de découpage", nullptr},
    {"4C", "Redevance sanitaire pour la certification à l'exportation", nullptr},
    {"4D", "Redevance sanitaire de transformation des produits de la pêche et de l'aquaculture", nullptr},
    {"4E", "Redevance pour l'agrément des établissements du secteur de l'alimentation animale", nullptr},
    {"4F", "Redevance sanitaire de première mise sur le marché des produits de la pêche", nullptr},
    {"4I", "Taxe sur les premières ventes de produits de la mer (0,4 %)", BaseImposable},
    {"4J", "Contribution sur les boissons et préparations liquides pour boissons au taux de 0,6%", BaseImposable},
    {"4K", "Taxe sur les boissons contenant des sucres ajoutés", nullptr},
    {"4L", "Taxe sur les boissons contenant des édulcorants de synthèse", nullptr},
    {"4M", "Taxe sur les contrats d'assurance des véhicules terrestres à moteur (33 %)", BaseImposable},
    {"60A", "Taxe sur la cession de terrains nus devenus constructibles", nullptr},
    {"60B", "Taxe sur la cession à titre onéreux de terrains nus rendus constructibles", nullptr},
    {"61", "Taxe sur les loyers élevés des logements de petite surface", nullptr},
    {"62", "Taxe sur les locaux à usage de bureaux en Île-de-France", nullptr},
    {"63", "Taxe sur les céréales (0.5 € par tonne)", "Nb. Tonnes"},
    {"64", "Redevance pour le contrôle des établissements (125 € par établissement)", "Nb. Etab."},
    {"65", "Taxe sur les éoliennes maritimes", nullptr},
    {"66", "Contribution à l'audiovisuel public", nullptr},
    {"67", "Taxe sur la mise à disposition de vidéos à la demande (11 %)", BaseImposable},
    {"68", "Taxe sur les ventes de vidéos physiques et en ligne (6 %)", BaseImposable},
    {"69", "Taxe sur les jeux en ligne (0,5 %)", BaseImposable},
    {"70", "Taxe sur les paris hippiques en ligne (0,5 %)", BaseImposable},
    {"71", "Prélèvement sur les paris hippiques au profit de l'État (5,3 %)", BaseImposable},
    {"72", "Prélèvement sur les paris hippiques au profit des organismes de sécurité sociale (1,8 %)", BaseImposable},
    {"73", "Taxe sur les jeux de cercle en ligne (12 %)", BaseImposable},
    {"74", "Taxe sur les nuitées (taxe de séjour additionnelle)", nullptr},
    {"75", "Autres taxes", nullptr},
    {"76", "Prélèvement au profit de l'État (5,7 %)", BaseImposable, "Prélèvements sur les paris sportifs (jusqu'au 31/12/2019)"},
    {"77", "Prélèvement au profit de l'Agence nationale du sport (1,8 %)", BaseImposable},
    {"78", "Prélèvement au profit des organismes de sécurité sociale (1,8 %)", BaseImposable},
    {"76A", "Prélèvement au profit de l'État (33,7 %)", BaseImposable, "Prélèvements sur les paris sportifs en ligne (à compter du 01/01/2020)"},
    {"77A", "Prélèvement au profit de l'Agence nationale du sport (10,6 %)", BaseImposable},
    {"78A", "Prélèvement au profit des organismes de sécurité sociale (10,6 %)", BaseImposable},
    {"76B", "Prélèvement au profit de l'État (27,9 %)", BaseImposable,
        "Prélèvements sur les paris sportifs commercialisés en réseau physique de distribution (à compter du 01/01/2020)"},
    {"77B", "Prélèvement au profit de l'Agence nationale du sport (6,6 %)", BaseImposable},
    {"78B", "Prélèvement au profit des organismes de sécurité sociale (6,6 %)", BaseImposable},
    {"79", "Prélèvement sur les jeux de cercle en ligne (1,8 %)", BaseImposable},
    {"80", "Prélèvement sur les jeux de loterie (0,2 %)", BaseImposable},
    {"82", "Taxe sur les services numériques (5,6 %)", BaseImposable},
};

// Turns a null text into an empty string, so the rest of the code tests isEmpty() and never meets
// a null pointer. The text is read as UTF-8 because the titles hold accents and the euro sign.
QString Texte(const char* Valeur)
{
    return Valeur ? QString::fromUtf8(Valeur) : QString();
}

std::vector<TAutreTaxeCA12> DecrireAutresTaxes()
{
    std::vector<TAutreTaxeCA12> taxes;
    for (const TAutreTaxe& t : AutresTaxes) {
        const QString code = QString::fromLatin1(t.Code);
        // The caption is put together here: code 41 gives "Case 41 Taxe sur les spectacles de
        // variétés". The code is also kept bare, since Decrire needs it to form the column names.
        taxes.push_back({code, QStringLiteral("Case ") + code + QLatin1Char(' ') + Texte(t.Titre), Texte(t.Colonne), Texte(t.Rubrique)});
    }
    return taxes;
}

// Kept apart from the first table because the other taxes come between the two on the form. The
// DM_ codes are already full column names, which Colonne relies on.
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

// Codes beginning with DM_ pass through unchanged and the rest get the prefix: DM_A stays DM_A, 16
// becomes CASE_16 and AC1_A becomes CASE_AC1_A. Both tables and the other taxes go through here,
// so the names match those listed in CaseCalculee.
QString Colonne(const QString& Code)
{
    return Code.startsWith(QStringLiteral("DM_")) ? Code : QStringLiteral("CASE_") + Code;
}

// Box 5A, marked as taxed, gives CASE_5A then CASE_5AT; box 16 gives CASE_16 alone. The base must
// stay first, because the grid places fields by their position and heads the first column "Base
// HT".
TLigneCA12 Ligne(const TDescription& D)
{
    const QString code = QString::fromLatin1(D.Code);
    QStringList champs{Colonne(code)};
    if (D.Taxe)
        champs << Colonne(code + QStringLiteral("T"));
    // The last two members, the column title and the group title, stay empty: only the other taxes
    // fill them.
    return {D.Section, code, QString::fromUtf8(D.Libelle), champs, {}, {}};
}

// Joins the three sources in the order of the form. It runs while the list in LignesCA12 is being
// initialised, so nothing called from here may call LignesCA12 again.
std::vector<TLigneCA12> Decrire()
{
    std::vector<TLigneCA12> lignes;
    for (const TDescription& d : Description)
        lignes.push_back(Ligne(d));
    for (const TAutreTaxeCA12& taxe : AutresTaxesCA12()) {
        QStringList champs{Colonne(taxe.Code)};
        // Tax 44 has a column title and gives CASE_44, the number of acts, then CASE_44T, the tax.
        // Tax 37 has none and gives CASE_37 only, which then holds the tax itself although its
        // name has no T.
        if (!taxe.Colonne.isEmpty())
            champs << Colonne(taxe.Code + QStringLiteral("T"));
        lignes.push_back({S::Assimilees, taxe.Code, taxe.Libelle, champs, taxe.Colonne, taxe.Rubrique});
    }
    for (const TDescription& d : Fin)
        lignes.push_back(Ligne(d));
    return lignes;
}

} // namespace

// Lives outside the unnamed namespace since other files may use it, and Decrire reaches it through
// its declaration in the header. The list is converted once, and references to its entries stay
// valid.
const std::vector<TAutreTaxeCA12>& AutresTaxesCA12()
{
    static const std::vector<TAutreTaxeCA12> taxes = DecrireAutresTaxes();
    return taxes;
}

// The first call pays for building the rows; later ones return the same list, so callers can keep
// references to a row without copying it.
const std::vector<TLigneCA12>& LignesCA12()
{
    static const std::vector<TLigneCA12> lignes = Decrire();
    return lignes;
}

// An empty title means that no heading is written, which is the case of the first section. The
// switch has no default, so compilers can warn when a new section is left out; the last return
// covers a value outside the enumeration.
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

// Takes a full column name, not a code: "CASE_16" answers true, "16" false, as does any name not
// in the list. The list is written by hand and is not derived from the tables, so a box that
// becomes calculated has to be added here as well. DM_D, the refund requested, is absent while the
// other four DM_ fields are present; CASE_51 and CASE_52 are absent too.
bool CaseCalculee(const QString& Champ)
{
    static const QStringList calculees{QStringLiteral("CASE_16"), QStringLiteral("CASE_19"), QStringLiteral("CASE_22"), QStringLiteral("CASE_26"),
        QStringLiteral("CASE_28"), QStringLiteral("CASE_29"), QStringLiteral("CASE_30"), QStringLiteral("CASE_33"), QStringLiteral("CASE_34"),
        QStringLiteral("CASE_35"), QStringLiteral("CASE_49"), QStringLiteral("CASE_50"), QStringLiteral("CASE_54"), QStringLiteral("CASE_55"),
        QStringLiteral("CASE_56"), QStringLiteral("CASE_57"), QStringLiteral("DM_A"), QStringLiteral("DM_B"), QStringLiteral("DM_C"),
        QStringLiteral("DM_E")};
    return calculees.contains(Champ);
}
