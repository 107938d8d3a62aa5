// The running balance the database writes for every movement, its recomputation and the value
// of the stock, whoever writes the movements.
#include "MStock.h"
#include "StockFixture.h"

#include <QRandomGenerator>

namespace {

// Adds to the stock fixture one check that works on the whole STOCK table, so a test can judge
// balances from several writers and several articles at once.
struct SoldesStock : StockFixture {
    // The movements whose balance is not the sum of the article's movements up to them, read by
    // a query of its own.
    QString ecarts()
    {
        // IS DISTINCT FROM also counts a row whose balance is null, which a plain <> would pass
        // over. Exits are subtracted and other types added, and T.ID <= S.ID takes in the row
        // itself, so the order is that of the IDs and not of the dates. A result of 0 means that
        // each balance agrees with the sum.
        return valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK S WHERE S.SUIVI_STOCK IS DISTINCT FROM "
                                     "(SELECT SUM(IIF(T.TYPE_STOCK = 'Sortie', -T.STOCK_QTE, T.STOCK_QTE)) FROM STOCK T "
                                     "WHERE T.ART_CODE = S.ART_CODE AND T.ID <= S.ID)"))
            .toString();
    }
};

TEST_F(SoldesStock, TheFirstMovementStartsTheBalanceAndEachFollowingOneMovesIt)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"));
    // An exit before any entry takes the balance below zero: 0 - 5 = -5, then -5 + 8 = 3.
    mouvement(QStringLiteral("VIS"), "Sortie", 5, 1);
    mouvement(QStringLiteral("VIS"), "Entree", 8, 1);
    EXPECT_EQ(soldes(QStringLiteral("VIS")), (QList<double>{-5, 3}));
}

TEST_F(SoldesStock, MixedWritersKeepEveryBalanceTheRunningSumAndTheRecomputationMendsOverwrittenOnes)
{
    const QStringList codes = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    for (const QString& c : codes)
        article(c, c);
    TMdStock md;
    md.Rechercher(QString(), QString(), TMdStock::Tous);
    // The fixed seed gives the same movements on each run, so a failure can be reproduced.
    QRandomGenerator hasard(42);
    for (int i = 0; i < 1000; ++i) {
        const QString code = codes[int(hasard.bounded(3))];
        const char* type = hasard.bounded(3) == 0 ? "Sortie" : "Entree";
        const double quantite = 1 + hasard.bounded(9);
        // One movement in ten (i = 0, 10, ... 990, so 100 of them) goes through the module's
        // dataset and the other 900 through the fixture's insert. Both draw from the same three
        // articles, so each writer has to carry on from balances the other one left.
        if (i % 10 == 0) {
            // The stock module's own movement, as the windows write it.
            md.OuvrirDetail(code);
            md.TblDetailStock.Append();
            md.TblDetailStock.FieldByName(QStringLiteral("ART_CODE")).SetAsString(code);
            md.TblDetailStock.FieldByName(QStringLiteral("TYPE_STOCK")).SetAsString(QString::fromLatin1(type));
            md.TblDetailStock.FieldByName(QStringLiteral("STOCK_QTE")).SetAsFloat(quantite);
            md.TblDetailStock.FieldByName(QStringLiteral("PRIX_UNIT")).SetAsFloat(2);
            md.TblDetailStock.Post();
        } else
            mouvement(code, type, quantite, 2, i % 3 == 0 ? QStringLiteral("Facture") : QStringLiteral("Saisie manuelle"));
    }
    // Counted first because lost rows would not show in the next check: an empty table has no
    // wrong balance either.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), 1000);
    EXPECT_EQ(ecarts(), QStringLiteral("0"));

    // The check that follows proves that the query sees the damage; without it, a recomputation
    // that does nothing could pass.
    sql(QStringLiteral("UPDATE STOCK SET SUIVI_STOCK = 999 WHERE MOD(ID, 7) = 0"));
    ASSERT_NE(ecarts(), QStringLiteral("0"));
    md.Rechercher(QString(), QString(), TMdStock::Tous);
    // The cursor is put on A2, neither the lowest nor the highest of the three codes, to show that
    // the recomputation comes back to it.
    md.TblStock.Locate(QStringLiteral("ART_CODE"), QStringLiteral("A2"));
    md.RecalculerStock();
    EXPECT_EQ(ecarts(), QStringLiteral("0"));
    // The row the user was on is current again.
    EXPECT_EQ(md.TblStock.FieldByName(QStringLiteral("ART_CODE")).AsString(), QStringLiteral("A2"));
}

TEST_F(SoldesStock, TheValueCountsEachArticleAtItsAverageEntryPriceAndANegativeStockAtNothing)
{
    article(QStringLiteral("A"), QStringLiteral("A"));
    article(QStringLiteral("B"), QStringLiteral("B"));
    article(QStringLiteral("SANS"), QStringLiteral("Sans gestion"));
    // A enters at (10 x 5 + 10 x 7) / 20 = 6 on average and keeps 20 - 5 = 15, worth 90. B stands
    // at 1 - 3 = -2 and adds 0, not -100. The exit prices 12 and 60 have no part in the result.
    mouvement(QStringLiteral("A"), "Entree", 10, 5);
    mouvement(QStringLiteral("A"), "Entree", 10, 7);
    mouvement(QStringLiteral("A"), "Sortie", 5, 12);
    mouvement(QStringLiteral("B"), "Entree", 1, 50);
    mouvement(QStringLiteral("B"), "Sortie", 3, 60);
    mouvement(QStringLiteral("SANS"), "Entree", 4, 100);
    // The article has 4 in stock at 100, so the total would be 490 if this flag were not taken
    // into account.
    sql(QStringLiteral("UPDATE ARTICLES SET ART_GESTION_STOCK = 'F' WHERE ART_CODE = 'SANS'"));
    TMdStock md;
    EXPECT_DOUBLE_EQ(md.ValeurStock(), 90);
}

} // namespace
