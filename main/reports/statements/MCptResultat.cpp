/*
 * Sorts the accounts of classes 6 and 7 into the rubrics of the profit and loss and derives
 * subtotals, totals and result from them. Colonne does the arithmetic for one period: it asks the
 * engine for the amount of each rubric and adds it to the charges or the products. Calculer runs
 * it on both periods after LireSoldes and writes the values to the print row. ResultatSoldes and
 * CalculResultatPeriode reuse Colonne without a module, so a result asked for elsewhere agrees
 * with the one printed for the same sums.
 */
#include "MCptResultat.h"

#include "UPaiCom1.h"

#include <QHash>

namespace {

// Charges count debit minus credit, so a credit on 6097 lowers the purchases of A1: 1000 on 607
// with 50 credited on 6097 gives 950.
TRubriqueCptResultat Charge(const char* Code, std::initializer_list<const char*> Prefixes, const char* Libelle, const char* Label)
{
    return {{QString::fromLatin1(Code), {Part(Prefixes, DebitCredit)}}, Libelle, Label, true};
}

TRubriqueCptResultat Produit(const char* Code, std::initializer_list<const char*> Prefixes, const char* Libelle, const char* Label)
{
    return {{QString::fromLatin1(Code), {Part(Prefixes, CreditDebit)}}, Libelle, Label, false};
}

// Serves ranges of four-digit prefixes too long to list. The part keeps the default Sens of its
// type, where Charge and Produit pass one. Both ends are included, so A9 stops at 6814 and A10
// starts at 6815 without overlap.
TRubriqueCptResultat Dotations(const char* Code, int Premier, int Dernier, const char* Libelle, const char* Label)
{
    TPartRubrique p;
    p.Prefixes = Intervalle(Premier, Dernier);
    return {{QString::fromLatin1(Code), {p}}, Libelle, Label, true};
}

// 690 has no rubric of its own: it joins the income tax, so that no charge is left out.
const std::vector<TRubriqueCptResultat> Rubriques = {
    Charge("A1", {"607", "608", "6097"}, "Achats de marchandises", "LblA1N"),
    Charge("A2", {"6037", "6038", "6039"}, "Variation de stocks (marchandises)", "LblA2N"),
    Charge("A3", {"600", "601", "602", "6090", "6091", "6092"}, "Achat d'approvionnement", "LblA3N"),
    Charge("A4", {"6030", "6031", "6032", "6033", "6034", "6035", "6036"}, "Variation de stocks (approvisionnements)", "LblA4N"),
    Charge("A5", {"604", "605", "606", "6093", "6094", "6095", "6096", "6098", "6099", "61", "62"}, "Autres charges externes", "LblA5N"),
    Charge("A6", {"63"}, "Impôts, taxes et versements assimilés", "LblA6N"),
    Charge("A7", {"640", "641", "642", "643", "644", "648", "649"}, "Rémunérations du personnel", "LblA7N"),
    Charge("A8", {"645", "646", "647"}, "Charges sociales", "LblA8N"),
    Dotations("A9", 6800, 6814, "Dotations aux amortissements", "LblA9N"),
    Dotations("A10", 6815, 6859, "Dotations aux provisions", "LblA10N"),
    Charge("A11", {"65"}, "Autres charges", "LblA11N"),
    Charge("A12", {"66", "686"}, "Charges financières", "LblA12N"),
    Charge("A13", {"67", "687", "688", "689", "691"}, "CHARGES EXCEPTIONNELLES (II)", "LblChrgExceptN"),
    Charge("A14", {"690", "692", "693", "694", "695", "696", "697", "698", "699"}, "IMPÔTS SUR LES BENEFICES (III)", "LblImpBenefN"),
    Produit("P1", {"707", "7097"}, "Ventes de marchandises", "LblP1N"),
    Produit("P2", {"700", "701", "702", "703", "704", "705", "706", "708", "7090", "7091", "7092", "7093", "7094", "7095", "7096", "7098", "7099"},
        "Production vendue (biens et services)", "LblP2N"),
    Produit("P3", {"71"}, "Production stockée", "LblP3N"),
    Produit("P4", {"72"}, "Production immobilisée", "LblP4N"),
    Produit("P5", {"74"}, "Subvention d'exploitation", "LblP5N"),
    Produit("P6", {"73", "75", "780", "781", "782", "783", "784", "785", "790", "791", "792", "793", "794", "795"}, "Autres produits", "LblP6N"),
    Produit("P7", {"76", "786", "796"}, "Produits financiers", "LblP7N"),
    Produit("P13", {"77", "787", "788", "789", "797", "798", "799"}, "PRODUITS EXCEPTIONNELS (II)", "LblChrgExceptPN"),
};

// Kept out of Rubriques, and so out of the engine's list, because it covers the same accounts a
// second time. It is only handed out by RubriqueResultat.
const TRubrique Resultat = {QStringLiteral("RESULTAT"), {Part({"7", "6"}, CreditDebit)}};

const TMoteurRubriques& MoteurCptResultat()
{
    // The engine refers to rubrics inside Rubriques, which is const and so does not reallocate.
    // The table must be initialized before the first call: do not call this from the initializer
    // of a global in another source file.
    static const TMoteurRubriques moteur = [] {
        std::vector<const TRubrique*> toutes;
        for (const TRubriqueCptResultat& r : Rubriques)
            toutes.push_back(&r.Rubrique);
        return TMoteurRubriques(toutes, false);
    }();
    return moteur;
}

// The rubrics, the totals and the result of one column.
struct TColonneCptResultat {
    QHash<QString, double> Rubriques;
    double Charges1 = 0, Charges = 0, Produits1 = 0, Produits = 0, Resultat = 0;
};

TColonneCptResultat Colonne(const TMoteurRubriques& Moteur, const TSoldesPeriode& Soldes)
{
    TColonneCptResultat c;
    for (const TRubriqueCptResultat& r : Rubriques) {
        const double montant = Moteur.Montant(r.Rubrique, Soldes);
        c.Rubriques.insert(r.Rubrique.Code, montant);
        // These three rubrics are left out of the first subtotals. With 600 on A1, 50 on A13, 100
        // on A14 and 1000 on P1, Charges1 is 600, Charges is 750, and Produits1 and Produits are
        // both 1000.
        const bool exceptionnel
            = r.Rubrique.Code == QLatin1String("A13") || r.Rubrique.Code == QLatin1String("A14") || r.Rubrique.Code == QLatin1String("P13");
        (r.Charge ? c.Charges : c.Produits) += montant;
        if (!exceptionnel)
            (r.Charge ? c.Charges1 : c.Produits1) += montant;
    }
    // Rounded again because a sum of amounts in cents can carry a small binary remainder.
    c.Resultat = arrondi(c.Produits - c.Charges, 2);
    return c;
}

} // namespace

std::span<const TRubriqueCptResultat> RubriquesCptResultat()
{
    return Rubriques;
}

const TRubrique& RubriqueResultat()
{
    return Resultat;
}

TMdCptResultat::TMdCptResultat(QObject* owner)
    : TMdEtatAnnuel(QStringLiteral("MdCptResultat"), QStringLiteral("PER_TVA_CPTR"), MoteurCptResultat(), owner)
{
    QStringList champs;
    // The names must stay those that Calculer builds from code and suffix, such as A1N, A1N1 or
    // TOTAL_GEN_PN.
    for (const char* suffixe : {"N", "N1"}) {
        for (int i = 1; i <= 14; ++i)
            champs << QStringLiteral("A%1%2").arg(i).arg(QLatin1String(suffixe));
        for (const char* total : {"TOTAL_CHRG_", "TOTAL2_CHRG_", "TOTAL_GEN_", "BENEF_PERTE_"})
            champs << QLatin1String(total) + QLatin1String(suffixe);
    }
    for (const char* suffixe : {"N", "N1"}) {
        for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P13"})
            champs << QLatin1String(p) + QLatin1String(suffixe);
        for (const char* total : {"TOTAL_PROD_", "TOTAL2_PROD_"})
            champs << QLatin1String(total) + QLatin1String(suffixe);
        champs << QStringLiteral("TOTAL_GEN_P") + QLatin1String(suffixe);
    }
    DeclarerEdition(champs);
    MdCptResultat = this;
}

TMdCptResultat::~TMdCptResultat()
{
    if (MdCptResultat == this)
        MdCptResultat = nullptr;
}

void TMdCptResultat::Calculer(const QDate& Debut, const QDate& Fin)
{
    LireSoldes(Debut, Fin);
    for (const bool n1 : {false, true}) {
        const QString suffixe = n1 ? QStringLiteral("N1") : QStringLiteral("N");
        const TColonneCptResultat c = Colonne(Moteur, SoldesColonne(n1));
        for (auto it = c.Rubriques.begin(); it != c.Rubriques.end(); ++it)
            Ecrire(it.key() + suffixe, it.value());
        Ecrire(QStringLiteral("TOTAL_CHRG_") + suffixe, c.Charges1);
        Ecrire(QStringLiteral("TOTAL2_CHRG_") + suffixe, c.Charges);
        Ecrire(QStringLiteral("BENEF_PERTE_") + suffixe, c.Resultat);
        // Adding the result to the charges makes the two sides meet: charges of 750 and a profit
        // of 250 give the 1000 of the products, and charges of 1200 with a loss of 200 also give
        // 1000.
        Ecrire(QStringLiteral("TOTAL_GEN_") + suffixe, arrondi(c.Charges + c.Resultat, 2));
        Ecrire(QStringLiteral("TOTAL_PROD_") + suffixe, c.Produits1);
        Ecrire(QStringLiteral("TOTAL2_PROD_") + suffixe, c.Produits);
        Ecrire(QStringLiteral("TOTAL_GEN_P") + suffixe, arrondi(c.Produits, 2));
    }
    CdsEdition.Post();
}

double ResultatSoldes(bool AvecCharges, const TSoldesPeriode& Soldes)
{
    const TColonneCptResultat c = Colonne(MoteurCptResultat(), Soldes);
    return AvecCharges ? c.Resultat : arrondi(c.Produits, 2);
}

double CalculResultatPeriode(bool AvecCharges, const QDate& Debut, const QDate& Fin)
{
    // Runs its own query on each call, so the sums held by an open module are left as they are.
    return ResultatSoldes(AvecCharges, LireSoldesComptes(Debut, Fin));
}
