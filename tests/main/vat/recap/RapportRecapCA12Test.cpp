// The recapitulative CA12 report: each box from its query on the company's basis, the larger of
// the two deductions, the chain of totals the typed amounts set going, and what a click on an
// amount lists.
#include "OutilsDonnees.h"
#include "RapportRecapCA12Fixture.h"

#include "LignesRapportCA12.h"

#include <map>

namespace {

using RapportRecapCA12 = RapportRecapCA12Fixture;
using Cases = std::map<std::string, double>;

// Turns a line into one of purchase 3 in journal 60, for use with Avec.
void Achat(LigneTVA& Ligne)
{
    Ligne.Achat = 3;
    Ligne.Journal = QStringLiteral("60");
}

// Takes the line by value and hands back the changed copy, so calls can be nested inside ligneTVA.
LigneTVA Base(LigneTVA Ligne, double Montant)
{
    Ligne.Base = Montant;
    return Ligne;
}

// Every box of the record is what Attendu names, 0 otherwise.
void ExpectCases(const RapportRecapCA12Fixture& F, const Cases& Attendu)
{
    // Walks all the report's boxes, not just the expected ones, so an amount landing in an
    // unforeseen box fails too. Dropping the first five characters turns "CASE_5AT" into the key
    // "5AT".
    for (const QString& champ : ChampsRapportCA12()) {
        const auto trouve = Attendu.find(champ.mid(5).toStdString());
        EXPECT_NEAR(F.caseRapport(champ.toLatin1().constData()), trouve == Attendu.end() ? 0 : trouve->second, 0.001) << champ.toStdString();
    }
}

TEST_F(RapportRecapCA12, AnEmptyPeriodShowsADashOnEveryLine)
{
    // The empty map demands 0 in every box; the loop below then checks that zero is displayed as a
    // dash.
    calculer();
    ExpectCases(*this, {});
    for (const char* champ : {"CASE_02", "CASE_5AT", "CASE_20", "CASE_21", "CASE_22", "CASE_26", "CASE_35"})
        EXPECT_EQ(texte(champ), QStringLiteral("-")) << champ;
}

TEST_F(RapportRecapCA12, EachBoxAddsUpTheLinesOfItsQueryAndTheTotalsFollow)
{
    ligneTVA(LigneSur("7071000000", "10", 0, 10000));
    // The 40 cents are there for the rounding: box 5AT is expected at 8 000, in whole euros.
    ligneTVA(Base(LigneSur("4457110000", "03", 0, 8000.4), 40000));
    ligneTVA(Avec(LigneSur("4456610000", "03", 80, 0), Achat));
    // An intra-community purchase: its expense is line 14's base, its VAT owed line 14's tax.
    ligneTVA(Avec(LigneSur("6064000000", "43", 300, 0), Achat));
    ligneTVA(Avec(LigneSur("4452700000", "43", 0, 60), Achat));
    // A service bought abroad is an expense of line 14 too, and line AC counts it debit less credit.
    ligneTVA(Avec(LigneSur("6040000000", "53", 100, 0), Achat));
    ligneTVA(Avec(LigneSur("4456210000", "23", 5.3, 0), Achat));
    calculer();
    // 21 = 0,2 % of 10 000 + 40 000 beats the 80 deducted on invoices.
    ExpectCases(*this,
        {{"02", 10000}, {"5A", 40000}, {"5AT", 8000}, {"14", 400}, {"14T", 60}, {"AC", 100}, {"ACT", 100}, {"16", 8160}, {"19", 8160}, {"21", 100},
            {"22", 100}, {"23", 5.3}, {"26", 105}, {"28", 8055}, {"33", 8055}});
    EXPECT_EQ(texte("CASE_5AT"), QStringLiteral("8 000,00"));
}

TEST_F(RapportRecapCA12, TheLargerDeductionWinsAndATieKeepsTheFlatRate)
{
    ligneTVA(LigneSur("7071000000", "10", 0, 10000));
    ligneTVA(Base(LigneSur("4457110000", "03", 0, 8000), 40000));
    const struct {
        double Factures;
        double Case20;
        double Case21;
    } cas[] = {{80, 0, 100}, {100, 0, 100}, {120, 120, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Factures);
        // Removes only the purchase of the previous case, found by its piece number; the sales
        // stay.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACH'"));
        ligneTVA(Avec(LigneSur("4456610000", "03", c.Factures, 0), [](LigneTVA& l) {
            Achat(l);
            l.Piece = QStringLiteral("ACH");
        }));
        calculer();
        EXPECT_DOUBLE_EQ(caseRapport("CASE_20"), c.Case20);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_21"), c.Case21);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_22"), std::max(c.Case20, c.Case21));
    }
}

TEST_F(RapportRecapCA12, LineTwentySixIsInWholeEurosWhileItsTermsKeepTheirCents)
{
    // 0,2 % of 5 200 is 10,4, and with the 5,3 below the sum is 15,7, which rounds to 16. Rounding
    // each term first would give 10 + 5 = 15, so these amounts tell the two methods apart.
    ligneTVA(LigneSur("7071000000", "10", 0, 5200));
    ligneTVA(Avec(LigneSur("4456210000", "23", 5.3, 0), Achat));
    calculer();
    EXPECT_DOUBLE_EQ(caseRapport("CASE_20"), 0);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_21"), 10.4);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_23"), 5.3);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_26"), 16);
}

TEST_F(RapportRecapCA12, TheBasisChoosesTheDateALineCountsBy)
{
    // Dated in 2024 and due in 2025; dated in 2025 and due in 2026.
    ligneTVA(Avec(LigneSur("4457110000", "03", 0, 20), [](LigneTVA& l) {
        l.Date = QDate(2024, 12, 20);
        l.Echeance = QDate(2025, 1, 10);
    }));
    ligneTVA(Avec(LigneSur("4457110000", "03", 0, 30), [](LigneTVA& l) {
        l.Date = QDate(2025, 12, 20);
        l.Echeance = QDate(2026, 1, 10);
    }));
    // On debits the line's own date decides, so only the 30 falls in 2025. On receipts the due
    // date decides, so only the 20 does.
    const std::pair<const char*, double> cas[] = {{"D", 30}, {"E", 20}, {"", 20}};
    for (const auto& [gestion, attendu] : cas) {
        SCOPED_TRACE(gestion);
        base(gestion);
        calculer();
        EXPECT_DOUBLE_EQ(caseRapport("CASE_5AT"), attendu);
        // The drill-down must choose its lines by the same basis as the box, or the list would not
        // explain the amount clicked.
        const auto detail = md->DetailRubrique(QStringLiteral("CASE_5AT"));
        ASSERT_TRUE(detail.has_value());
        EXPECT_DOUBLE_EQ(detail->Montant, attendu);
    }
}

// Where the return also takes a manual entry whatever purchase it names, the report counts it
// on the side of its purchase alone.
TEST_F(RapportRecapCA12, AManualEntryCountsOnTheSideOfItsPurchaseAlone)
{
    const struct {
        const char* Nom;
        int Achat;
        const char* Provenance;
        double Autoliquidee; // in 14T, 15 and 23
        double Collectee; // in 5AT
    } cas[] = {
        {"a purchase", 3, "A", 20, 0},
        {"a manual entry of no purchase", 0, "E", 0, 20},
        {"a manual entry of a purchase", 3, "E", 20, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case posts its own pair of lines, so those of the previous case must go.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        // Both lines carry 20 and the same purchase and origin. Code 63 can feed only the
        // reverse-charge boxes and code 03 only box 5AT, so exactly one of the pair counts in each
        // case: a purchase number sends it to the first group, none to the second, whatever the
        // origin.
        for (const char* code : {"63", "03"})
            ligneTVA(Avec(LigneSur(code[0] == '6' ? "4452700000" : "4457110000", code, 0, 20), [&c](LigneTVA& l) {
                l.Achat = c.Achat;
                l.Provenance = QString::fromLatin1(c.Provenance);
            }));
        calculer();
        for (const char* champ : {"CASE_14T", "CASE_15", "CASE_23"})
            EXPECT_DOUBLE_EQ(caseRapport(champ), c.Autoliquidee) << champ;
        EXPECT_DOUBLE_EQ(caseRapport("CASE_5AT"), c.Collectee);
    }
}

TEST_F(RapportRecapCA12, ATypedAmountSetsTheTotalsBelowItGoingAtOnce)
{
    const struct {
        const char* Nom;
        std::vector<std::pair<const char*, double>> Saisies;
        Cases Attendu;
    } cas[] = {
        {"the deposits", {{"CASE_AC1_A", 500}, {"CASE_AC1_B", 100}, {"CASE_AC2_A", 300}, {"CASE_AC2_B", 0}},
            {{"AC1_A", 500}, {"AC1_B", 100}, {"AC2_A", 300}, {"30", 700}, {"34", 700}, {"35", 700}}},
        {"VAT due below the deposits", {{"CASE_17", 500}, {"CASE_AC1_A", 700}},
            {{"17", 500}, {"19", 500}, {"28", 500}, {"AC1_A", 700}, {"30", 700}, {"34", 200}, {"35", 700}}},
        {"VAT due above the deposits", {{"CASE_17", 1000}, {"CASE_AC1_A", 700}},
            {{"17", 1000}, {"19", 1000}, {"28", 1000}, {"AC1_A", 700}, {"30", 700}, {"33", 300}, {"35", 700}}},
        {"VAT to add", {{"CASE_18", 200}, {"CASE_AD", 50}}, {{"18", 200}, {"AD", 50}, {"19", 250}, {"28", 250}, {"33", 250}}},
        {"a credit carried", {{"CASE_24", 1000}}, {{"24", 1000}, {"26", 1000}, {"29", 1000}, {"35", 1000}}},
        {"deductions typed", {{"CASE_25", 10.4}, {"CASE_AE", 0.2}}, {{"25", 10.4}, {"AE", 0.2}, {"26", 11}, {"29", 11}, {"35", 11}}},
        {"the deduction percentage", {{"CASE_25A", 50}}, {{"25A", 50}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Starts each case from a fresh record, otherwise the amounts typed in the previous case
        // would still count.
        calculer();
        for (const auto& [champ, valeur] : c.Saisies)
            saisir(champ, valeur);
        // No calculation is called after the typing: writing a field must be enough to bring the
        // totals up to date.
        ExpectCases(*this, c.Attendu);
    }
}

TEST_F(RapportRecapCA12, AClickOnAnAmountListsTheLinesOfItsQueries)
{
    // No report is computed in this test: the drill-down runs its own queries on the header's
    // period and does not need the record filled.
    ligneTVA(Base(LigneSur("4457110000", "03", 0, 8000), 40000));
    ligneTVA(Avec(LigneSur("4456610000", "03", 80, 0), Achat));
    ligneTVA(Avec(LigneSur("4452700000", "63", 0, 20), Achat));
    ligneTVA(Avec(LigneSur("4456210000", "23", 5, 0), Achat));
    ligneTVA(Avec(LigneSur("6064000000", "43", 300, 0), Achat));
    const struct {
        const char* Champ;
        TGenreDetail Genre;
        int Lignes;
        double Montant;
    } cas[] = {
        {"CASE_5A", TGenreDetail::Base, 1, 40000},
        {"CASE_5AT", TGenreDetail::Taxe, 1, 8000},
        // The drill-down's own sum: credit less debit, where line 20 counts debit less credit.
        {"CASE_20", TGenreDetail::Taxe, 1, -80},
        // Both queries of line 23 in one list.
        {"CASE_23", TGenreDetail::Taxe, 2, 15},
        // Line 14's base lists the VAT lines of its purchases, with their bases.
        {"CASE_14", TGenreDetail::Base, 1, 100},
        {"CASE_15", TGenreDetail::Taxe, 1, 20},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Champ);
        // The call returns the kind, the sum and the message, and leaves the lines themselves in
        // CdsDetailRubrique, so the record count has to be read before the next call.
        const auto detail = md->DetailRubrique(QString::fromLatin1(c.Champ));
        ASSERT_TRUE(detail.has_value());
        EXPECT_EQ(detail->Message, QString());
        EXPECT_EQ(detail->Genre, c.Genre);
        EXPECT_EQ(md->CdsDetailRubrique.RecordCount(), c.Lignes);
        EXPECT_DOUBLE_EQ(detail->Montant, c.Montant);
    }
}

TEST_F(RapportRecapCA12, TheAmountsBehindNoLineAnswerWithAMessage)
{
    // DetailRubrique has three outcomes: a list with an empty message, a message in place of a
    // list, or no value at all. The table covers the second, the closing loop the third.
    const QString aucune = QStringLiteral("Aucune donnée pour cette rubrique");
    const QString nonCalcule = QStringLiteral("Non calculé dans cette version");
    const std::pair<const char*, QString> cas[] = {
        {"CASE_01", aucune},
        {"CASE_04B", aucune},
        {"CASE_13T", aucune},
        // A box with a query and no line in the period.
        {"CASE_02", aucune},
        {"CASE_36", nonCalcule},
        {"CASE_36T", nonCalcule},
        {"CASE_75", nonCalcule},
        {"CASE_21",
            QStringLiteral("La déduction forfaitaire est égale à 2% du montant des cases 03, 04, 4B, 4D, 51, 06, 6C, 07, 08, 8B, 09 et 10. Si ce "
                           "montant est supérieur aux déductions sur factures, ce montant est pris en compte pour la TVA déductible")},
    };
    for (const auto& [champ, message] : cas) {
        SCOPED_TRACE(champ);
        const auto detail = md->DetailRubrique(QString::fromLatin1(champ));
        ASSERT_TRUE(detail.has_value());
        EXPECT_EQ(detail->Message, message);
    }
    // Totals and typed boxes have no drill-down, so the call gives no value, not even a message.
    for (const char* champ : {"CASE_16", "CASE_19", "CASE_24", "CASE_AC1_A", "CASE_35"})
        EXPECT_FALSE(md->DetailRubrique(QString::fromLatin1(champ)).has_value()) << champ;
}

} // namespace
