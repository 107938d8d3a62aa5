// The recapitulative CA12 report of a year posted by the program's own postings (AnneeTVA.h), on
// either basis: every computed line is what the operations make with the formulas of the form.
#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "RapportRecapCA12Fixture.h"
#include "UPaiCom1.h"

#include <map>

namespace {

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
        base(GetParam());
        annee_ = std::make_unique<TAnneeTVA>(*this, 2025);
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        annee_.reset();
        RapportRecapCA12Fixture::TearDown();
    }

    // The lines of the form from the operations of the year on the company's basis.
    std::map<std::string, double> reference() const
    {
        std::map<std::string, double> r;
        const bool encaissement = QString::fromLatin1(GetParam()) != QStringLiteral("D");
        for (const VenteComptee& vente : encaissement ? annee_->Recettes : annee_->Factures) {
            const std::string code = vente.Taux->Code;
            if (code == "10")
                r["02"] += vente.Ht;
            else if (code == "00")
                r["03"] += vente.Ht;
            else {
                const std::string ligne = code == "03" ? "5A" : code == "02" ? "6C" : "06";
                r[ligne] += vente.Ht;
                r[ligne + "T"] += vente.Tva;
            }
        }
        for (const DepenseComptee& depense : annee_->Depenses) {
            if (depense.Intracommunautaire) {
                r["14"] += depense.Ht;
                r["14T"] += depense.Tva;
                r["20"] += depense.Tva;
            } else
                r[depense.Code == QStringLiteral("23") ? "23" : "20"] += depense.Tva;
        }
        for (const char* ligne : {"02", "03", "5A", "5AT", "06", "06T", "6C", "6CT", "14", "14T"})
            r[ligne] = arrondi(r[ligne], 0);
        r["16"] = r["5AT"] + r["06T"] + r["6CT"] + r["14T"];
        r["19"] = r["16"];
        const double forfait = arrondi(0.002 * (r["02"] + r["03"] + r["5A"] + r["06"] + r["6C"]), 2);
        const double factures = arrondi(r["20"], 2);
        r["22"] = std::max(factures, forfait);
        r["20"] = forfait >= factures ? 0 : factures;
        r["21"] = forfait >= factures ? forfait : 0;
        r["23"] = arrondi(r["23"], 2);
        r["26"] = arrondi(r["22"] + r["23"], 0);
        r["28"] = std::max(r["19"] - r["26"], 0.0);
        r["29"] = std::max(r["26"] - r["19"], 0.0);
        r["33"] = r["28"];
        r["35"] = r["29"];
        return r;
    }

    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(RapportCA12CalculIndependant, EveryLineOfTheYearIsWhatTheOperationsMake)
{
    annee_->Generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    calculer();
    const std::map<std::string, double> r = reference();
    for (const char* ligne : {"02", "03", "5A", "5AT", "06", "06T", "6C", "6CT", "07", "07T", "08", "08T", "09", "09T", "AC", "ACT", "14", "14T",
             "15", "16", "19", "20", "21", "22", "23", "26", "28", "29", "30", "33", "34", "35"}) {
        const auto attendu = r.find(ligne);
        EXPECT_NEAR(caseRapport((std::string("CASE_") + ligne).c_str()), attendu == r.end() ? 0 : attendu->second, 0.005) << ligne;
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, RapportCA12CalculIndependant, ::testing::Values("D", "E"));

} // namespace
