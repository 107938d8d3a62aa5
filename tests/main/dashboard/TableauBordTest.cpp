/*
 * Checks the single record of figures that the dashboard shows. CalculerTableauBord fills it with
 * turnover, purchases and pending billing for a range of dates, and CalculChargesSociales then
 * completes it with the contributions and the results. The contributions are either computed from
 * the receipts or read from recorded declarations, depending on the period asked for and on
 * whether one entity is chosen. Some tests skip both calculations and give MajTableauBordCharges
 * its amounts directly, after InitTableauBordVide has created the record it updates.
 */
#include "TableauBordFixture.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "TableauBord.h"
#include "UClassesParam.h"

namespace {

using EnregistrementTableauBord = TableauBordFixture;

TEST_F(EnregistrementTableauBord, EmptyDatabaseGivesTheZeroRecord)
{
    EXPECT_TRUE(TableauBordSansDonnees());
    InitTableauBordVide();
    ASSERT_EQ(module->CdsTablBord.RecordCount(), 1);
    // The loop goes through the dataset's own fields, so a column added later is checked as well,
    // and a failure prints its name.
    for (int k = 0; k < module->CdsTablBord.FieldCount(); ++k)
        EXPECT_EQ(module->CdsTablBord.Fields(k).AsFloat(), 0) << module->CdsTablBord.Fields(k).FieldName().toStdString();
}

TEST_F(EnregistrementTableauBord, ReceivedTurnoverContributionsAndResultOfTheYear)
{
    mars();
    EXPECT_FALSE(TableauBordSansDonnees());
    // The turnover has to be in the record before the contributions are worked out, since the
    // results below start from it.
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    EXPECT_DOUBLE_EQ(champ("MNT_CA"), 10000);
    EXPECT_DOUBLE_EQ(champ("FACT_REGLEE"), 4);
    EXPECT_DOUBLE_EQ(champ("MNT_ACHAT"), 1500);
    // The same as the receipts book's total before VAT over those days.
    EXPECT_DOUBLE_EQ(TMdTdbFact::Somme(tdb->QrCARecu, QStringLiteral("MONTANT"), QDate(2024, 3, 1), QDate(2024, 3, 31)), 10000);

    // Contributions of March alone: 2120 on 10000 received is 21.2 %, and the 10 of CONT_FORM_PRO
    // is 0.1 %.
    CalculChargesSociales(QStringLiteral("M"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 2120);
    EXPECT_DOUBLE_EQ(champ("CONT_FORM_PRO"), 10);
    EXPECT_DOUBLE_EQ(champ("FRAIS_CHAMBRE"), 0);

    // The second calculation replaces the first: the amount stays at 2120 and does not become
    // 4240.
    CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 2120);
    // 10000 - 2120 - 10 = 7870. Taking off the purchases of 1500 gives the net result of 6370, and
    // the margin is that net result as a percentage of turnover, 63.70.
    EXPECT_DOUBLE_EQ(champ("RESULTAT"), 7870);
    EXPECT_DOUBLE_EQ(champ("RESULTAT_NET"), 6370);
    EXPECT_DOUBLE_EQ(champ("MARGE"), 63.70);
}

TEST_F(EnregistrementTableauBord, PendingBillingComesFromTheDocumentsOfThePeriod)
{
    // Adds a document dated 10 February 2024. The three flags are validated, settled and
    // cancelled, in that order.
    const auto document = [this](const char* numero, const char* type, double ht, bool valide, bool reglee, bool annulee) {
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(numero)}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(type)},
                {QStringLiteral("DF_DATE"), QDate(2024, 2, 10).startOfDay()}, {QStringLiteral("DF_VALIDE"), QLatin1String(valide ? "T" : "F")},
                {QStringLiteral("DF_REGLEE"), QLatin1String(reglee ? "T" : "F")}, {QStringLiteral("DF_ANNULEE"), QLatin1String(annulee ? "T" : "F")},
                {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}, {QStringLiteral("DF_MONTANT"), ht}, {QStringLiteral("ID_EXERCICE"), 1}});
    };
    document("DV1", "DV", 700, false, false, false);
    // This quote is cancelled, so MNT_DEVIS stays at 700 and does not reach 750.
    document("DV2", "DV", 50, false, false, true);
    document("BC1", "BC", 300, false, false, false);
    document("FA1", "FA", 400, false, false, false);
    document("FA2", "FA", 900, true, false, false);
    document("AV1", "AV", 120, true, false, false);
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    // Validation separates the draft invoice of 400 from the validated one of 900. The credit note
    // is entered as 120 but counts as -120, so MNT_ENCOURS_FACT is 900 - 120 = 780. Nothing here
    // is settled, so turnover stays at 0.
    const std::pair<const char*, double> attendus[] = {{"MNT_DEVIS", 700}, {"MNT_BDC", 300}, {"MNT_FACT_BROU", 400}, {"MNT_FACT_VAL", 900},
        {"MNT_AVOIR_NRBT", -120}, {"MNT_ENCOURS_FACT", 780}, {"MNT_CA", 0}, {"FACT_REGLEE", 0}};
    for (const auto& [nom, montant] : attendus)
        EXPECT_DOUBLE_EQ(champ(nom), montant) << nom;
}

TEST_F(EnregistrementTableauBord, ZeroTurnoverResultIsMinusTheContributionsAndNoMargin)
{
    InitTableauBordVide();
    // The first two amounts are added, 100 + 20 = 120, and 5.5 is rounded to 6, which gives a
    // result of -(120 + 6) = -126.
    MajTableauBordCharges(100, 20, 5.5, 0);
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 120);
    EXPECT_DOUBLE_EQ(champ("CONT_FORM_PRO"), 6);
    EXPECT_DOUBLE_EQ(champ("RESULTAT"), -126);
    // With no turnover there is nothing to divide by, and the margin is 0.
    EXPECT_DOUBLE_EQ(champ("MARGE"), 0);
}

TEST_F(EnregistrementTableauBord, NegativeTurnoverAddsTheContributions)
{
    InitTableauBordVide();
    // The turnover is written straight into the record, which has to be in edit mode for the field
    // to be set and posted before the charges are applied.
    module->CdsTablBord.Edit();
    module->CdsTablBord.FieldByName(QStringLiteral("MNT_CA")).SetAsFloat(-500);
    module->CdsTablBord.Post();
    MajTableauBordCharges(100, 0, 2.5, 0);
    // -500 + 100 + 2 = -398: the 2.5 becomes 2 here while 5.5 becomes 6 above, so halves go to the
    // even whole number.
    EXPECT_DOUBLE_EQ(champ("RESULTAT"), -398);
}

struct TrimestresTableauBord : TableauBordFixture {
    // Set in the constructor so that quarterly declarations are in force before SetUp runs.
    TrimestresTableauBord() { Periodicite = "T"; }
    // Records one declaration per quarter. For t = 1 the period runs from 1 April to 30 June: the
    // end is the first of the quarter's last month, plus one month, less one day.
    void trimestres()
    {
        const double montants[] = {100, 200, 300, 400};
        for (int t = 0; t < 4; ++t)
            inserer(QStringLiteral("RGLT_CHARGES"),
                {{QStringLiteral("PERIODE_DU"), QDate(2024, 1 + 3 * t, 1).startOfDay()},
                    {QStringLiteral("PERIODE_AU"), QDate(2024, 3 + 3 * t, 1).addMonths(1).addDays(-1).startOfDay()},
                    {QStringLiteral("DATE_RGLT"), QDate(2024, 3 + 3 * t, 28).startOfDay()}, {QStringLiteral("MNT_CHARGES"), montants[t]},
                    {QStringLiteral("MNT_CONT_FP"), 1}, {QStringLiteral("MNT_FRAIS_CHAMBRE"), 0}, {QStringLiteral("ID_EXERCICE"), 1}});
    }
};

TEST_F(TrimestresTableauBord, RecordedQuartersAreAddedOverTheYear)
{
    mars();
    trimestres();
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
    // The sum of what was recorded, 100 + 200 + 300 + 400, and not the 2120 that the receipts
    // would give. The other contribution is 1 for each quarter, 4 in all.
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 1000);
    EXPECT_DOUBLE_EQ(champ("CONT_FORM_PRO"), 4);
}

TEST_F(TrimestresTableauBord, OneEntityChosenComputesEveryQuarter)
{
    mars();
    trimestres();
    ParamGeneraux->SetMultiEntites(true);
    EntitePrincipale = QStringLiteral("Atelier Durand");
    // The receipts are given the chosen entity's name, so that they belong to it when its
    // contributions are computed.
    sql(QStringLiteral("UPDATE RECETTE SET ENTITE_RAISOC = 'Atelier Durand'"));
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
    // The same declarations are present as in the test above, but with an entity chosen they are
    // ignored and the receipts give 2120 again.
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 2120);
    EXPECT_DOUBLE_EQ(champ("CONT_FORM_PRO"), 10);
}

TEST_F(EnregistrementTableauBord, MonthIgnoresTheDeclarationRecordedForIt)
{
    mars();
    // The declared 5 is far from the computed 2120, so the figure shows which of the two sources
    // was used.
    inserer(QStringLiteral("RGLT_CHARGES"),
        {{QStringLiteral("PERIODE_DU"), QDate(2024, 3, 1).startOfDay()}, {QStringLiteral("PERIODE_AU"), QDate(2024, 3, 31).startOfDay()},
            {QStringLiteral("DATE_RGLT"), QDate(2024, 4, 2).startOfDay()}, {QStringLiteral("MNT_CHARGES"), 5}, {QStringLiteral("MNT_CONT_FP"), 0},
            {QStringLiteral("MNT_FRAIS_CHAMBRE"), 0}, {QStringLiteral("ID_EXERCICE"), 1}});
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    CalculChargesSociales(QStringLiteral("M"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 2120);
    // Over the year the same month is read from its declaration.
    CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 5);
}

TEST_F(EnregistrementTableauBord, RangeBeforeTheFirstPeriodIsAPieceOfItsOwn)
{
    recette(QDate(2023, 12, 20), 1000);
    mars();
    CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
    CalculChargesSociales(QStringLiteral("E"), QDate(2023, 12, 1), QDate(2024, 3, 31));
    // The 1000 of December adds 212 to the 2120 of March. If the days before the first period were
    // dropped, the total would stay at 2120.
    EXPECT_DOUBLE_EQ(champ("MNT_CHARGES_SOC"), 2332);
}

} // namespace
