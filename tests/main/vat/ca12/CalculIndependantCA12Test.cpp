// A year of operations posted by the program's own postings, with its two deposits; the year's
// CA12 return on either basis has every box the form's formulas make of the operations
// themselves, and its posting stamps exactly the lines its boxes count.

#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "DeclaCA12Fixture.h"
#include "DeclarationModule.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <map>
#include <set>

namespace {

using ReferenceCA12 = std::map<std::string, double>;

class CalculIndependantCA12 : public DeclaCA12Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    QString gestion() const override { return QString::fromLatin1(GetParam()); }
    void SetUp() override
    {
        DeclaCA12Fixture::SetUp();
        annee_ = std::make_unique<TAnneeTVA>(*this, 2025);
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        annee_.reset();
        DeclaCA12Fixture::TearDown();
    }
    bool encaissement() const { return gestion() != QStringLiteral("D"); }

    // The boxes of the form from the operations of the year on the company's basis, with the two
    // deposits of the test.
    ReferenceCA12 reference() const
    {
        ReferenceCA12 r = annee_->AttenduCA12(encaissement(), "AC", 500 - 0 + 300 - 100);
        r["57"] = r["16"] - r["22"];
        r["56"] = r["33"];
        return r;
    }

    // The lines some CA12 box query takes in the year, by their keys.
    std::set<std::pair<int, int>> lignesDesCases()
    {
        std::set<std::pair<int, int>> lignes;
        for (const TFiltreCase& filtre : FiltresCasesCA12()) {
            TSQuery& requete = md12->QrCase(QStringLiteral("QrCase") + filtre.Requete + (encaissement() ? QStringLiteral("E") : QString()));
            donnees::Rouvrir(requete, {{"DATE_DEBUT", Debut2025}, {"DATE_FIN", Fin2025}});
            for (requete.First(); !requete.Eof(); requete.Next())
                lignes.insert(
                    {requete.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger(), requete.FieldByName(QStringLiteral("ID")).AsInteger()});
            requete.Close();
        }
        return lignes;
    }

    void poster()
    {
        const auto c = [this](const char* Nom) { return c12(Nom); };
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DATE_DECLARATION")).SetValue(QDate(2026, 1, 15).startOfDay());
        md12->TblDeclaCA12.Post();
        md->TblListeDeclaTVA.Edit();
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("ETAT")).SetAsString(QString::fromUtf8("Déclarée"));
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetValue(QDate(2026, 1, 15).startOfDay());
        md->TblListeDeclaTVA.Post();
        ExecuterProcedure(md12->SpTransfertComptaTVA,
            {{"EXERCICE", 1}, {"DATE_DEBUT", Debut2025.startOfDay()}, {"DATE_FIN", Fin2025.startOfDay()},
                {"DATE_DECLARATION", QDate(2026, 1, 15).startOfDay()}, {"NATURE", QString::fromUtf8("TVA déclarée")},
                {"WMNT_CASE_AC1", c("CASE_AC1_A")}, {"WMNT_CASE_AC2", c("CASE_AC2_A")}, {"WMNT_CASE_19_NA", c("CASE_19_NA")},
                {"WMNT_CASE_19", c("CASE_19")}, {"WMNT_CASE_26_NA", c("CASE_26_NA")}, {"WMNT_CASE_26", c("CASE_26")}, {"WMNT_CASE_14", c("CASE_14")},
                {"WMNT_CASE_14T", c("CASE_14T")}, {"WMNT_CASE_15", c("CASE_15")}, {"WMNT_CASE_20", c("CASE_20")}, {"WMNT_CASE_21", c("CASE_21")},
                {"WMNT_CASE_22", c("CASE_22")}, {"WMNT_CASE_49", c("CASE_49")}, {"WMNT_CASE_56", c("CASE_56")}, {"WMNT_CASE_17", c("CASE_17")},
                {"WMNT_CASE_18", c("CASE_18")}, {"WMNT_CASE_AD", c("CASE_AD")}, {"WMNT_CASE_24", c("CASE_24")}, {"WMNT_CASE_25", c("CASE_25")},
                {"WMNT_CASE_AE", c("CASE_AE")}, {"WMNT_DM_D", c("DM_D")}, {"ID_TVA", 1.0}});
    }

    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(CalculIndependantCA12, EveryBoxOfTheYearIsWhatTheOperationsMake)
{
    annee_->Generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    exercice(2, 2026);
    acompte(1, QDate(2025, 7, 1), 500, 0);
    acompte(2, QDate(2025, 12, 1), 300, 100);
    calculer(1);
    const ReferenceCA12 r = reference();
    for (const auto& [box, attendu] : r)
        EXPECT_NEAR(c12(("CASE_" + box).c_str()), attendu, 0.005) << box;
    // What the form makes of the balance: the larger of the two credits, refundable as a whole.
    const double credit = std::max(r.at("29") + r.at("34"), r.at("29") + r.at("30"));
    EXPECT_NEAR(c12("CASE_35"), std::max(credit, 0.0), 0.005);
    EXPECT_NEAR(c12("DM_C"), (r.at("29") >= 150 ? r.at("29") : 0) + r.at("34"), 0.005);

    const std::set<std::pair<int, int>> cases = lignesDesCases();
    ASSERT_FALSE(cases.empty());
    poster();
    // Every entry with a line of a box has a stamped line, and no other entry has one.
    for (const auto& [exercice, id] : cases)
        EXPECT_GT(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :E AND ID = :I AND PER_DECLA_TVA = 1"),
                      {{QStringLiteral("E"), exercice}, {QStringLiteral("I"), id}})
                      .toInt(),
            0)
            << exercice << "/" << id;
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ID_EXERCICE, ID FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = 1 "
                                    "AND DF_NUM <> 'TVA-CA12')"))
                  .toInt(),
        int(cases.size()));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA12' AND JOURNAL = 'OD'")).toInt(), 1);
    // The entry reverses the VAT accounts of the stamped lines: none is left with a balance.
    EXPECT_NEAR(valeur(QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = 1 "
                                      "AND CODE_COMPTE IN ('4457110000', '4456610000', '4456210000', '4452700000')"))
                    .toDouble(),
        0, 0.005);
}

TEST_P(CalculIndependantCA12, TheRecomputationPostsAReturnWithoutItsEntryOnce)
{
    annee_->Generer();
    CalculComptabilite();
    exercice(2, 2026);
    acompte(1, QDate(2025, 7, 1), 500, 0);
    calculer(1);
    poster();
    const auto entrees
        = [this] { return valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA12'")).toInt(); };
    const auto lignesEnTout = [this] { return valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(); };
    ASSERT_EQ(entrees(), 1);
    const int lignes = lignesEnTout();
    CalculComptabilite();
    EXPECT_EQ(lignesEnTout(), lignes);
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA12'"));
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(entrees(), 1);
    EXPECT_EQ(lignesEnTout(), lignes);
    CalculComptabilite();
    EXPECT_EQ(lignesEnTout(), lignes);
}

INSTANTIATE_TEST_SUITE_P(Bases, CalculIndependantCA12, ::testing::Values("D", "E"));

} // namespace
