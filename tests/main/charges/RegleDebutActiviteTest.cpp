// The chamber fees of the first years: none in the year the activity starts, and in the second
// only after a first year with turnover, found in the receipts, in the answer stored on the first
// year's row, or asked once.
#include "CotisationsFixture.h"

#include <optional>
#include <tuple>

namespace {

using Kind = ScriptedMessages::Kind;

QString question(int Annee)
{
    return QStringLiteral("Avez-vous réalisé un chiffre d'affaires supérieur à 0.00 € en %1 ?").arg(Annee);
}

} // namespace

TEST_F(Cotisations, TheFirstYearsOweTheFeesAfterAYearWithTurnover)
{
    // A trader of goods: its fee is 0.015 % when due. Each row: year, VALEUR_CA, fee due.
    using Ligne = std::tuple<int, int, bool>;
    struct Cas {
        const char* nom;
        QDate debut;
        std::optional<QDate> recette;
        std::vector<bool> reponses; // to the questions, in their order
        int passages; // runs of the recomputation
        QStringList questions;
        std::vector<Ligne> lignes; // after the last run
    };
    const Cas cas[] = {
        {"started on 1 January 2015", QDate(2015, 1, 1), {}, {}, 1, {}, {{2014, 2, false}, {2015, 1, true}, {2016, 1, true}, {2026, 1, true}}},
        {"the start year's fees go once its row says so", QDate(2015, 1, 1), {}, {}, 2, {}, {{2015, 1, false}, {2016, 1, true}}},
        {"March 2015, no turnover", QDate(2015, 3, 10), {}, {false}, 1, {question(2015)},
            {{2014, 2, false}, {2015, 0, false}, {2016, 0, false}, {2017, 1, true}, {2026, 1, true}}},
        {"March 2015, turnover", QDate(2015, 3, 10), {}, {true}, 1, {question(2015)}, {{2015, 1, true}, {2016, 1, true}}},
        {"March 2015, turnover, a later run", QDate(2015, 3, 10), {}, {true}, 2, {question(2015)}, {{2015, 1, false}, {2016, 1, true}}},
        {"June 2019", QDate(2019, 6, 10), {}, {true}, 1, {question(2019)},
            {{2014, 2, false}, {2015, 2, false}, {2018, 2, false}, {2019, 1, false}, {2020, 1, true}, {2021, 1, true}}},
        {"June 2019, receipts", QDate(2019, 6, 10), QDate(2019, 9, 1), {}, 1, {}, {{2019, 1, false}, {2020, 2, true}}},
        {"June 2019, no, then again", QDate(2019, 6, 10), {}, {false}, 2, {question(2019)}, {{2019, 0, false}, {2020, 0, false}, {2021, 1, true}}},
        // from 2024 on as well
        {"June 2025, receipts", QDate(2025, 6, 3), QDate(2025, 6, 30), {}, 1, {}, {{2025, 1, false}, {2026, 2, true}}},
        {"June 2025, yes", QDate(2025, 6, 3), {}, {true}, 1, {question(2025)}, {{2025, 1, false}, {2026, 1, true}}},
        {"June 2025, cancelled, then again", QDate(2025, 6, 3), {}, {false}, 2, {question(2025)}, {{2025, 0, false}, {2026, 0, false}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE PERIODES SET VALEUR_CA = 2"));
        sql(QStringLiteral("DELETE FROM RECETTE"));
        messages.clear();
        if (c.recette)
            recette(*c.recette, 10);
        for (bool reponse : c.reponses)
            messages.answer(reponse);
        const TValeursCotisations commercant = societe(20, "T", c.debut);
        entreprise(commercant);
        for (int i = 0; i < c.passages; ++i)
            recalculer(commercant);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), c.questions);
        for (const auto& [annee, valeurCA, due] : c.lignes) {
            EXPECT_EQ(periode(annee, "VALEUR_CA").toInt(), valeurCA) << annee;
            EXPECT_EQ(periode(annee, "TFC_BIENS_COTIS").toDouble(), due ? 0.015 : 0.0) << annee;
        }
    }
}

TEST_F(Cotisations, TheQuestionHasNoSecondLine)
{
    const TValeursCotisations commercant = societe(20, "T", QDate(2025, 6, 3));
    entreprise(commercant);
    recalculer(commercant);
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.value(1), QString());
}
