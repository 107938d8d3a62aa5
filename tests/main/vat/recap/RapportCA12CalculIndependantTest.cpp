// The recapitulative CA12 report of a year posted by the program's own postings (AnneeTVA.h), on
// either basis: every computed line is what the operations make with the formulas of the form.
#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "RapportRecapCA12Fixture.h"

#include <map>

namespace {

// Runs on each basis, the parameter being the GESTION_TVA value, "D" or "E".
class RapportCA12CalculIndependant : public RapportRecapCA12Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, :G, 'R', 'Annuelle')"),
            {{QStringLiteral("G"), QString::fromLatin1(GetParam())}});
    }
    void SetUp() override
    {
        RapportRecapCA12Fixture::SetUp();
        // The fixture's SetUp leaves the basis on debits, so the parameter has to be set after it.
        base(GetParam());
        annee_ = std::make_unique<TAnneeTVA>(*this, 2025);
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        // The generator was built on this fixture, so it is released before the fixture is torn
        // down.
        annee_.reset();
        RapportRecapCA12Fixture::TearDown();
    }

    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(RapportCA12CalculIndependant, EveryLineOfTheYearIsWhatTheOperationsMake)
{
    // The order matters: the year is posted, the accounts are calculated, and the report is read
    // only once no error was raised, since a refused posting would falsify every line.
    annee_->Generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    calculer();
    const TAnneeTVA::Reference r = annee_->AttenduCA12(QString::fromLatin1(GetParam()) != QStringLiteral("D"), "14", 0);
    for (const char* ligne : {"02", "03", "5A", "5AT", "06", "06T", "6C", "6CT", "07", "07T", "08", "08T", "09", "09T", "AC", "ACT", "14", "14T",
             "15", "16", "19", "20", "21", "22", "23", "26", "28", "29", "30", "33", "34", "35"}) {
        // A line the reference does not hold is expected to be 0, so the report may not invent an
        // amount. The tolerance is half a cent.
        const auto attendu = r.find(ligne);
        EXPECT_NEAR(caseRapport((std::string("CASE_") + ligne).c_str()), attendu == r.end() ? 0 : attendu->second, 0.005) << ligne;
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, RapportCA12CalculIndependant, ::testing::Values("D", "E"));

} // namespace
