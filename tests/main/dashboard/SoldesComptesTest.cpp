// The accounting page's figures from one reading of the postings by day: the treasury balances
// of the chart and of the year's end, the products and charges of each month and the top five
// charges, the same as the postings' own sums, read within one refresh or alone.
#include "TableauBordFixture.h"

#include "Globales.h"
#include "SuiviMensuel.h"
#include "TableauBord.h"

#include <optional>

namespace {

// The expected figures are recomputed in SQL from the same postings, so a row added to ecritures
// moves both sides of the comparisons; only the literal ranking at the end of the test has to be
// updated by hand.
struct SoldesComptesTableauBord : TableauBordFixture {
    // Postings of every kind the page sorts: two bank accounts, the postal and cash accounts,
    // charges of classes 60 to 69 and one outside them, products, a customer account; opening
    // and carried-forward journals; some before the chart's window, some after today in the
    // fiscal year.
    void ecritures()
    {
        const struct {
            QDate jour;
            const char* compte;
            // Each row fills one side and leaves the other at 0. Account 601000 has one of each,
            // so its March charge is net: 400 − 50.50 = 349.50.
            double debit, credit;
            const char* journal;
        } lignes[] = {
            {QDate(2023, 1, 5), "512000", 800.10, 0, "BQ"},
            {QDate(2023, 1, 2), "512000", 5000, 0, "AN"},
            {QDate(2023, 2, 20), "530000", 40.35, 0, "CA"},
            {QDate(2023, 3, 1), "512100", 120, 0, "BQ"},
            {QDate(2023, 6, 30), "514000", 0, 75.25, "BQ"},
            {QDate(2023, 11, 15), "512000", 0, 10.01, "RP"},
            {QDate(2024, 1, 3), "606000", 33.33, 0, "AC"},
            {QDate(2024, 1, 3), "512000", 0, 33.33, "BQ"},
            {QDate(2024, 2, 29), "706000", 0, 1200.10, "VE"},
            {QDate(2024, 2, 29), "708000", 12.5, 0, "VE"},
            {QDate(2024, 3, 1), "601000", 400, 0, "AC"},
            {QDate(2024, 3, 1), "601000", 0, 50.5, "AC"},
            {QDate(2024, 3, 2), "625000", 400, 0, "AC"},
            {QDate(2024, 3, 3), "6A0000", 999, 0, "AC"},
            {QDate(2024, 3, 4), "641000", 120.45, 0, "OD"},
            {QDate(2024, 3, 5), "651000", 120.45, 0, "OD"},
            {QDate(2024, 3, 6), "661000", 5, 0, "OD"},
            {QDate(2024, 3, 7), "681000", 700, 0, "OD"},
            {QDate(2024, 3, 9), "611000", 0.01, 0, "AN"},
            {QDate(2024, 3, 10), "411000", 300, 0, "VE"},
            {QDate(2024, 3, 14), "530000", 0, 12.2, "CA"},
            {QDate(2024, 3, 31), "512000", 99.99, 0, "BQ"},
            {QDate(2024, 11, 30), "512000", 0, 250, "BQ"},
            {QDate(2024, 12, 31), "514000", 60, 0, "BQ"},
        };
        for (const auto& l : lignes)
            ecriture(l.jour, QString::fromLatin1(l.compte), l.debit, l.credit, QString::fromLatin1(l.journal));
    }

    // What the postings themselves sum to, "AN" and "RP" left out.
    double somme(const QString& Prefixe, const QDate& Du, const QDate& Au, bool Credit = false)
    {
        // The sum is debit minus credit, and Credit flips the sign for products: 1200.10 − 12.50 =
        // 1187.60 for February 2024. The upper bound is midnight of the day after Au, excluded, so
        // the last day counts whole. The outer COALESCE turns a period without postings into 0.
        return valeur(QStringLiteral("SELECT COALESCE(SUM(IIF(:C = 1, -1, 1) * (COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0))), 0) "
                                     "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                                     "WHERE T.CODE_COMPTE LIKE :P || '%' AND T.DATE_PIECE >= :DU AND T.DATE_PIECE < :AU "
                                     "AND T.JOURNAL NOT IN ('AN', 'RP')"),
            {{QStringLiteral("C"), Credit ? 1 : 0}, {QStringLiteral("P"), Prefixe}, {QStringLiteral("DU"), Du.startOfDay()},
                {QStringLiteral("AU"), Au.addDays(1).startOfDay()}})
            .toDouble();
    }
    QString topAttendu(const QDate& Du, const QDate& Au)
    {
        // The inner query does the ordering because LIST joins rows in the order it receives them.
        // The two-character test leaves out 6A0000, which somme still counts under the prefix 6.
        // The cast to two decimals matches the text built by top.
        return valeur(
            QStringLiteral("SELECT LIST(CODE_COMPTE || '=' || CAST(CHARGES AS NUMERIC(18, 2)), ' ') FROM (SELECT FIRST 5 T.CODE_COMPTE, "
                           "SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS CHARGES FROM TRANSFERT_COMPTA T "
                           "JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE WHERE SUBSTRING(T.CODE_COMPTE FROM 1 FOR 2) BETWEEN '60' AND '69' "
                           "AND T.DATE_PIECE >= :DU AND T.DATE_PIECE < :AU AND T.JOURNAL NOT IN ('AN', 'RP') "
                           "GROUP BY T.CODE_COMPTE ORDER BY 2 DESC, 1)"),
            {{QStringLiteral("DU"), Du.startOfDay()}, {QStringLiteral("AU"), Au.addDays(1).startOfDay()}})
            .toString();
    }
    static QString top(const std::vector<TEntreeTop>& Entrees)
    {
        QStringList t;
        // QString::number writes a decimal point whatever the locale, as the SQL cast does, so the
        // two texts can be compared directly.
        for (const TEntreeTop& e : Entrees)
            t << e.Code + QStringLiteral("=") + QString::number(e.Montant, 'f', 2);
        return t.join(u' ');
    }
};

TEST_F(SoldesComptesTableauBord, EveryFigureIsThePostingsOwnSumWithinARefreshOrAlone)
{
    ecritures();
    const QDate jour = QDate(2024, 3, 15);
    // The postings are written once before the loop, so both passes read the same rows and must
    // give the same figures.
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh);
        // The optional lets the memory exist in one pass only and still live to the end of the
        // loop body; an object declared inside the if would be gone before the first reading.
        std::optional<TMemoireTableauBord> memoire;
        if (refresh)
            memoire.emplace();
        const std::vector<TSuiviTreso> treso = SuiviTreso(jour);
        // Both sizes are asserted because the loop below indexes pc with the positions of treso.
        ASSERT_EQ(treso.size(), 13u);
        const std::vector<TSuiviPC> pc = SuiviProduitsCharges(jour);
        ASSERT_EQ(pc.size(), 13u);
        for (std::size_t i = 0; i < treso.size(); ++i) {
            // The month comes from the treasury series and also bounds the products and charges,
            // so the two series must line up month by month.
            const TMoisSuivi& m = treso[i].Mois;
            // Treasury figures are running balances, hence the start in 1900, while products and
            // charges cover the month alone. The prefix 512 gathers both bank accounts, 512000 and
            // 512100.
            EXPECT_DOUBLE_EQ(treso[i].MntBqe, somme(QStringLiteral("512"), QDate(1900, 1, 1), m.Fin)) << m.MoisAnnee.toStdString();
            EXPECT_DOUBLE_EQ(treso[i].MntCcp, somme(QStringLiteral("514"), QDate(1900, 1, 1), m.Fin)) << m.MoisAnnee.toStdString();
            EXPECT_DOUBLE_EQ(treso[i].MntCai, somme(QStringLiteral("530"), QDate(1900, 1, 1), m.Fin)) << m.MoisAnnee.toStdString();
            EXPECT_DOUBLE_EQ(pc[i].MntProduits, somme(QStringLiteral("7"), m.Debut, m.Fin, true)) << m.MoisAnnee.toStdString();
            EXPECT_DOUBLE_EQ(pc[i].MntCharges, somme(QStringLiteral("6"), m.Debut, m.Fin)) << m.MoisAnnee.toStdString();
        }
        // These balances run to the end of the fiscal year and not to jour, so later postings up
        // to that day count too.
        for (const char* classe : {"512", "514", "530"})
            EXPECT_DOUBLE_EQ(SoldeTresorerie(QString::fromLatin1(classe), FinExerciceCourant),
                somme(QString::fromLatin1(classe), QDate(1900, 1, 1), FinExerciceCourant))
                << classe;
        // In March, 661000 with 5.00 comes sixth and drops out, and the 0.01 on 611000 is ignored
        // because its journal is AN.
        EXPECT_EQ(top(TopCharges(QDate(2024, 3, 1), QDate(2024, 3, 31))), topAttendu(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        EXPECT_EQ(top(TopCharges(DebutExerciceCourant, FinExerciceCourant)), topAttendu(DebutExerciceCourant, FinExerciceCourant));
    }
    // Equal amounts rank by code, the account outside classes 60 to 69 never.
    EXPECT_EQ(top(TopCharges(QDate(2024, 3, 1), QDate(2024, 3, 31))),
        QStringLiteral("681000=700.00 625000=400.00 601000=349.50 641000=120.45 651000=120.45"));
}

} // namespace
