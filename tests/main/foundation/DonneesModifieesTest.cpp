/*
 * Checks that committing a write raises the global flag DonneesModifiees while a rollback or a
 * read leaves it down, each guard being closed by the end of its block before the flag is looked
 * at.
 */
#include "BaseFixture.h"

#include "Globales.h"
#include "ReadGuard.h"
#include "TransactionGuard.h"

namespace {

// The flag the main window refreshes its figures from, raised by the commit of every write.
struct DonneesModifieesCommit : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        // Lowered after the base fixture's setup, so that nothing done there counts.
        DonneesModifiees = false;
    }
    void TearDown() override
    {
        DonneesModifiees = false;
        BaseFixture::TearDown();
    }
    void ecrire() { base().ExecSQL(QStringLiteral("INSERT INTO UNITE (CODE, LIBELLE) VALUES ('KG', 'Kilogramme')")); }
};

TEST_F(DonneesModifieesCommit, ACommittedWriteSetsTheFlag)
{
    {
        TTransactionGuard garde(base());
        ecrire();
        garde.Commit();
    }
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(DonneesModifieesCommit, ARolledBackWriteLeavesTheFlag)
{
    {
        // Leaves its block without Commit, so its destructor rolls the insert back.
        TTransactionGuard garde(base());
        ecrire();
    }
    EXPECT_FALSE(DonneesModifiees);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM UNITE WHERE CODE = 'KG'")).toInt(), 0);
}

TEST_F(DonneesModifieesCommit, AReadOnlyTransactionLeavesTheFlag)
{
    {
        TReadGuard lecture(base());
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt(), 1);
    }
    EXPECT_FALSE(DonneesModifiees);
}

} // namespace
