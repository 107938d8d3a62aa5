/*
 * Maps account prefixes to the rows of the balance sheet and turns the account sums of a period
 * into the values of one column. One set of rubrics, built on first use, feeds the engine that the
 * modules share; ValeursBilan asks it for the amount of each rubric, then adds up nets and totals
 * in the order they depend on each other. Calculer has the base class read both periods, runs
 * ValeursBilan on each and writes the results by field name into the open print row, which it
 * posts last. Row numbers are the suffixes of those names, so rubrics, row tables and field list
 * must change together.
 */
#include "MBilan.h"

#include <QHash>

#include <map>
#include <memory>

namespace {

TRubrique Rubrique(const QString& Code, std::vector<TPartRubrique> Parties, TArrondi Arrondi = TArrondi::Final)
{
    return {Code, std::move(Parties), Arrondi};
}

const int RangsActif = 16;
// Rows 9, 15 and 17 are left out because they are totals, summed later from these.
const int RubriquesPassif[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 141, 16};

struct TRubriquesBilan {
    // A map keeps every rubric where it is: the engine holds the addresses of their parts.
    std::map<QString, TRubrique> Rubriques;
    // A pointer because the engine takes its rubrics at construction, and the map is only filled
    // in the constructor's body.
    std::unique_ptr<TMoteurRubriques> Moteur;

    TRubriquesBilan()
    {
        // The key is copied from r.Code before r is moved, as a pair initializes its first member
        // first. A code given twice would be dropped silently: emplace keeps the entry already
        // there.
        const auto ajouter = [this](TRubrique r) { Rubriques.emplace(r.Code, std::move(r)); };
        const int D = DebitCredit, C = CreditDebit;
        using G = TGenrePart;
        ajouter(Rubrique(QStringLiteral("AB1"), {Part({"206", "207"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB2"), {Part({"201", "203", "205", "208", "232", "237"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB3"), {Part({"211", "212", "213", "214", "215", "218", "231", "238"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB4"), {Part({"261", "266", "267", "268", "271", "272", "273", "274", "275", "276", "277"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB6"), {Part({"31", "32", "33", "34", "35"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB7"), {Part({"37"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB8"), {Part({"4091"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB9"), {Part({"411", "413", "416", "417", "418"}, D)}));
        // The eleven prefixes of the Debiteurs part also stand in Crediteurs parts: 451 and 456 in
        // P11, the other nine in P14. An account such as 4456 thus lands on the assets or the
        // liabilities by the side of its balance. A prefix added here needs its counterpart there,
        // or its creditor accounts fall to row 141.
        ajouter(Rubrique(QStringLiteral("AB10"),
            {Part({"4096", "4097", "4098", "425", "441", "462", "465"}, D),
                Part({"428", "438", "443", "444", "445", "448", "451", "456", "467", "468", "478"}, D, G::Debiteurs)},
            TArrondi::Cumul));
        ajouter(Rubrique(QStringLiteral("AB11"), {Part({"501", "502", "503", "504", "505", "506", "507", "508"}, D)}));
        // 512, 514, 517 and 518 are shared with P11 in the same way: an overdrawn account counts
        // there as a debt instead of reducing the cash here.
        ajouter(Rubrique(QStringLiteral("AB12"), {Part({"511", "515", "516", "54"}, D), Part({"52", "512", "514", "517", "518"}, D, G::Debiteurs)},
            TArrondi::Cumul));
        ajouter(Rubrique(QStringLiteral("AB13"), {Part({"53"}, D)}));
        ajouter(Rubrique(QStringLiteral("AB15"), {Part({"486"}, D)}));

        // With 2805 at 300 credit and 2807 at 200, AA1 gives 200 and AA2 gives 500 - 200 = 300, so
        // the two rows add up to the 500 held under 280.
        ajouter(Rubrique(QStringLiteral("AA1"), {Part({"2806", "2807", "2906", "2907"}, C)}));
        // 280 and 290 hold the depreciation of row 1 too, taken back out here.
        ajouter(Rubrique(QStringLiteral("AA2"), {Part({"280", "290", "2932"}, C), Part({"2806", "2807", "2906", "2907"}, D)}));
        ajouter(
            Rubrique(QStringLiteral("AA3"), {Part({"281", "282", "283", "284", "285", "286", "287", "288", "289", "294", "295", "291", "2931"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA4"), {Part({"296", "297", "298", "299"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA6"), {Part({"390", "391", "392", "393", "394", "395", "396"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA7"), {Part({"397", "398", "399"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA9"), {Part({"490", "491", "492", "493", "494"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA10"), {Part({"495", "496", "497", "498", "499"}, C)}));
        ajouter(Rubrique(QStringLiteral("AA11"), {Part({"59"}, C)}));

        ajouter(Rubrique(QStringLiteral("P1"), {Part({"101", "104", "108"}, C)}));
        ajouter(Rubrique(QStringLiteral("P2"), {Part({"105"}, C)}));
        ajouter(Rubrique(QStringLiteral("P3"), {Part({"1061"}, C)}));
        ajouter(Rubrique(QStringLiteral("P4"), {Part({"1064"}, C)}));
        ajouter(Rubrique(QStringLiteral("P5"), {Part({"1063", "1068"}, C)}));
        // The result brought forward by the opening entry stays on 12 until it is allocated: it is
        // carried forward, not the year's result, which its own income and expenses make.
        ajouter(Rubrique(QStringLiteral("P6"), {Part({"11", "12"}, C)}));
        // Credit minus debit over both classes gives income less expenses: 1000 credit on 707 and
        // 600 debit on 607 make 400, and a loss comes out negative.
        ajouter(Rubrique(QStringLiteral("P7"), {Part({"7", "6"}, C)}));
        ajouter(Rubrique(QStringLiteral("P8"), {Part({"131", "138", "14"}, C)}));
        ajouter(Rubrique(QStringLiteral("P10"), {Part({"151", "153", "155", "156", "157", "158"}, C)}));
        ajouter(Rubrique(QStringLiteral("P11"),
            {Part({"161", "163", "164", "166", "1675", "168", "17", "426", "519"}, C), Part({"451", "455", "456"}, C, G::Crediteurs),
                Part({"512", "514", "517", "518"}, C, G::Crediteurs)},
            TArrondi::Parties));
        ajouter(Rubrique(QStringLiteral("P12"), {Part({"4191", "4192"}, C)}));
        ajouter(Rubrique(QStringLiteral("P13"), {Part({"401", "403", "408"}, C)}));
        ajouter(Rubrique(QStringLiteral("P14"),
            {Part(
                 {"269", "279", "404", "405", "4196", "4198", "421", "422", "424", "427", "431", "437", "442", "446", "447", "457", "464", "509"}, C),
                Part({"428", "438", "443", "444", "445", "448", "467", "468", "478"}, C, G::Crediteurs)},
            TArrondi::Parties));
        ajouter(Rubrique(QStringLiteral("P16"), {Part({"487", "477"}, C)}));
        // It has no prefixes, since it takes what the other rubrics leave. The sign is that of the
        // liabilities, so a leftover debit balance shows as a negative amount on this side.
        ajouter(Rubrique(QStringLiteral("P141"), {Part({}, C, G::Restants)}));

        std::vector<const TRubrique*> toutes;
        for (const auto& [code, r] : Rubriques)
            toutes.push_back(&r);
        // Built before the nets are added, so the engine's list holds the gross and depreciation
        // rubrics but no net that repeats their accounts.
        Moteur = std::make_unique<TMoteurRubriques>(toutes, true);

        // The nets list the gross accounts and the depreciation ones with the opposite sign.
        for (int ligne = 1; ligne <= RangsActif; ++ligne) {
            const auto brut = Rubriques.find(QStringLiteral("AB%1").arg(ligne));
            if (brut == Rubriques.end())
                continue;
            TRubrique net = Rubrique(QStringLiteral("ANE%1").arg(ligne), brut->second.Parties);
            const auto amort = Rubriques.find(QStringLiteral("AA%1").arg(ligne));
            if (amort != Rubriques.end())
                for (TPartRubrique p : amort->second.Parties) {
                    // p is a copy, so flipping it leaves the AA rubric as it was. With 205 at 1000
                    // debit and 2805 at 300 credit, ANE2 counts 1000 - 300 = 700.
                    p.Sens = -p.Sens;
                    net.Parties.push_back(std::move(p));
                }
            Rubriques.emplace(net.Code, std::move(net));
        }
    }
};

const TLigneBilan Actif[] = {
    {0, "ACTIFS IMMOBILISES", "ACTIFS IMMOBILISES", true, true},
    {0, "Immobilisations incorporelles", "Immobilisations incorporelles", false, true},
    {1, "- Fonds commercial", "Fonds commercial"},
    {2, "- Autres", "Autres"},
    {3, "Immobilisations corporelles", "Immobilisations corporelles"},
    {4, "Immobilisations financières", "Immobilisations financières"},
    {5, "TOTAL (I)", "TOTAL (I)", true, true},
    {0, "ACTIFS CIRCULANT", "ACTIFS CIRCULANTS", true, true},
    {6, "Stocks et en-cours (autres que marchandises)", "Stock & en-cours autres que marchandises"},
    {7, "Marchandises", "Marchandises"},
    {8, "Avances et acomptes versés sur commande", "Avances et acomptes versés sur commande"},
    {0, "CREANCES", "CREANCES", true, true},
    {9, "Clients et comptes rattachés", "Clients & comptes rattachés"},
    {10, "Autres", "Autres"},
    {11, "Valeurs mobilières de placement", "Valeurs mobilières de placement"},
    {12, "Disponibilités autres que caisse", "Disponibilités autres que caisse"},
    {13, "Caisse", "Caisse"},
    {14, "TOTAL (II)", "TOTAL (II)", true, true},
    {15, "Charges constatées d'avance (III)", "Charges constatées d'avance (3)", true, false},
    {16, "TOTAL GENERAL (I + II + III)", "TOTAL GENERAL (I+II+III)", true, true},
};

// Rows follow the order of the statement, not of their numbers: 141 stands between 14 and 15 and
// is part of total 15.
const TLigneBilan Passif[] = {
    {0, "CAPITAUX PROPRES", "CAPITAUX PROPRES", true, true},
    {1, "Capital (dont versé)", "Capital"},
    {2, "Ecarts de réévaluation", "Ecarts de réévaluation"},
    {0, "Réserves ", "Réserves", false, true},
    {3, "- Réserve légale", "Réserve légale"},
    {4, "- Réserves réglementées", "Réserves réglementées"},
    {5, "- Autres", "Autres"},
    {6, "Report à nouveau", "Report à nouveau"},
    {7, "Résultat de l'exercice (bénéfice ou perte)", "Résultat de l'exercice (bénéfices ou pertes)"},
    {8, "Subv. invest. & Provisions réglementées", "Provisions réglementées"},
    {9, "TOTAL (I)", "TOTAL (I)", true, true},
    {10, "Provisions pour risques et charges (II)", "Provisions pour risques & charges (II)", true, false},
    {0, "Dettes", "Dettes", true, true},
    {11, "Emprunt et dettes assimilées", "Emprunts et dettes assimilées"},
    {12, "Avances et acomptes reçus sur commande", "Avances et acomptes reçus sur commande"},
    {13, "Fournisseurs et comptes rattachés", "Fournisseurs et comptes rattachés"},
    {14, "Autres dettes", "Autres dettes"},
    {141, "Autres comptes non catégorisés", "Autres comptes non rattachés"},
    {15, "TOTAL (III)", "TOTAL (III)", true, true},
    {16, "Produits constatés d'avance (IV)", "Produits constatées d'avance (4)", true, false},
    {17, "TOTAL GENERAL (I + II + III + IV)", "TOTAL GENERAL (I+II+III+IV)", true, true},
};

// Built once: the engine keeps the addresses of the rubrics' parts.
const TRubriquesBilan& Bilan()
{
    // A local static is built at the first call, whatever the order in which source files
    // initialize their globals, and lasts until the program exits, so the engine reference a
    // module keeps stays valid.
    static const TRubriquesBilan bilan;
    return bilan;
}

QStringList ChampsBilan()
{
    QStringList champs;
    for (int ligne = 1; ligne <= RangsActif; ++ligne)
        champs << QStringLiteral("AB%1").arg(ligne);
    // These are the rows from 1 to 16 for which AvecAmortissement is true; a change to one list
    // needs the same change in the other.
    for (int ligne : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 16})
        champs << QStringLiteral("AA%1").arg(ligne);
    for (const char* code : {"AN", "ANE"})
        for (int ligne = 1; ligne <= RangsActif; ++ligne)
            champs << QLatin1String(code) + QString::number(ligne);
    for (const char* code : {"P", "PE"}) {
        for (int ligne = 1; ligne <= 17; ++ligne)
            champs << QLatin1String(code) + QString::number(ligne);
        champs << QLatin1String(code) + QStringLiteral("141");
    }
    return champs;
}

} // namespace

std::span<const TLigneBilan> LignesActif()
{
    return Actif;
}

std::span<const TLigneBilan> LignesPassif()
{
    return Passif;
}

bool AvecAmortissement(int Ligne)
{
    return Ligne != 8 && Ligne != 12 && Ligne != 13 && Ligne != 15;
}

const TRubrique* RubriqueBilan(const QString& Code)
{
    // The address returned stays valid, since the map is not changed once built. The ANE codes are
    // found here too, though the engine was not given them.
    const auto it = Bilan().Rubriques.find(Code);
    return it == Bilan().Rubriques.end() ? nullptr : &it->second;
}

TMdBilan::TMdBilan(QObject* owner)
    : TMdEtatAnnuel(QStringLiteral("MdBilan"), QStringLiteral("PER_TVA_BILAN"), *Bilan().Moteur, owner)
{
    DeclarerEdition(ChampsBilan());
    MdBilan = this;
}

TMdBilan::~TMdBilan()
{
    // Another module may have taken the global over since; it must then stay set for that one.
    if (MdBilan == this)
        MdBilan = nullptr;
}

QHash<QString, double> ValeursBilan(const TSoldesPeriode& Soldes)
{
    const TMoteurRubriques& moteur = *Bilan().Moteur;
    QHash<QString, double> v;
    const auto rubrique = [&](const QString& Code) {
        const TRubrique* r = RubriqueBilan(Code);
        // A code without a rubric gives 0, so total rows and rows without depreciation need no
        // special case in the loop below.
        return r == nullptr ? 0.0 : moteur.Montant(*r, Soldes);
    };
    const auto somme = [&v](const char* Code, std::initializer_list<int> Lignes) {
        double s = 0;
        // value gives 0 for a missing key, so a total summed before its rows would come out short
        // without any error. The order of the steps below matters for that reason.
        for (int ligne : Lignes)
            s += v.value(QLatin1String(Code) + QString::number(ligne));
        return s;
    };
    for (int ligne = 1; ligne <= RangsActif; ++ligne) {
        v[QStringLiteral("AB%1").arg(ligne)] = rubrique(QStringLiteral("AB%1").arg(ligne));
        v[QStringLiteral("AA%1").arg(ligne)] = rubrique(QStringLiteral("AA%1").arg(ligne));
    }
    for (const char* code : {"AB", "AA"}) {
        v[QLatin1String(code) + QStringLiteral("5")] = somme(code, {1, 2, 3, 4});
        v[QLatin1String(code) + QStringLiteral("14")] = somme(code, {6, 7, 8, 9, 10, 11, 12, 13});
    }
    // Runs after totals 5 and 14 so that their nets are taken here as well, and stops at 15
    // because row 16 is summed next.
    for (int ligne = 1; ligne <= 15; ++ligne)
        v[QStringLiteral("AN%1").arg(ligne)] = v.value(QStringLiteral("AB%1").arg(ligne)) - v.value(QStringLiteral("AA%1").arg(ligne));
    v[QStringLiteral("AB16")] = somme("AB", {5, 14, 15});
    // Row 15 is missing because it has no depreciation; for the same reason the net total can take
    // AB15 directly.
    v[QStringLiteral("AA16")] = somme("AA", {5, 14});
    v[QStringLiteral("AN16")] = somme("AN", {5, 14}) + v.value(QStringLiteral("AB15"));
    for (int ligne : RubriquesPassif)
        v[QStringLiteral("P%1").arg(ligne)] = rubrique(QStringLiteral("P%1").arg(ligne));
    v[QStringLiteral("P9")] = somme("P", {1, 2, 3, 4, 5, 6, 7, 8});
    v[QStringLiteral("P15")] = somme("P", {11, 12, 13, 14, 141});
    v[QStringLiteral("P17")] = somme("P", {9, 10, 15, 16});
    return v;
}

void TMdBilan::Calculer(const QDate& Debut, const QDate& Fin)
{
    LireSoldes(Debut, Fin);
    for (const bool n1 : {false, true}) {
        const QHash<QString, double> v = ValeursBilan(SoldesColonne(n1));
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            const QString& code = it.key();
            // Of N-1 only the nets and the liabilities are kept: AN5 becomes ANE5, P141 becomes
            // PE141, and the AB and AA values are dropped. For N, the FindField test skips AA8,
            // AA12, AA13 and AA15, which ValeursBilan computes as 0 but the record does not
            // declare.
            if (n1) {
                if (code.startsWith(QLatin1String("AN")))
                    Ecrire(QStringLiteral("ANE") + code.mid(2), it.value());
                else if (code.startsWith(QLatin1Char('P')))
                    Ecrire(QStringLiteral("PE") + code.mid(1), it.value());
            } else if (CdsEdition.FindField(code) != nullptr)
                Ecrire(code, it.value());
        }
    }
    // Closes the row that LireSoldes appended and left open for editing.
    CdsEdition.Post();
}
