// The legal rates of every unforced year, rewritten from the company's activity: the figures of
// each year, the in-year changes, the years whose figures are taken from an earlier one, the
// training contribution, the chamber fees, the ACRE defaults, and the start-up run in one unit.
#include "CotisationsFixture.h"

#include "AutrePoste.h"
#include "Database.h"
#include "MBaseFactDev.h"

#include <cmath>

namespace {

using Kind = ScriptedMessages::Kind;

// Rates are compared in thousandths of a percent, amounts in thousandths of a euro.
qint64 milliemes(const QVariant& v)
{
    // Rounding to a whole number hides binary noise, so 12.3 compares as exactly 12300. A null
    // converts to 0 and cannot be told from a zero here, which is why the tests check isNull()
    // where the difference matters.
    return std::llround(v.toDouble() * 1000);
}

} // namespace

TEST_F(Cotisations, WizardTraderOfGoodsGetsEveryYearAndItsTariffCharges)
{
    // The start of activity is in 2026, yet the run below still fills every year from 2009.
    const TValeursCotisations commercant = societe(20, "T", QDate(2026, 1, 15));
    entreprise(commercant);
    recalculer(commercant);
    // One string checks three things: the first year, the last year and, with 18 rows for 2026 -
    // 2009 + 1 years, that there is no gap between them.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT MIN(ANNEE) || '-' || MAX(ANNEE) || ':' || COUNT(*) FROM PERIODES")).toString(), QStringLiteral("2009-2026:18"));
    EXPECT_EQ(milliemes(periode(2026, "BIENS_COTIS")), 12300);
    EXPECT_EQ(milliemes(periode(2026, "BIENS_IMPOTS")), 1000);
    EXPECT_EQ(milliemes(periode(2026, "BIENS_SEUIL")), 203100000);
    EXPECT_EQ(milliemes(periode(2026, "TFC_BIENS_COTIS")), 0);
    EXPECT_EQ(milliemes(formation(2026)), 100);
    // On a price of 1000, contributions take 12.3% = 123 and training 0.1% = 1. With no chamber
    // fee the charges are 124, which leaves 876.
    const TTarif sans = tarif(true, 1000);
    EXPECT_EQ(std::vector<double>({sans.Cotisations, sans.Formation, sans.FraisChambre, sans.Charges, sans.Net}),
        std::vector<double>({123, 1, 0, 124, 876}));
    entreprise(commercant, true);
    // The second argument of entreprise() brings in the income tax: 1% of 1000 adds 10 to the 124,
    // hence 134 in charges and 866 net.
    const TTarif avec = tarif(true, 1000);
    EXPECT_EQ(std::vector<double>({avec.Charges, avec.Net}), std::vector<double>({134, 866}));
}

TEST_F(Cotisations, LiberalProfessionsTakeTheirSeriesWithTheChangeOfJuly2024)
{
    TValeursCotisations liberal = societe(7, "C", QDate(2026, 2, 1));
    liberal.SSI = QStringLiteral("T");
    liberal.AnneeSSI = 2026;
    entreprise(liberal);
    recalculer(liberal);
    struct Cas {
        int annee;
        const char* colonne;
        qint64 attendu;
    };
    // 2024 is the one year here with two rates: 21.1 in SERV_COTIS for the first half and 23.1 in
    // SERV_COTIS_CHGT from the change date. The years around it have a single rate and, as 2025
    // shows below, no date.
    const Cas cas[] = {{2026, "SERV_COTIS", 25600}, {2026, "SERV_IMPOTS", 2200}, {2025, "SERV_COTIS", 24600}, {2024, "SERV_COTIS", 21100},
        {2024, "SERV_COTIS_CHGT", 23100}, {2023, "SERV_COTIS", 21100}, {2022, "SERV_COTIS", 22000}};
    for (const Cas& c : cas)
        EXPECT_EQ(milliemes(periode(c.annee, c.colonne)), c.attendu) << c.annee << " " << c.colonne;
    EXPECT_EQ(periode(2024, "DATE_CHGT_TAUX").toDateTime().date(), QDate(2024, 7, 1));
    EXPECT_TRUE(periode(2025, "DATE_CHGT_TAUX").isNull());
    EXPECT_EQ(milliemes(formation(2026)), 200);
    // 25.6% of contributions and 0.2% of training on 1000 give 256 + 2 = 258, and 742 net.
    const TTarif services = tarif(false, 1000);
    EXPECT_EQ(std::vector<double>({services.Charges, services.Net}), std::vector<double>({258, 742}));
    // a tariff of a 2024 fiscal year is priced for the sales to come, at the rate from July
    exercice(2024);
    // With the rate after the change the charges are 231 + 2 = 233. The rate of the first half
    // would give 211 + 2 = 213, so the figure shows which of the two was used.
    EXPECT_EQ(tarif(false, 1000).Charges, 233);

    TValeursCotisations nonRattache = societe(67, "C", QDate(2026, 2, 1));
    entreprise(nonRattache);
    recalculer(nonRattache);
    // Code 67 has kept the same 23.2 since the change of July 2024, while code 7 rises again in
    // 2025 and 2026.
    for (int annee : {2025, 2026})
        EXPECT_EQ(milliemes(periode(annee, "SERV_COTIS")), 23200) << annee;
    EXPECT_EQ(milliemes(periode(2024, "SERV_COTIS_CHGT")), 23200);
}

TEST_F(Cotisations, AcreFromApril2020IsHalfTheRateThenThreeQuartersFromJuly2026)
{
    TValeursCotisations liberal = societe(7, "C", QDate(2025, 6, 3));
    liberal.SSI = QStringLiteral("T");
    entreprise(liberal);
    recalculer(liberal);
    const auto acre = [this](int annee, const char* colonne) {
        return valeur(
            QStringLiteral("SELECT %1 FROM ACCRE_2020 WHERE ANNEE = :ANNEE").arg(QLatin1String(colonne)), {{QStringLiteral("ANNEE"), annee}});
    };
    // Half of the 24.6 of 2025.
    EXPECT_EQ(milliemes(acre(2025, "SERV_TX_COT_1")), 12300);
    EXPECT_TRUE(acre(2025, "DATE_CHGT_TAUX").isNull());
    // Half of 25.6 is 12.8 until the end of June, then three quarters make 19.2 from the change
    // date.
    EXPECT_EQ(milliemes(acre(2026, "SERV_TX_COT_1")), 12800);
    EXPECT_EQ(acre(2026, "DATE_CHGT_TAUX").toDateTime().date(), QDate(2026, 7, 1));
    EXPECT_EQ(milliemes(acre(2026, "SERV_TX_COT_CHGT")), 19200);
    // The halves are rounded to one decimal: 21.1 / 2 = 10.55 gives 10.6, and 23.1 / 2 = 11.55
    // gives 11.6. The change in 2024 comes from the full rate and not from the reduction, which
    // stays at half.
    EXPECT_EQ(milliemes(acre(2024, "SERV_TX_COT_1")), 10600);
    EXPECT_EQ(milliemes(acre(2024, "SERV_TX_COT_CHGT")), 11600);
    // the income tax is not reduced
    EXPECT_EQ(milliemes(acre(2026, "SERV_TX_IMP_1")), 2200);
    EXPECT_EQ(acre(2026, "SUPP_POSSIBLE").toString(), QStringLiteral("F"));
    // A start after 1 April 2020 belongs to the other table alone, so this one must stay empty.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACCRE")).toInt(), 0);
    TSStoredProc& dates = module->SpAccreDates_2020;
    dates.Prepare();
    dates.ExecProc();
    // The start of 3 June 2025 falls in the second quarter. The first period covers the rest of it
    // and the three quarters that follow, which end on 31 March 2026.
    EXPECT_EQ(dates.ParamByName(QStringLiteral("DATE_FIN_1")).AsDateTime().date(), QDate(2026, 3, 31));
}

TEST_F(Cotisations, TheAcreSchemeFollowsTheStartOfActivity)
{
    struct Cas {
        QDate debut;
        int accre, accre2020;
    };
    // The two starts are one day apart, on either side of the limit. Each must fill one table and
    // leave the other with no row of its own.
    const Cas cas[] = {{QDate(2020, 3, 31), 14, 0}, {QDate(2020, 4, 1), 0, 7}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.debut.toString(Qt::ISODate).toStdString());
        // Both tables are emptied so that the rows counted come from the current case and not from
        // the one before.
        sql(QStringLiteral("DELETE FROM ACCRE"));
        sql(QStringLiteral("DELETE FROM ACCRE_2020"));
        const TValeursCotisations artisan = societe(3, "A", c.debut);
        entreprise(artisan);
        recalculer(artisan);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACCRE WHERE SUPP_POSSIBLE = 'F'")).toInt(), c.accre);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACCRE_2020 WHERE SUPP_POSSIBLE = 'F'")).toInt(), c.accre2020);
    }
    // Before April 2020: a quarter, a half then three quarters of the full rate, to one decimal
    // (services 23.1 in 2016); a row the user made is left alone.
    sql(QStringLiteral("UPDATE OR INSERT INTO ACCRE (ANNEE, SERV_TX_COT_1, SUPP_POSSIBLE) VALUES (2017, 1.5, 'T') MATCHING (ANNEE)"));
    const TValeursCotisations ancien = societe(3, "A", QDate(2016, 5, 15));
    entreprise(ancien);
    recalculer(ancien);
    // From 23.1, a quarter is 5.775, stored as 5.8; a half is 11.55, stored as 11.6; three
    // quarters are 17.325, stored as 17.3. The income tax stays at its full 1.7 even in the third
    // period.
    for (const auto& [colonne, attendu] :
        {std::pair{"SERV_TX_COT_1", 5800}, {"SERV_TX_COT_2", 11600}, {"SERV_TX_COT_3", 17300}, {"SERV_TX_IMP_3", 1700}})
        EXPECT_EQ(milliemes(valeur(QStringLiteral("SELECT %1 FROM ACCRE WHERE ANNEE = 2016").arg(QLatin1String(colonne)))), attendu) << colonne;
    // The row for 2017 was marked 'T' in SUPP_POSSIBLE before the run, and its 1.5 is still there
    // afterwards.
    EXPECT_EQ(milliemes(valeur(QStringLiteral("SELECT SERV_TX_COT_1 FROM ACCRE WHERE ANNEE = 2017"))), 1500);
}

TEST_F(Cotisations, AYearWithoutOfficialFiguresTakesTheLatestOnesAndTheStartSaysSoOnce)
{
    TValeursCotisations commercant = societe(20, "T", QDate(2026, 1, 15));
    entreprise(commercant);
    recette(QDate(2026, 5, 2), 100); // the first year had turnover: no question
    // The clock moves into 2027, a year with no figures yet, and the start has to create its row.
    horloge(QDate(2027, 3, 1));
    OuvertureTauxCotisations();
    EXPECT_EQ(valeur(QStringLiteral("SELECT MAX(ANNEE) FROM PERIODES")).toInt(), 2027);
    EXPECT_EQ(milliemes(periode(2027, "BIENS_SEUIL")), 203100000);
    EXPECT_EQ(milliemes(periode(2027, "SERV_SEUIL")), 83600000);
    EXPECT_EQ(milliemes(periode(2027, "BIENS_COTIS")), 12300);
    // The row records the year it was copied from, which the list and the message both show. For
    // 2026, which has its own figures, the column stays null.
    EXPECT_EQ(periode(2027, "ANNEE_REPRISE").toInt(), 2026);
    EXPECT_TRUE(periode(2026, "ANNEE_REPRISE").isNull());
    EXPECT_EQ(milliemes(formation(2027)), 100);
    const QStringList annonce{
        QStringLiteral("Les taux officiels de 2027 ne sont pas connus de cette version : ceux de 2026 ont été repris. Vérifiez-les "
                       "dans « Taux de cotisations sociales et d'imposition ».")};
    EXPECT_EQ(messages.textsOf(Kind::Info), annonce);
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    messages.clear();
    // The second start finds 2027 already filled from 2026, so it has nothing new to announce.
    OuvertureTauxCotisations();
    EXPECT_TRUE(messages.calls().empty());

    // Overseas figures stop after 2024: the first start says it of each year that took them.
    messages.clear();
    TValeursCotisations outreMer = societe(10, "A", QDate(2014, 2, 1));
    entreprise(outreMer);
    // The clock goes back to 2026, but the row for 2027 made above is still stored. It is
    // rewritten for the new activity along with the others, which is why a message for 2027 is
    // expected as well.
    horloge(QDate(2026, 3, 1));
    OuvertureTauxCotisations();
    EXPECT_EQ(milliemes(periode(2025, "BIENS_COTIS")), 8200);
    EXPECT_EQ(periode(2025, "ANNEE_REPRISE").toInt(), 2024);
    // The rate of the third sub-period is copied from 2024 with the rest, and here it equals the
    // full rate of 8.2.
    EXPECT_EQ(milliemes(periode(2025, "TAUX_BIENS_3_DOM")), 8200);
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList({QStringLiteral("Les taux officiels de 2025 ne sont pas connus de cette version : ceux de 2024 ont été repris. Vérifiez-les "
                                    "dans « Taux de cotisations sociales et d'imposition »."),
            QStringLiteral("Les taux officiels de 2026 ne sont pas connus de cette version : ceux de 2024 ont été repris. Vérifiez-les "
                           "dans « Taux de cotisations sociales et d'imposition »."),
            QStringLiteral("Les taux officiels de 2027 ne sont pas connus de cette version : ceux de 2024 ont été repris. Vérifiez-les "
                           "dans « Taux de cotisations sociales et d'imposition ».")}));
}

TEST_F(Cotisations, AForcedYearHoldsThroughStartsAndActivityChanges)
{
    const TValeursCotisations commercant = societe(20, "T", QDate(2018, 3, 1));
    entreprise(commercant);
    recalculer(commercant);
    // Each value differs from what a run would write, including the chamber fee and VALEUR_CA, so
    // one column overwritten by mistake is enough to fail.
    sql(QStringLiteral("UPDATE PERIODES SET BIENS_COTIS = 15.0, TFC_BIENS_COTIS = 0.5, VALEUR_CA = 0, FORCER_TAUX = 'T' WHERE ANNEE = 2025"));
    sql(QStringLiteral("UPDATE CONT_FORM_PRO SET TX_CONT_FORM = 0.9, FORCER_TAUX = 'T' WHERE ANNEE = 2025"));
    OuvertureTauxCotisations();
    // The activity changes from code 20 to code 0, which would rewrite 2025 if it were not forced.
    recalculer(societe(0, "A", QDate(2018, 3, 1)));
    EXPECT_EQ(milliemes(periode(2025, "BIENS_COTIS")), 15000);
    EXPECT_EQ(milliemes(periode(2025, "TFC_BIENS_COTIS")), 500);
    EXPECT_EQ(periode(2025, "VALEUR_CA").toInt(), 0);
    EXPECT_EQ(milliemes(formation(2025)), 900);
    // 2024 is not forced and moves to the 0.3 of the new activity, where the trader had 0.1. This
    // shows that the run did take place and passed over 2025 alone by choice.
    EXPECT_EQ(milliemes(formation(2024)), 300);
    // the default load of the rate form, and the next run once unforced
    module->VaDovuzADO.ExecSQL(QStringLiteral("UPDATE PERIODES SET FORCER_TAUX = 'F' WHERE ANNEE = 2025"));
    // The defaults are asked of the procedure directly: it returns the official 12.3 for 2025
    // while the row still holds 15.0, so asking for them does not change the row.
    TSStoredProc defaut;
    defaut.SetDatabase(&base());
    defaut.StoredProcName = QStringLiteral("TAUX_DEFAUT");
    defaut.Prepare();
    defaut.ParamByName(QStringLiteral("ANNEE")).SetAsInteger(2025);
    defaut.ParamByName(QStringLiteral("ACTIVITE")).SetAsInteger(20);
    defaut.ExecProc();
    EXPECT_EQ(milliemes(defaut.ParamByName(QStringLiteral("BIENS_COTIS")).Value()), 12300);
    EXPECT_EQ(milliemes(defaut.ParamByName(QStringLiteral("BIENS_SEUIL")).Value()), 188700000);
    // Once the mark is back to 'F', an ordinary run puts 12.3 over the 15.0.
    recalculer(commercant);
    EXPECT_EQ(milliemes(periode(2025, "BIENS_COTIS")), 12300);
}

TEST_F(Cotisations, TheDefaultRatesOfEachYearAreTheOneBodysUnderTheirOlderNames)
{
    entreprise(societe(11, "A", QDate(2014, 2, 1))); // overseas goods and services: every output has a value
    // The list is compared with the names the procedure declares, in their order, so an output
    // added, renamed or moved has to be changed here too.
    const QStringList sorties{QStringLiteral("BIENS_COTIS"), QStringLiteral("BIENS_IMPOTS"), QStringLiteral("SERV_COTIS"),
        QStringLiteral("SERV_IMPOTS"), QStringLiteral("TX_CONT_FP"), QStringLiteral("NB_EXO"), QStringLiteral("NB_TRIM_PREM_PER"),
        QStringLiteral("TX_COT_SERV_PER1"), QStringLiteral("TX_IMP_SERV_PER1"), QStringLiteral("TX_COT_SERV_PER2"),
        QStringLiteral("TX_IMP_SERV_PER2"), QStringLiteral("TX_COT_BIENS_PER1"), QStringLiteral("TX_IMP_BIENS_PER1"),
        QStringLiteral("TX_COT_BIENS_PER2"), QStringLiteral("TX_IMP_BIENS_PER2"), QStringLiteral("TFC_BIENS_COTIS"), QStringLiteral("TFC_SERV_COTIS"),
        QStringLiteral("DATE_1_DOM"), QStringLiteral("DATE_2_DOM"), QStringLiteral("DATE_3_DOM"), QStringLiteral("TAUX_BIENS_1_DOM"),
        QStringLiteral("TAUX_BIENS_2_DOM"), QStringLiteral("TAUX_BIENS_3_DOM"), QStringLiteral("TAUX_SERV_1_DOM"), QStringLiteral("TAUX_SERV_2_DOM"),
        QStringLiteral("TAUX_SERV_3_DOM")};
    // The procedure is returned, and not just a value, because the caller still has to read its
    // list of parameters and each output. The inputs are set after Prepare(), which makes the
    // parameters known.
    const auto executer = [this](const QString& nom, const std::vector<std::pair<const char*, int>>& entrees) {
        auto procedure = std::make_unique<TSStoredProc>();
        procedure->SetDatabase(&base());
        procedure->StoredProcName = nom;
        procedure->Prepare();
        for (const auto& [entree, valeur] : entrees)
            procedure->ParamByName(QLatin1String(entree)).SetAsInteger(valeur);
        procedure->ExecProc();
        return procedure;
    };
    struct Cas {
        const char* procedure;
        std::vector<std::pair<const char*, int>> entrees;
        int annee; // of the one body
    };
    // The procedure for 2009 to 2012 can be called without a year and must then answer as 2012
    // does; given 2010, it must answer as 2010 does. The others stand for a single year.
    const Cas cas[] = {
        {"TAUX_DEFAUT_2009_2012", {{"ACTIVITE", 11}}, 2012},
        {"TAUX_DEFAUT_2009_2012", {{"ACTIVITE", 11}, {"ANNEE", 2010}}, 2010},
        {"TAUX_DEFAUT_2013", {{"ACTIVITE", 11}}, 2013},
        {"TAUX_DEFAUT_2021", {{"ACTIVITE", 11}}, 2021},
        {"TAUX_DEFAUT_2022", {{"ACTIVITE", 2}}, 2022},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.procedure)).arg(c.annee).toStdString());
        const auto ancienne = executer(QLatin1String(c.procedure), c.entrees);
        // The activity is taken from the first input of the case, so ACTIVITE has to stay at the
        // head of each list.
        const auto corps = executer(QStringLiteral("TAUX_DEFAUT"), {{"ANNEE", c.annee}, {"ACTIVITE", c.entrees.front().second}});
        QStringList noms;
        // Inputs are left out: they differ between the two procedures, as the older names carry
        // their year in the name.
        for (const TParam& sortie : ancienne->Params().All())
            if (sortie.ParamType() == ptOutput)
                noms << sortie.Name();
        EXPECT_EQ(noms, sorties);
        for (const QString& nom : sorties)
            EXPECT_EQ(ancienne->ParamByName(nom).Value(), corps->ParamByName(nom).Value()) << nom.toStdString();
    }
}

TEST_F(Cotisations, OneRunLandsWholeOrNotAtAll)
{
    const TValeursCotisations commercant = societe(21, "T", QDate(2012, 3, 1));
    entreprise(commercant);
    // A snapshot of the tables as text, compared whole after each step below, so that a change in
    // any row it covers is seen.
    const QString avant = tables();
    // A refused settings save drops what the run put in the cache.
    TRecalculTaux(*module).RecalculTauxCotisations(commercant);
    // At this point the run has changed the dataset's cache and nothing else: updates are pending
    // while the tables read the same as before.
    EXPECT_TRUE(module->QrPeriodes.UpdatesPending());
    EXPECT_EQ(tables(), avant);
    // A failure at the 2015 row at start leaves every row as it was.
    sql(QStringLiteral("CREATE EXCEPTION REFUS_2015 'refus'"));
    // The trigger refuses one year in the middle of the range, so the run fails after other years
    // may already have been written. This is what shows whether the rows are stored together.
    sql(QStringLiteral("CREATE TRIGGER PERIODES_REFUS_2015 FOR PERIODES BEFORE UPDATE AS BEGIN "
                       "IF (NEW.ANNEE = 2015) THEN EXCEPTION REFUS_2015; END"));
    EXPECT_ANY_THROW(OuvertureTauxCotisations());
    // A transaction left open after the failure would keep its locks and take in whatever is
    // written next.
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    EXPECT_EQ(tables(), avant);
    // With the trigger gone, the same start has to go through, which shows that the failure left
    // nothing behind to block it.
    sql(QStringLiteral("DROP TRIGGER PERIODES_REFUS_2015"));
    OuvertureTauxCotisations();
    EXPECT_NE(tables(), avant);
    EXPECT_EQ(milliemes(periode(2015, "SERV_COTIS")), 22900);
}

TEST_F(Cotisations, TheStartPassesOverTheRowsAnotherWorkstationHolds)
{
    const TValeursCotisations liberal = societe(7, "C", QDate(2020, 6, 1));
    entreprise(liberal);
    recalculer(liberal);
    // The right values are taken from the run itself, before the rows are spoiled, so the test
    // does not repeat the figures.
    const QVariant legal = periode(2024, "SERV_COTIS");
    const QVariant formationLegale = formation(2024);
    // The ACRE rows become one string, sorted by year in the inner query so that two readings can
    // be compared.
    const QString acre = QStringLiteral("SELECT LIST(ANNEE || ':' || SERV_TX_COT_1, ' ') FROM (SELECT * FROM ACCRE_2020 ORDER BY ANNEE)");
    const QString acreLegale = valeur(acre).toString();
    // With no row the string would be empty, and the later comparisons would pass without checking
    // anything.
    ASSERT_FALSE(acreLegale.isEmpty());
    // Two years left wrong; another workstation, in the middle of a change, holds 2025 and the
    // ACRE rows.
    sql(QStringLiteral("UPDATE PERIODES SET SERV_COTIS = 99 WHERE ANNEE IN (2024, 2025)"));
    sql(QStringLiteral("UPDATE CONT_FORM_PRO SET TX_CONT_FORM = 9 WHERE ANNEE IN (2024, 2025)"));
    sql(QStringLiteral("UPDATE ACCRE_2020 SET SERV_TX_COT_1 = 1"));
    const QString acreFaussee = valeur(acre).toString();
    TDatabase autre;
    // The other connection writes values of its own, 98, 8 and 2, and does not commit them. They
    // differ from the 99, 9 and 1 stored here and from the legal rates, so a reading tells which
    // of the three is in place.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE PERIODES SET SERV_COTIS = 98 WHERE ANNEE = 2025"));
    autre.ExecSQL(QStringLiteral("UPDATE CONT_FORM_PRO SET TX_CONT_FORM = 8 WHERE ANNEE = 2025"));
    autre.ExecSQL(QStringLiteral("UPDATE ACCRE_2020 SET SERV_TX_COT_1 = 2"));

    OuvertureTauxCotisations();
    // Passing over held rows must still end the run properly, with no open transaction and no
    // update waiting in either dataset.
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    EXPECT_FALSE(module->QrPeriodes.UpdatesPending());
    EXPECT_FALSE(module->QrContFormPro.UpdatesPending());
    // The year that nobody holds is put right in the same start that leaves 2025 alone: one locked
    // row does not cost the others their correction.
    EXPECT_EQ(periode(2024, "SERV_COTIS"), legal);
    EXPECT_EQ(formation(2024), formationLegale);
    // Still the committed 99: neither the legal rate nor the 98 that the other workstation has not
    // committed.
    EXPECT_EQ(milliemes(periode(2025, "SERV_COTIS")), 99000);
    EXPECT_EQ(milliemes(formation(2025)), 9000);
    // The other workstation changed every ACRE row, so the whole table has to be as it was
    // spoiled.
    EXPECT_EQ(valeur(acre).toString(), acreFaussee);

    // Once the other workstation lets go, the next start writes them.
    autre.Rollback();
    OuvertureTauxCotisations();
    EXPECT_NE(milliemes(periode(2025, "SERV_COTIS")), 99000);
    EXPECT_NE(milliemes(formation(2025)), 9000);
    EXPECT_EQ(valeur(acre).toString(), acreLegale);
}

TEST_F(Cotisations, EachCodeTakesItsColumnsFeesAndTrainingRate)
{
    // The company is taken by value and changed as a copy, so each row of the table can add its
    // own traits without touching another.
    const auto avec = [](TValeursCotisations v, auto&& changer) {
        changer(v);
        return v;
    };
    const auto alsace = [](TValeursCotisations& v) { v.EntAlsace = QStringLiteral("T"); };
    const auto principale = [](TValeursCotisations& v) { v.EntCipavPrinc = QStringLiteral("T"); };
    const auto registres = [](TValeursCotisations& v) {
        v.NumRCS = QStringLiteral("123 456 789 RCS Lyon");
        v.NumRM = QStringLiteral("123 456 789 RM 69");
    };
    // Attached from 2019, which lets the cases look at the training rate on both sides of that
    // year: 0.1 in 2018 and 0.2 in 2019.
    const auto ssi2019 = [](TValeursCotisations& v) {
        v.SSI = QStringLiteral("T");
        v.AnneeSSI = 2019;
    };
    const QDate avant2015(2014, 5, 10);
    // An expected value is in thousandths whatever the column holds, so a rate of 12 is 12000, and
    // a count is scaled in the same way: 24 in NB_EXO is written 24000.
    struct Cas {
        TValeursCotisations societe;
        const char* avant; // what the row held before the run, when a column is not written
        int annee;
        const char* colonne; // of PERIODES, or CFP for the training rate
        qint64 attendu;
    };
    // Many cases come in pairs that differ by one trait. Code 6 in 2016 gives 22.9 for goods with
    // EntCipavPrinc and 13.4 without. Code 1 pays 0.007 with both registrations, and 0.29 on goods
    // but 0.65 on services in Alsace. A case that sets 9.9 beforehand and expects 9900 covers a
    // column that the run does not write for that year.
    const Cas cas[] = {
        {societe(0, "A", avant2015), "", 2010, "BIENS_COTIS", 12000},
        {societe(0, "A", avant2015), "", 2010, "TFC_BIENS_COTIS", 0},
        {avec(societe(6, "C", avant2015), principale), "", 2016, "BIENS_COTIS", 22900},
        {avec(societe(6, "C", avant2015), principale), "", 2016, "SERV_COTIS", 22900},
        {societe(6, "C", avant2015), "", 2016, "BIENS_COTIS", 13400},
        {societe(46, "C", avant2015), "", 2022, "SERV_COTIS", 22200},
        {societe(66, "C", avant2015), "", 2022, "SERV_COTIS", 22200},
        {societe(6, "C", avant2015), "", 2022, "SERV_COTIS", 22000},
        {avec(societe(1, "A", QDate(2010, 4, 1)), registres), "", 2016, "TFC_BIENS_COTIS", 7},
        {avec(societe(1, "A", QDate(2010, 4, 1)), registres), "", 2016, "TFC_SERV_COTIS", 7},
        {avec(societe(1, "A", QDate(2010, 4, 1)), alsace), "", 2016, "TFC_BIENS_COTIS", 290},
        {avec(societe(1, "A", QDate(2010, 4, 1)), alsace), "", 2016, "TFC_SERV_COTIS", 650},
        {avec(societe(10, "A", avant2015), alsace), "", 2016, "TFC_BIENS_COTIS", 220},
        {societe(4, "A", QDate(2010, 4, 1)), "", 2013, "TFC_SERV_COTIS", 480},
        {societe(24, "T", QDate(2010, 4, 1)), "", 2013, "TFC_SERV_COTIS", 480},
        {societe(24, "T", QDate(2010, 4, 1)), "", 2013, "TFC_BIENS_COTIS", 0},
        {societe(65, "C", QDate(2016, 4, 1)), "", 2018, "TFC_BIENS_COTIS", 0},
        {avec(societe(20, "T", avant2015), alsace), "", 2016, "CFP", 100},
        {avec(societe(20, "T", avant2015), alsace), "", 2016, "TFC_BIENS_COTIS", 15},
        {avec(societe(0, "A", avant2015), alsace), "", 2016, "CFP", 170},
        {avec(societe(0, "A", avant2015), alsace), "", 2017, "CFP", 300},
        {societe(0, "A", avant2015), "", 2010, "CFP", 0},
        {avec(societe(7, "C", QDate(2015, 3, 1)), ssi2019), "", 2018, "CFP", 100},
        {avec(societe(7, "C", QDate(2015, 3, 1)), ssi2019), "", 2019, "CFP", 200},
        {avec(societe(7, "C", QDate(2015, 3, 1)), ssi2019), "", 2022, "CFP", 200},
        {societe(7, "C", QDate(2015, 3, 1)), "", 2022, "CFP", 100},
        // from 2023 every liberal profession pays the official rate of its kind, attached or not
        {avec(societe(7, "C", QDate(2015, 3, 1)), ssi2019), "", 2026, "CFP", 200},
        {societe(7, "C", QDate(2015, 3, 1)), "", 2023, "CFP", 200},
        {societe(67, "C", QDate(2015, 3, 1)), "", 2022, "CFP", 100},
        {societe(67, "C", QDate(2015, 3, 1)), "", 2026, "CFP", 200},
        // a regulated profession too, from the first year of the contribution
        {societe(45, "C", QDate(2009, 3, 1)), "", 2010, "CFP", 0},
        {societe(45, "C", QDate(2009, 3, 1)), "", 2011, "CFP", 200},
        {societe(47, "C", QDate(2009, 3, 1)), "", 2012, "CFP", 200},
        {societe(57, "C", QDate(2009, 3, 1)), "", 2026, "CFP", 200},
        {societe(13, "A", avant2015), "", 2021, "TAUX_BIENS_1_DOM", 0},
        {societe(13, "A", avant2015), "", 2021, "TAUX_SERV_1_DOM", 3700},
        {societe(13, "A", avant2015), "", 2021, "TAUX_SERV_2_DOM", 11000},
        {societe(13, "A", avant2015), "", 2021, "TAUX_SERV_3_DOM", 14700},
        {societe(13, "A", avant2015), "UPDATE PERIODES SET TAUX_SERV_1_DOM = 9.9 WHERE ANNEE = 2019", 2019, "TAUX_SERV_1_DOM", 9900},
        {societe(56, "C", avant2015), "", 2022, "TAUX_SERV_3_DOM", 14800},
        {societe(12, "A", avant2015), "UPDATE PERIODES SET SERV_COTIS = 9.9 WHERE ANNEE = 2012", 2012, "SERV_COTIS", 9900},
        {societe(12, "A", avant2015), "", 2013, "SERV_COTIS", 16400},
        {societe(16, "C", avant2015), "", 2016, "TX_COT_SERV_PER1", 7700},
        {societe(16, "C", avant2015), "", 2016, "TX_COT_SERV_PER2", 15300},
        {societe(17, "C", avant2015), "", 2016, "TX_COT_BIENS_PER1", 0},
        {societe(17, "C", avant2015), "", 2016, "NB_TRIM_PREM_PER", 8000},
        {societe(30, "T", avant2015), "", 2016, "NB_EXO", 24000},
        {societe(30, "T", avant2015), "", 2016, "TFC_BIENS_COTIS", 15},
        {societe(2, "A", avant2015), "", 2016, "TFC_SERV_COTIS", 0},
        {societe(12, "A", avant2015), "", 2016, "TFC_SERV_COTIS", 480},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.societe.Activite).arg(c.annee).arg(QLatin1String(c.colonne)).toStdString());
        // The earlier value has to be in the row before the run, since the point is to see whether
        // the run leaves it there.
        if (*c.avant)
            sql(QString::fromLatin1(c.avant));
        entreprise(c.societe);
        recalculer(c.societe);
        // CFP is not a column of PERIODES; it sends the reading to the table of training rates
        // instead.
        EXPECT_EQ(milliemes(QLatin1String(c.colonne) == QLatin1String("CFP") ? formation(c.annee) : periode(c.annee, c.colonne)), c.attendu);
    }
    // none of these starts needs the first year's answer, and a liberal profession never does
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
}

TEST_F(Cotisations, OverseasRowsTakeTheSubPeriodDatesEveryYearAndTheMainlandClearsThem)
{
    // The start is in the second quarter of 2014, so the first sub-period ends after the three
    // quarters that follow, on 31 March 2015. The second ends a year later, and the third date is
    // the day after that.
    const TValeursCotisations outreMer = societe(13, "A", QDate(2014, 5, 10));
    entreprise(outreMer);
    recalculer(outreMer);
    // The dates depend on the start of activity and not on the year of the row, so 2012 holds the
    // same ones although it comes before the start.
    for (int annee : {2012, 2019, 2024}) {
        EXPECT_EQ(periode(annee, "DATE_1_DOM").toDateTime().date(), QDate(2015, 3, 31)) << annee;
        EXPECT_EQ(periode(annee, "DATE_2_DOM").toDateTime().date(), QDate(2016, 3, 31)) << annee;
        EXPECT_EQ(periode(annee, "DATE_3_DOM").toDateTime().date(), QDate(2016, 4, 1)) << annee;
    }
    // Same start and same rows, but a mainland code: the run has to remove what the overseas one
    // wrote, not just leave those columns out.
    const TValeursCotisations metropole = societe(3, "A", QDate(2014, 5, 10));
    entreprise(metropole);
    recalculer(metropole);
    EXPECT_TRUE(periode(2019, "DATE_1_DOM").isNull());
    // These two accept a null as well as a zero, because milliemes() turns both into 0; the date
    // above has to be null.
    EXPECT_EQ(milliemes(periode(2019, "TAUX_SERV_1_DOM")), 0);
    EXPECT_EQ(milliemes(periode(2019, "NB_EXO")), 0);
}

TEST_F(Cotisations, AnActivityOutsideTheTableChangesNoRate)
{
    const TValeursCotisations commercant = societe(20, "T", QDate(2014, 5, 10));
    entreprise(commercant);
    recalculer(commercant);
    // The snapshot is taken once, after a normal run, so each unknown code is compared with the
    // same state and a slow drift from one to the next would show.
    const QString avant = tables();
    for (int inconnu : {-1, 8, 25}) {
        // A copy of a valid company with the code alone changed, so nothing else can explain a
        // difference.
        TValeursCotisations v = commercant;
        v.Activite = inconnu;
        recalculer(v);
        EXPECT_EQ(tables(), avant) << inconnu;
    }
}
