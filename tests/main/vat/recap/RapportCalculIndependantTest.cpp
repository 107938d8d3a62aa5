// The recapitulative report of each quarter of a year posted by the program's own postings
// (AnneeTVA.h), on either basis: every line is what the operations make with the formulas of
// the form, without the credit of a previous return.
#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "RapportRecapFixture.h"

namespace {

class RapportCalculIndependant : public RapportRecapFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, :G, 'F', 'Trimestrielle')"),
            {{QStringLiteral("G"), QString::fromLatin1(GetParam())}});
    }
    void SetUp() override
    {
        RapportRecapFixture::SetUp();
        base(GetParam());
        annee_ = std::make_unique<TAnneeTVA>(*this, 2025);
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        annee_.reset();
        RapportRecapFixture::TearDown();
    }

    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(RapportCalculIndependant, EveryLineOfEachQuarterIsWhatTheOperationsMake)
{
    annee_->Generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t + 1);
        const QDate debut(2025, t * 3 + 1, 1);
        md->DefinirDates(debut, debut.addMonths(3).addDays(-1));
        calculer();
        TAnneeTVA::Reference r = annee_->AttenduCA3(t, QString::fromLatin1(GetParam()) != QStringLiteral("D"), 0);
        for (const char* code : {"01", "02", "2A", "03", "04", "05", "7B", "08", "08T", "09", "09T", "9B", "9BT", "10", "10T", "11", "11T", "14",
                 "14T", "16", "17", "19", "20", "21", "22", "23", "25", "26", "27", "28", "32"})
            EXPECT_NEAR(caseRapport((std::string("CASE_") + code).c_str()), r[code], 0.005) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, RapportCalculIndependant, ::testing::Values("D", "E"));

} // namespace
