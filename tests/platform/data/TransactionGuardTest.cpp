// The transaction guard over two cached datasets of one database: what is stored, and what the
// datasets still hold for another try, when the scope commits, ends early or throws.
#include "DbError.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "TransactionGuard.h"
#include "UpdateSQL.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList transactionSchema{
    QStringLiteral("CREATE TABLE ARTICLE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40))"),
    QStringLiteral("CREATE TABLE STOCK (CODE VARCHAR(10) NOT NULL PRIMARY KEY, QUANTITE INTEGER)"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('A1', 'Vis')"),
    QStringLiteral("INSERT INTO STOCK VALUES ('A1', 10)"),
};

struct Cached {
    TQuery query;
    TUpdateSQL update;
    Cached(TDatabase& db, const QString& table)
    {
        query.SetDatabase(&db);
        query.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY CODE").arg(table));
        query.CachedUpdates = true;
        query.UpdateObject = &update;
        update.SetTable(table, {QStringLiteral("CODE")});
        query.Open();
    }
    void append(const QString& code, const QString& column, const QVariant& value)
    {
        query.Append();
        query.FieldByName(QStringLiteral("CODE")).SetAsString(code);
        query.FieldByName(column).SetValue(value);
        query.Post();
    }
};

class TransactionGuard : public ::testing::Test {
protected:
    ScratchDatabase scratch{transactionSchema};
    std::unique_ptr<TDatabase> db = scratch.connect();
    Cached articles{*db, QStringLiteral("ARTICLE")};
    Cached stock{*db, QStringLiteral("STOCK")};

    // A new article with its stock, and the stock of A1 taken down: three rows over two tables.
    void changeThreeRows()
    {
        articles.append(QStringLiteral("B1"), QStringLiteral("LIBELLE"), QStringLiteral("Boulon"));
        stock.append(QStringLiteral("B1"), QStringLiteral("QUANTITE"), 5);
        stock.query.First();
        stock.query.Edit();
        stock.query.FieldByName(QStringLiteral("QUANTITE")).SetAsInteger(9);
        stock.query.Post();
    }
    // What another workstation reads: only what was committed.
    QString stored()
    {
        auto other = scratch.connect(QStringLiteral("autre"));
        TQuery q;
        q.SetDatabase(other.get());
        q.SetSQL(QStringLiteral("SELECT (SELECT LIST(CODE, ',') FROM (SELECT CODE FROM ARTICLE ORDER BY CODE)) || '/' || "
                                "(SELECT LIST(CODE || '=' || QUANTITE, ',') FROM (SELECT CODE, QUANTITE FROM STOCK ORDER BY CODE)) "
                                "FROM RDB$DATABASE"));
        q.Open();
        return q.Fields(0).AsString();
    }
    bool pending() { return articles.query.UpdatesPending() && stock.query.UpdatesPending(); }
};

} // namespace

TEST_F(TransactionGuard, CommitStoresEveryRowAndClearsTheCaches)
{
    changeThreeRows();
    {
        TTransactionGuard transaction(*db);
        EXPECT_TRUE(transaction.ApplyUpdates({&articles.query, &stock.query}));
        EXPECT_EQ(stored(), QStringLiteral("A1/A1=10")); // nothing visible before the commit
        transaction.Commit();
    }
    EXPECT_EQ(stored(), QStringLiteral("A1,B1/A1=9,B1=5"));
    EXPECT_FALSE(articles.query.UpdatesPending());
    EXPECT_FALSE(stock.query.UpdatesPending());
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(TransactionGuard, LeavingWithoutCommitStoresNothingAndKeepsTheChangesForAnotherTry)
{
    changeThreeRows();
    {
        TTransactionGuard transaction(*db);
        EXPECT_TRUE(transaction.ApplyUpdates({&articles.query, &stock.query}));
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(stored(), QStringLiteral("A1/A1=10"));
    EXPECT_TRUE(pending());

    // The retry writes each change once: the rolled-back ones are not taken as written already.
    TTransactionGuard retry(*db);
    EXPECT_TRUE(retry.ApplyUpdates({&articles.query, &stock.query}));
    retry.Commit();
    EXPECT_EQ(stored(), QStringLiteral("A1,B1/A1=9,B1=5"));
}

TEST_F(TransactionGuard, AnExceptionInsideRollsBackEveryRowAndReachesTheCaller)
{
    changeThreeRows();
    const auto applyThen = [&](const std::function<void()>& next) {
        TTransactionGuard transaction(*db);
        if (transaction.ApplyUpdates({&articles.query, &stock.query}))
            next();
        transaction.Commit();
    };
    const auto expectRolledBack = [&] {
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(stored(), QStringLiteral("A1/A1=10"));
        EXPECT_TRUE(pending());
    };

    // The caller's own error once every dataset is applied.
    EXPECT_THROW(applyThen([] { throw std::runtime_error("interrompu"); }), std::runtime_error);
    expectRolledBack();

    // The engine's, on the last record, after the rows before it were written.
    stock.append(QStringLiteral("A1"), QStringLiteral("QUANTITE"), 1);
    EXPECT_THROW(applyThen([] {}), fb::Error);
    expectRolledBack();
}

TEST_F(TransactionGuard, ASkippedRecordIsReportedAndStaysPendingWhileTheOthersCanCommit)
{
    changeThreeRows();
    stock.append(QStringLiteral("A1"), QStringLiteral("QUANTITE"), 1); // duplicate key
    stock.query.OnUpdateError = [](TDataSet&, const std::exception&, TUpdateKind, TUpdateAction& action) { action = uaSkip; };
    articles.query.Close(); // a closed dataset is left out
    {
        TTransactionGuard transaction(*db);
        EXPECT_FALSE(transaction.ApplyUpdates({&articles.query, &stock.query}));
        transaction.Commit();
    }
    EXPECT_EQ(stored(), QStringLiteral("A1/A1=9,B1=5"));
    EXPECT_TRUE(stock.query.UpdatesPending());
}

TEST_F(TransactionGuard, ASecondGuardOnTheSameDatabaseFailsAndLeavesTheFirstOpen)
{
    changeThreeRows();
    TTransactionGuard first(*db);
    EXPECT_TRUE(first.ApplyUpdates({&articles.query}));
    EXPECT_THROW(TTransactionGuard{*db}, EDatabaseError);
    ASSERT_TRUE(db->InTransaction());
    first.Commit();
    EXPECT_EQ(stored(), QStringLiteral("A1,B1/A1=10"));
}
