// The notice of committed writes: every write that reaches the database tells its listener once
// committed, in a transaction or committed by itself; reads, rolled-back writes and statements
// that change nothing do not.
#include "CommittedWrites.h"
#include "Query.h"
#include "ReadGuard.h"
#include "ScratchDatabase.h"
#include "StoredProc.h"
#include "TransactionGuard.h"
#include "UpdateSQL.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// One row, M, is there from the start, and the final counts rely on it. Of the two procedures one
// writes and the other just counts; SUSPEND lets the counting one be selected from as well as
// executed.
const QStringList ecrituresSchema{
    QStringLiteral("CREATE TABLE UNITE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40))"),
    QStringLiteral("INSERT INTO UNITE VALUES ('M', 'Metre')"),
    QStringLiteral("CREATE PROCEDURE AJOUTER_UNITE (CODE VARCHAR(10)) AS BEGIN INSERT INTO UNITE (CODE) VALUES (:CODE); END"),
    QStringLiteral("CREATE PROCEDURE COMPTER_UNITES RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM UNITE INTO :N; SUSPEND; END"),
};

class CommittedWritesNotice : public ::testing::Test {
protected:
    // Declared before the connection, so it is destroyed after it: members go in reverse order,
    // and the connection must close before its database goes.
    ScratchDatabase scratch{ecrituresSchema};
    std::unique_ptr<TDatabase> db = scratch.connect();
    int notices = 0;

    void SetUp() override
    {
        // The listener is registered on the class, not on one connection, so it checks which
        // database is reported before counting.
        CommittedWrites::Listen([this](TDatabase& Base) {
            EXPECT_EQ(&Base, db.get());
            ++notices;
        });
    }
    // The listener captures this fixture. Replacing it with an empty one keeps a later write from
    // calling into a destroyed test.
    void TearDown() override { CommittedWrites::Listen({}); }

    // Gives the first column of the first row, on the same connection as the writes.
    QVariant lire(const QString& sql)
    {
        TQuery q;
        q.SetDatabase(db.get());
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).Value();
    }
};

TEST_F(CommittedWritesNotice, EachWayOfWritingByItselfTellsOnceCommitted)
{
    // The rows run in order and build on each other: KG is inserted, then updated, then deleted.
    // Run alone, the update and the delete would touch no row and would rightly tell nothing. No
    // case opens a transaction itself.
    const struct {
        const char* cas;
        std::function<void(TDatabase&)> ecrire;
    } cas[] = {
        {"an insert", [](TDatabase& b) { b.ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE) VALUES ('KG')")); }},
        {"an update of a row", [](TDatabase& b) { b.ExecSQL(QStringLiteral("UPDATE UNITE SET LIBELLE = 'Kilo' WHERE CODE = 'KG'")); }},
        {"a delete of a row", [](TDatabase& b) { b.ExecSQL(QStringLiteral("DELETE FROM UNITE WHERE CODE = 'KG'")); }},
        {"a block", [](TDatabase& b) { b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO UNITE (CODE) VALUES ('L'); END")); }},
        {"a procedure",
            [](TDatabase& b) {
                TStoredProc p;
                p.SetDatabase(&b);
                p.StoredProcName = QStringLiteral("AJOUTER_UNITE");
                // Prepared before its parameter is looked up by name.
                p.Prepare();
                p.ParamByName(QStringLiteral("CODE")).SetValue(QStringLiteral("T"));
                p.ExecProc();
            }},
        {"a dataset's cached changes applied",
            [](TDatabase& b) {
                TQuery q;
                TUpdateSQL u;
                q.SetDatabase(&b);
                q.SetSQL(QStringLiteral("SELECT * FROM UNITE WHERE CODE = 'M'"));
                q.WriteThrough(u, QStringLiteral("UNITE"), {QStringLiteral("CODE")});
                q.Open();
                q.Edit();
                q.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Metres"));
                q.Post();
                // Post and ApplyUpdates together must give one notice for the one changed row.
                q.ApplyUpdates();
            }},
    };
    for (const auto& c : cas) {
        // Reset for each case, so that a wrong count in one does not carry over to the next.
        notices = 0;
        c.ecrire(*db);
        EXPECT_EQ(notices, 1) << c.cas;
    }
    // Shows that the notices stood for real writes: KG is gone, M is relabelled, L and T were
    // added. COALESCE keeps the rows without a label, since joining a null would make the whole
    // item null and LIST would skip it.
    EXPECT_EQ(lire(QStringLiteral("SELECT LIST(CODE || ':' || COALESCE(LIBELLE, ''), ' ') FROM (SELECT * FROM UNITE ORDER BY CODE)")).toString(),
        QStringLiteral("L: M:Metres T:"));
}

TEST_F(CommittedWritesNotice, ReadsAndStatementsThatChangeNothingTellNothing)
{
    // Besides plain reads, the cases cover writes that leave nothing behind: no matching row, a
    // rollback, and an insert of M refused by the primary key.
    const struct {
        const char* cas;
        std::function<void(TDatabase&)> lire;
    } cas[] = {
        {"a select",
            [](TDatabase& b) {
                TQuery q;
                q.SetDatabase(&b);
                q.SetSQL(QStringLiteral("SELECT * FROM UNITE"));
                q.Open();
            }},
        {"a selectable procedure",
            [](TDatabase& b) {
                TQuery q;
                q.SetDatabase(&b);
                q.SetSQL(QStringLiteral("SELECT N FROM COMPTER_UNITES"));
                q.Open();
            }},
        {"a procedure that reads",
            [](TDatabase& b) {
                TStoredProc p;
                p.SetDatabase(&b);
                // The same call form as the writing procedure of the previous test. Executing a
                // procedure is not enough to tell the listener; it must have changed something.
                p.StoredProcName = QStringLiteral("COMPTER_UNITES");
                p.ExecProc();
            }},
        {"an update of no row", [](TDatabase& b) { b.ExecSQL(QStringLiteral("UPDATE UNITE SET LIBELLE = 'X' WHERE CODE = 'ZZ'")); }},
        {"a delete of no row", [](TDatabase& b) { b.ExecSQL(QStringLiteral("DELETE FROM UNITE WHERE CODE = 'ZZ'")); }},
        {"a read-only transaction",
            [](TDatabase& b) {
                TReadGuard lecture(b);
                TQuery q;
                q.SetDatabase(&b);
                q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM UNITE"));
                q.Open();
            }},
        {"a write rolled back",
            [](TDatabase& b) {
                // The guard leaves the scope without Commit, which rolls the insert back.
                TTransactionGuard garde(b);
                b.ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE) VALUES ('KG')"));
            }},
        {"a write refused by the engine",
            [](TDatabase& b) { EXPECT_THROW(b.ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE) VALUES ('M')")), std::runtime_error); }},
    };
    // The counter is deliberately not reset: it has to stay at 0 from the first case to the last.
    for (const auto& c : cas) {
        c.lire(*db);
        EXPECT_EQ(notices, 0) << c.cas;
    }
    // Just the row of the schema: neither the rolled-back KG nor the refused second M was kept.
    EXPECT_EQ(lire(QStringLiteral("SELECT COUNT(*) FROM UNITE")).toInt(), 1);
}

TEST_F(CommittedWritesNotice, ATransactionThatCanWriteTellsOnceAtItsCommit)
{
    TTransactionGuard garde(*db);
    db->ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE) VALUES ('KG')"));
    db->ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE) VALUES ('L')"));
    // Nothing is told while the transaction is open, because the two inserts could still be rolled
    // back.
    EXPECT_EQ(notices, 0);
    garde.Commit();
    // One notice for the commit, not one for each of its two inserts.
    EXPECT_EQ(notices, 1);
}

} // namespace
