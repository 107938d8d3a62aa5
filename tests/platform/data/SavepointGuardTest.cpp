// A savepoint inside a transaction guard: what the scope after it wrote is undone alone, what the
// transaction wrote before it stays for the commit.
#include "Query.h"
#include "SavepointGuard.h"
#include "ScratchDatabase.h"
#include "TransactionGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SavepointGuard : public ::testing::Test {
protected:
    ScratchDatabase scratch{{QStringLiteral("CREATE TABLE LIGNE (CODE VARCHAR(10) NOT NULL PRIMARY KEY)")}};
    std::unique_ptr<TDatabase> db = scratch.connect();

    void inserer(const char* Code)
    {
        db->ExecSQL(QStringLiteral("INSERT INTO LIGNE VALUES (:C)"), {{QStringLiteral("C"), QString::fromLatin1(Code)}});
    }
    // What another workstation reads once the transaction is over.
    QString stored()
    {
        auto other = scratch.connect(QStringLiteral("autre"));
        TQuery q;
        q.SetDatabase(other.get());
        q.SetSQL(QStringLiteral("SELECT LIST(CODE, ',') FROM (SELECT CODE FROM LIGNE ORDER BY CODE)"));
        q.Open();
        return q.Fields(0).AsString();
    }
};

} // namespace

TEST_F(SavepointGuard, AFailureAfterItUndoesOnlyWhatFollowedIt)
{
    struct Cas {
        const char* nom;
        bool libere; // the scope reached Release()
        bool echec; // the scope threw after its own rows
        const char* attendu;
    };
    const Cas cas[] = {
        {"released", true, false, "A,B,C"},
        {"left by an exception", false, true, "A,C"},
        {"left early", false, false, "A,C"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        db->ExecSQL(QStringLiteral("DELETE FROM LIGNE"));
        {
            TTransactionGuard transaction(*db);
            inserer("A");
            try {
                TSavepointGuard partie(*db, QStringLiteral("PARTIE"));
                inserer("B");
                if (c.echec)
                    inserer("A"); // the engine refuses the duplicate key
                if (c.libere)
                    partie.Release();
            } catch (const std::exception&) {
                EXPECT_TRUE(c.echec);
            }
            inserer("C");
            transaction.Commit();
        }
        EXPECT_EQ(stored(), QString::fromLatin1(c.attendu));
    }
}

TEST_F(SavepointGuard, OutsideATransactionItIsRefusedAndWritesNothing)
{
    EXPECT_THROW(TSavepointGuard(*db, QStringLiteral("PARTIE")), std::logic_error);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(stored(), QString());
}
