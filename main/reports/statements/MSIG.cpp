/*
 * Computes the cascade of intermediate balances: lines read from accounts, and lines that add or
 * subtract earlier lines. The table Lignes holds both kinds in display order, told apart by
 * whether Termes is empty, and the engine receives only the first kind. ValeursSIG walks the table
 * once for a period; Calculer does so for both periods, then writes the two values, their
 * difference and the change in percent for each line before posting the row.
 */
#include "MSIG.h"

#include "UPaiCom1.h"

namespace {

// The empty Termes at the end marks the line as read from accounts; ValeursSIG and MoteurSIG both
// test it.
TLigneSIG Base(int Numero, const char* Libelle, const char* Imprime, std::vector<TPartRubrique> Parties, TArrondi Arrondi = TArrondi::Final)
{
    return {Numero, Libelle, Imprime, {QStringLiteral("LIG%1").arg(Numero), std::move(Parties), Arrondi}, {}};
}

// The rubric stays empty, as a total has no accounts of its own. Each term is a line number,
// negative when that line is subtracted.
TLigneSIG Total(int Numero, const char* Libelle, std::vector<int> Termes)
{
    return {Numero, Libelle, Libelle, {}, std::move(Termes)};
}

const int D = DebitCredit, C = CreditDebit;

TPartRubrique Prefixes(std::vector<QString> Liste, int Sens)
{
    TPartRubrique p;
    p.Prefixes = std::move(Liste);
    p.Sens = Sens;
    return p;
}

// Each account of classes 6 and 7 on one line: every 709 but 7097 on line 4, 600 on line 8, the
// 780-785 and 790-795 reversals and transfers on lines 14 and 16, the 680-685 allowances on line
// 17, and 690 with 692-699 on line 29, as the profit and loss takes them.
const std::vector<TLigneSIG> Lignes = [] {
    std::vector<QString> ventes;
    for (const char* p :
        {"700", "701", "702", "703", "704", "705", "706", "708", "7090", "7091", "7092", "7093", "7094", "7095", "7096", "7098", "7099"})
        ventes.push_back(QString::fromLatin1(p));
    std::vector<QString> impots = Intervalle(692, 699);
    impots.insert(impots.begin(), QStringLiteral("690"));
    std::vector<TLigneSIG> l = {
        Base(1, "Ventes de marchandises (1)", "Ventes de marchandises (1)", {Part({"707", "7097"}, C)}),
        Base(2, "Coût d'achat des marchandises vendues (2)", "Coût d'achat des marchandises vendues (2)", {Part({"607", "6087", "6037", "6097"}, D)}),
        Total(3, "Marge commerciale (3)", {1, -2}),
        Base(4, "Production vendue (4)", "Production vendue (4)", {Prefixes(ventes, C)}),
        Base(5, "Production stockée (5)", "Production stockée (5)", {Part({"71"}, C)}),
        Base(6, "Production immobilisée (6)", "Production immobilisée (6)", {Part({"72", "73"}, C)}),
        Total(7, "Production de l'exercice (7)", {4, 5, 6}),
        Base(8, "Consommation de l'exercice (8)", "Consommation de l'exercice (8)",
            {Part({"600", "601", "602", "603", "604", "605", "606", "608", "609", "61", "62"}, D), Part({"6037", "6097", "6087"}, C)}),
        Total(9, "Valeur ajoutée - VA (9)", {3, 7, -8}),
        Base(10, "Subvention d'exploitation (10)", "Subvention d'exploitation (10)", {Part({"74"}, C)}),
        Base(11, "Impôts, taxes & versements assimilés (11)", "Impôts, taxes & versements assimilés (11)", {Part({"63"}, D)}),
        Base(12, "Charges de personnel (12)", "Charges de personnel (12)", {Part({"64"}, D)}),
        Total(13, "Excédent brut d'exploitation - EBE (13)", {9, 10, -11, -12}),
        Base(14, "Repirse sur charges d'exploitation (14)", "Repirse sur charges d'exploitation (14)", {Prefixes(Intervalle(780, 785), C)}),
        Base(15, "Autres produits de gestion  courante (15)", "Autres produits de gestion  courante (15)", {Part({"75"}, C), Part({"755"}, D)},
            TArrondi::Cumul),
        Base(16, "Transfert de charges d'exploitation (16)", "Transfert de charges d'exploitation (16)", {Prefixes(Intervalle(790, 795), C)}),
        Base(17, "Dotations aux amortissements et provisions d'exploitation (17)", "Dot. aux amortissements et prov. d'expl. (17)",
            {Prefixes(Intervalle(680, 685), D)}),
        Base(18, "Autres charges de gestion courante (18)", "Autres charges de gestion courante (18)", {Part({"65"}, D), Part({"655"}, C)},
            TArrondi::Cumul),
        Total(19, "Résultat d'exploitation (19)", {13, 14, 15, 16, -17, -18}),
        Base(20, "Quote-parts de résultats sur opérations (produits) (20)", "Quote-parts de résultats sur opérations (20)", {Part({"755"}, C)}),
        Base(21, "Produits financiers (21)", "Produits financiers (21)", {Part({"76", "786", "796"}, C)}),
        Base(22, "Quote-parts de résultats sur opérations (charges) (22)", "Quote-parts de résultats sur opérations (22)", {Part({"655"}, D)}),
        Base(23, "Charges financières (23)", "Charges financières (23)", {Part({"66", "686"}, D)}),
        Total(24, "Résultat courant avant impôts (24)", {19, 20, 21, -22, -23}),
        Base(25, "Produits exceptionnels (25)", "Produits exceptionnels (25)", {Part({"77", "787", "788", "789", "797", "798", "799"}, C)}),
        Base(26, "Charges exceptionnelles (26)", "Charges exceptionnelles (26)", {Part({"67", "687", "688", "689"}, D)}),
        Total(27, "Résultat exceptionnel (27)", {25, -26}),
        Base(28, "Participation des salariés (28)", "Participation des salariés (28)", {Part({"691"}, D)}),
        Base(29, "Impôts sur les bénéfices (29)", "Impôts sur les bénéfices (29)", {Prefixes(impots, D)}),
        Total(30, "Résultat net comptable (30)", {24, 27, -28, -29}),
        Base(31, "Produits des cessions d'éléments d'actifs (31)", "Produits des cessions d'éléments d'actifs (31)", {Part({"775"}, C)}),
        Base(32, "Valeurs comptables des éléments d'actifs (32)", "Valeurs comptables des éléments d'actifs (32)", {Part({"675"}, D)}),
        Total(33, "Résultat sur cession d'éléments d'actifs (33)", {31, -32}),
    };
    l[30].ClicN1 = l[31].ClicN1 = false;
    return l;
}();

const TMoteurRubriques& MoteurSIG()
{
    // Totals are skipped, having no accounts to look up. The addresses point into Lignes, which is
    // const and so keeps its elements in place.
    static const TMoteurRubriques moteur = [] {
        std::vector<const TRubrique*> toutes;
        for (const TLigneSIG& l : Lignes)
            if (l.Termes.empty())
                toutes.push_back(&l.Rubrique);
        return TMoteurRubriques(toutes, false);
    }();
    return moteur;
}

} // namespace

std::span<const TLigneSIG> LignesSIG()
{
    return Lignes;
}

QHash<int, double> ValeursSIG(const TSoldesPeriode& Soldes)
{
    QHash<int, double> v;
    // One pass in table order is enough because the terms of a total stand above it. A term not
    // yet computed would read as 0 without any error.
    for (const TLigneSIG& l : Lignes) {
        double valeur = 0;
        if (l.Termes.empty())
            valeur = MoteurSIG().Montant(l.Rubrique, Soldes);
        else
            for (int terme : l.Termes)
                valeur += terme > 0 ? v.value(terme) : -v.value(-terme);
        v[l.Numero] = valeur;
    }
    return v;
}

QString TMdSIG::ChampN(int Ligne)
{
    // The fields of lines 5 to 7 kept the case they were first given.
    return (Ligne >= 5 && Ligne <= 7 ? QStringLiteral("Lig") : QStringLiteral("LIG")) + QString::number(Ligne);
}

// The final N marks the earlier year here: LIG12 holds year N and LIG12N holds N-1.
QString TMdSIG::ChampN1(int Ligne)
{
    return QStringLiteral("LIG%1N").arg(Ligne);
}

QString TMdSIG::ChampTot(int Ligne)
{
    return QStringLiteral("LIG%1TOT").arg(Ligne);
}

QString TMdSIG::ChampPourc(int Ligne)
{
    return QStringLiteral("LIG%1POURC").arg(Ligne);
}

TMdSIG::TMdSIG(QObject* owner)
    : TMdEtatAnnuel(QStringLiteral("MdSIG"), QStringLiteral("PER_TVA_SIG"), MoteurSIG(), owner)
{
    QStringList champs;
    // Four columns of 33 lines make 132 fields. The bound must follow the last Numero of Lignes,
    // or Calculer would write to a field that was not declared.
    for (const auto& champ : {ChampN, ChampN1, ChampTot, ChampPourc})
        for (int ligne = 1; ligne <= 33; ++ligne)
            champs << champ(ligne);
    DeclarerEdition(champs);
    MdSIG = this;
}

TMdSIG::~TMdSIG()
{
    if (MdSIG == this)
        MdSIG = nullptr;
}

void TMdSIG::Calculer(const QDate& Debut, const QDate& Fin)
{
    LireSoldes(Debut, Fin);
    const QHash<int, double> colonnes[2] = {ValeursSIG(SoldesN), ValeursSIG(SoldesN1)};
    for (const TLigneSIG& l : Lignes) {
        Ecrire(ChampN(l.Numero), colonnes[0].value(l.Numero));
        Ecrire(ChampN1(l.Numero), colonnes[1].value(l.Numero));
    }
    for (const TLigneSIG& l : Lignes) {
        // 120 against 100 gives a difference of 20 and 20 %; -50 against -100 gives 50 and -50 %.
        // When N-1 is 0 the percentage is set to 0, which avoids dividing by zero.
        const double n = colonnes[0].value(l.Numero), n1 = colonnes[1].value(l.Numero);
        Ecrire(ChampTot(l.Numero), arrondi(n - n1, 2));
        // The evolution divides by the signed value of N-1: a loss that shrinks goes down.
        Ecrire(ChampPourc(l.Numero), n1 == 0 ? 0 : arrondi((n - n1) / n1 * 100, 2));
    }
    CdsEdition.Post();
}
