/*
 * Checks the dashboard's monthly series and top-five lists against invoices and ledger postings
 * that the tests insert themselves. MoisSuivis gives thirteen months ending at a date, and the
 * sales, treasury and income series are read with the same index: 0 is the month a year earlier,
 * 11 the month before the date and 12 the month of the date. Rows are written before a series is
 * asked for, so the figures come from the database and not from prepared results.
 */
#include "TableauBordFixture.h"

#include "SuiviMensuel.h"
#include "TableauBord.h"

namespace {

using SuiviMensuelGraphiques = TableauBordFixture;

TEST_F(SuiviMensuelGraphiques, ThirteenMonthsFromTheSameMonthOfThePreviousYear)
{
    const std::vector<TMoisSuivi> mois = MoisSuivis(QDate(2024, 3, 15));
    // The size is asserted, not just expected, because front(), back() and the index below need
    // the months to be there.
    ASSERT_EQ(mois.size(), 13u);
    EXPECT_EQ(mois.front().MoisAnnee, QStringLiteral("03/2023"));
    EXPECT_EQ(mois.front().Mois, QStringLiteral("03"));
    // Ten months after 03/2023 is 01/2024, so this entry shows that the year changes with the
    // month.
    EXPECT_EQ(mois[10].MoisAnnee, QStringLiteral("01/2024"));
    EXPECT_EQ(mois.back().MoisAnnee, QStringLiteral("03/2024"));
    EXPECT_EQ(mois.back().Debut, QDate(2024, 3, 1));
    EXPECT_EQ(mois.back().Fin, QDate(2024, 3, 31));
    EXPECT_EQ(MoisSuivis(QDate(2024, 1, 9)).front().MoisAnnee, QStringLiteral("01/2023"));
}

TEST_F(SuiviMensuelGraphiques, EachMonthBesideTheSameMonthAYearEarlier)
{
    // The two February invoices fall on the last day of their month, one in a leap year and one
    // not, so a month cut a day short would lose its amount.
    factureReglee(QStringLiteral("FA001"), QDate(2024, 2, 29), 300);
    factureReglee(QStringLiteral("FA002"), QDate(2023, 2, 28), 200);
    factureReglee(QStringLiteral("FA003"), QDate(2023, 3, 2), 50);
    const std::vector<TSuiviVentes> lignes = SuiviVentes(QDate(2024, 3, 15), QStringLiteral("TOUTES"));
    ASSERT_EQ(lignes.size(), 13u);
    const TSuiviVentes& fevrier = lignes[11];
    EXPECT_EQ(fevrier.Mois.MoisAnnee, QStringLiteral("02/2024"));
    EXPECT_DOUBLE_EQ(fevrier.MntCA, 300);
    EXPECT_DOUBLE_EQ(fevrier.MntCAMoins1, 200);
    // The 50 of March 2023 counts twice: as the turnover of the first month and as the earlier
    // year's figure of the last one, 03/2024.
    EXPECT_DOUBLE_EQ(lignes[0].MntCA, 50);
    EXPECT_DOUBLE_EQ(lignes[12].MntCAMoins1, 50);
}

struct SuiviMensuel2025 : TableauBordFixture {
    // The clock is set in the constructor because GoogleTest runs it before SetUp, so whatever
    // SetUp reads from it is already in 2025.
    SuiviMensuel2025() { Horloge = QDateTime(QDate(2025, 3, 15), QTime(10, 0)); }
};

TEST_F(SuiviMensuel2025, FebruaryOfTheYearAfterALeapYearComparesTheWholeLeapFebruary)
{
    // Moving 28 February 2025 back one year gives 28 February 2024, which would miss this invoice.
    // The earlier month has to run to its own last day.
    factureReglee(QStringLiteral("FA001"), QDate(2024, 2, 29), 300);
    const std::vector<TSuiviVentes> lignes = SuiviVentes(QDate(2025, 3, 15), QStringLiteral("TOUTES"));
    EXPECT_EQ(lignes[11].Mois.MoisAnnee, QStringLiteral("02/2025"));
    EXPECT_DOUBLE_EQ(lignes[11].MntCAMoins1, 300);
}

TEST_F(SuiviMensuelGraphiques, TreasuryRunsFromThePostingsBeforeTheWindowAndLeavesOpeningJournalsOut)
{
    // This posting precedes the first month, 03/2023, and still gives that month its balance of
    // 1000: the series carries a running balance, not the movements of the month.
    ecriture(QDate(2023, 1, 10), QStringLiteral("512000"), 1000, 0);
    ecriture(QDate(2023, 1, 1), QStringLiteral("512000"), 5000, 0, QStringLiteral("AN"));
    // The credit of 200 lowers the balance from April on: 1000 - 200 = 800, which stays until the
    // last month because nothing else moves the account.
    ecriture(QDate(2023, 4, 10), QStringLiteral("512000"), 0, 200);
    ecriture(QDate(2023, 4, 12), QStringLiteral("530000"), 80, 0);
    // This posting is in journal RP and is left out like the AN one above, so MntCcp stays at 0
    // and not 30.
    ecriture(QDate(2023, 4, 12), QStringLiteral("514000"), 30, 0, QStringLiteral("RP"));
    const std::vector<TSuiviTreso> lignes = SuiviTreso(QDate(2024, 3, 15));
    ASSERT_EQ(lignes.size(), 13u);
    EXPECT_DOUBLE_EQ(lignes[0].MntBqe, 1000);
    EXPECT_DOUBLE_EQ(lignes[1].MntBqe, 800);
    EXPECT_DOUBLE_EQ(lignes[12].MntBqe, 800);
    EXPECT_DOUBLE_EQ(lignes[12].MntCai, 80);
    EXPECT_DOUBLE_EQ(lignes[12].MntCcp, 0);
}

TEST_F(SuiviMensuelGraphiques, ProductsAndChargesOfEachMonth)
{
    // Products count credit less debit, 900 - 100 = 800, and charges count the debit of 250. The
    // 7000 in journal AN is left out.
    ecriture(QDate(2024, 2, 10), QStringLiteral("706000"), 0, 900);
    ecriture(QDate(2024, 2, 11), QStringLiteral("706000"), 100, 0);
    ecriture(QDate(2024, 2, 11), QStringLiteral("606000"), 250, 0);
    ecriture(QDate(2024, 2, 1), QStringLiteral("706000"), 0, 7000, QStringLiteral("AN"));
    const std::vector<TSuiviPC> lignes = SuiviProduitsCharges(QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(lignes[11].MntProduits, 800);
    EXPECT_DOUBLE_EQ(lignes[11].MntCharges, 250);
    // March has no posting and shows 0: these amounts belong to one month and are not carried
    // forward as the treasury is.
    EXPECT_DOUBLE_EQ(lignes[12].MntProduits, 0);
}

TEST_F(SuiviMensuelGraphiques, TopFivesRankSummedArticlesAndAccounts)
{
    // Adds one document line. The article and the document are written with UPDATE OR INSERT, so
    // FA1 can be given two lines without a duplicate key.
    const auto ligne = [this](const char* doc, const char* type, const char* article, double ht) {
        sql(QStringLiteral("UPDATE OR INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT) VALUES (:C, :C) MATCHING (ART_CODE)"),
            {{QStringLiteral("C"), QString::fromLatin1(article)}});
        sql(QStringLiteral("UPDATE OR INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, DF_REGLEE, DF_DATE_REGLEE, DF_DEBOURS, ID_EXERCICE) "
                           "VALUES (:D, :T, '2024-02-01', 'T', '2024-02-01', 'F', 1) MATCHING (DF_NUM, DF_TYPE)"),
            {{QStringLiteral("D"), QString::fromLatin1(doc)}, {QStringLiteral("T"), QString::fromLatin1(type)}});
        // The line number comes from the count over the whole table, so it differs for each call
        // even across documents.
        const int n = valeur(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF")).toInt();
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(doc)}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(type)},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_LIG"), n + 1}, {QStringLiteral("ART_CODE"), QString::fromLatin1(article)},
                {QStringLiteral("DF_MNT_LIG_HT"), ht}});
    };
    ligne("FA1", "FA", "A", 300);
    // The credit note takes 150 off the 300 invoiced for A, leaving 150, the same as C. B comes
    // first with 200.
    ligne("AV1", "AV", "A", 150);
    ligne("FA1", "FA", "B", 200);
    ligne("FA2", "FA", "C", 150);
    const std::vector<TEntreeTop> ventes = TopVentes(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(ventes.size(), 3u);
    EXPECT_EQ(ventes[0].Nom, QStringLiteral("B"));
    // Invoiced less credited, then the code between equal amounts.
    EXPECT_EQ(ventes[1].Nom, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(ventes[1].Montant, 150);
    EXPECT_EQ(ventes[2].Nom, QStringLiteral("C"));

    // Six accounts, 601000 with 100 up to 606000 with 600, so that one has to drop out of a list
    // of five.
    for (int k = 1; k <= 6; ++k)
        ecriture(QDate(2024, 3, 2), QString::number(600000 + 1000 * k), 100 * k, 0);
    // If this AN posting counted, 601000 would reach 1100 and lead the list. It is the one that
    // drops out.
    ecriture(QDate(2024, 3, 2), QStringLiteral("601000"), 1000, 0, QStringLiteral("AN"));
    const std::vector<TEntreeTop> charges = TopCharges(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(charges.size(), 5u);
    EXPECT_EQ(charges[0].Code, QStringLiteral("606000"));
    EXPECT_EQ(charges[4].Code, QStringLiteral("602000"));
    EXPECT_EQ(TexteMontantTop(charges[0].Montant), QStringLiteral("600,00 €"));
    EXPECT_EQ(TexteMontantTop(-1234.5), QStringLiteral("- 1 234,50 €"));
    EXPECT_EQ(TexteMontantTop(0), QStringLiteral("0,00 €"));
    // The documents above name no client, so the sales fill the list of articles but leave the
    // list of clients empty.
    EXPECT_TRUE(TopClients(QDate(2024, 1, 1), QDate(2024, 12, 31)).empty());
}

} // namespace
