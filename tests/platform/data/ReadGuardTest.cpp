// The reads of a scope in one read-only transaction: which transaction each statement runs in,
// what a write meets there, what a pause lets through; and a query opened outside any
// transaction, which reads in a read-only one unless it runs a procedure that writes.
#include "DbError.h"
#include "Query.h"
#include "ReadGuard.h"
#include "ScratchDatabase.h"
#include "StoredProc.h"

#include <gtest/gtest.h>

namespace {

const QStringList guardSchema{
    QStringLiteral("CREATE TABLE ARTICLE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40))"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('A1', 'Vis')"),
    QStringLiteral("CREATE PROCEDURE AJOUTER (CODE VARCHAR(10)) RETURNS (NOMBRE INTEGER) AS BEGIN "
                   "INSERT INTO ARTICLE (CODE) VALUES (:CODE); SELECT COUNT(*) FROM ARTICLE INTO :NOMBRE; END"),
    QStringLiteral("CREATE PROCEDURE COMPTER RETURNS (NOMBRE INTEGER) AS BEGIN SELECT COUNT(*) FROM ARTICLE INTO :NOMBRE; END"),
};

class ReadGuard : public ::testing::Test {
protected:
    // Declared before db, which connects to it, and therefore destroyed after the connection.
    ScratchDatabase scratch{guardSchema};
    std::unique_ptr<TDatabase> db = scratch.connect();

    // The query is local, so it is closed on return; outside a guard, its transaction does not
    // carry over to the next read.
    QVariant lire(const QString& Sql)
    {
        TQuery q;
        q.SetDatabase(db.get());
        q.SetSQL(Sql);
        q.Open();
        return q.Fields(0).Value();
    }
    // The engine gives every transaction its own rising number, so equal numbers mean a shared
    // transaction and a greater one means a later start.
    qlonglong transaction() { return lire(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong(); }
    int compter()
    {
        TStoredProc p;
        p.SetDatabase(db.get());
        p.StoredProcName = QStringLiteral("COMPTER");
        p.ExecProc();
        return p.ParamByName(QStringLiteral("NOMBRE")).AsInteger();
    }
    int articles() { return lire(QStringLiteral("SELECT COUNT(*) FROM ARTICLE")).toInt(); }
};

} // namespace

TEST_F(ReadGuard, QueriesAndProceduresShareOneTransactionThatEndsWithTheScope)
{
    const qlonglong avant = transaction();
    EXPECT_NE(transaction(), avant); // each read outside a guard has a transaction of its own
    qlonglong dedans = 0;
    {
        const TReadGuard lecture(*db);
        EXPECT_TRUE(db->InReadOnlyTransaction());
        dedans = transaction();
        // The procedure goes through the guard's transaction as well: the number read after it is
        // still the one read before.
        EXPECT_EQ(compter(), 1);
        EXPECT_EQ(transaction(), dedans);
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_GT(transaction(), dedans);
}

TEST_F(ReadGuard, AWriteInsideIsRefusedAndStoresNothing)
{
    {
        const TReadGuard lecture(*db);
        EXPECT_THROW(db->ExecSQL(QStringLiteral("INSERT INTO ARTICLE (CODE) VALUES ('B1')")), std::exception);
    }
    // Read once the guard is gone, in a transaction of its own: the table still holds just the
    // initial A1.
    EXPECT_EQ(articles(), 1);
}

TEST_F(ReadGuard, APauseLetsAWriteThroughAndTheReadsGoOnInANewTransaction)
{
    const TReadGuard lecture(*db);
    const qlonglong premiere = transaction();
    {
        // The pause ends the read-only transaction, so the insert commits by itself; leaving the
        // block starts another one for the guard, which counts A1 and B1.
        const TReadPause fenetre(*db);
        EXPECT_FALSE(db->InTransaction());
        db->ExecSQL(QStringLiteral("INSERT INTO ARTICLE (CODE) VALUES ('B1')"));
    }
    EXPECT_TRUE(db->InReadOnlyTransaction());
    EXPECT_NE(transaction(), premiere);
    EXPECT_EQ(articles(), 2);
}

TEST_F(ReadGuard, InsideTheCallersTransactionItChangesNothing)
{
    db->StartTransaction();
    db->ExecSQL(QStringLiteral("INSERT INTO ARTICLE (CODE) VALUES ('B1')"));
    {
        // With a transaction already open, neither the guard nor the pause starts or ends one: the
        // reads stay in the caller's and see its uncommitted row.
        const TReadGuard lecture(*db);
        const TReadPause fenetre(*db);
        EXPECT_TRUE(db->InTransaction());
        EXPECT_FALSE(db->InReadOnlyTransaction());
        EXPECT_EQ(articles(), 2); // the caller's row not yet committed
    }
    // Had the end of the guard closed the caller's transaction, the Commit below would have
    // nothing to commit.
    ASSERT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(articles(), 2);
}

TEST_F(ReadGuard, AQueryOpenedOnAProcedureThatWritesStillWrites)
{
    TQuery q;
    q.SetDatabase(db.get());
    q.SetSQL(QStringLiteral("EXECUTE PROCEDURE AJOUTER('B1')"));
    q.Open();
    // The procedure counts after its own insert: the initial row plus B1 makes 2.
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    // This second query reads in another transaction while q is still open, so finding 2 shows
    // that the insert was already committed.
    EXPECT_EQ(articles(), 2);
}
