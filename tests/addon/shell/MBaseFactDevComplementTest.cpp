// The add-on's base data module on a company's database: every shared dataset reads, and a cached
// dataset writes its changes at its post, all or nothing.

#include "ComplementFixture.h"

namespace {

using BaseComplement = ComplementFixture;

// Opens the queries owned by the add-on's data module, then uses TblResto to show what Post does
// with cached updates. A successful Post leaves nothing pending and the row in the table. A
// refused one throws, closes its transaction and keeps the change pending.
TEST_F(BaseComplement, EveryQueryOfTheModuleOpensOnTheCompanyDatabase)
{
    int ouvertes = 0;
    for (TQuery* requete : complement->findChildren<TQuery*>()) {
        // A query without SQL text has nothing to open, so it is not counted.
        if (requete->SQLText().isEmpty())
            continue;
        SCOPED_TRACE(requete->objectName().toStdString());
        EXPECT_EQ(requete->Database(), &complement->VaDovuzADO);
        EXPECT_NO_THROW(requete->Open());
        requete->Close();
        ++ouvertes;
    }
    // A lower bound, so that the test cannot pass because the search found few queries or none.
    EXPECT_GE(ouvertes, 25);
}

TEST_F(BaseComplement, ACachedDatasetWritesItsRowAtItsPost)
{
    TQuery& sauvegardes = complement->TblResto;
    sauvegardes.Open();
    sauvegardes.Append();
    sauvegardes.FieldByName(QStringLiteral("ID")).SetAsInteger(7);
    sauvegardes.FieldByName(QStringLiteral("NOM_FIC")).SetAsString(QStringLiteral("RAVOZEZU.fbk"));
    sauvegardes.Post();
    EXPECT_FALSE(sauvegardes.UpdatesPending());
    EXPECT_EQ(valeur(QStringLiteral("SELECT NOM_FIC FROM SAUVEGARDE WHERE ID = 7")), QStringLiteral("RAVOZEZU.fbk"));
}

TEST_F(BaseComplement, ARefusedWriteIsRolledBackAndStaysPendingForThePoster)
{
    // This row already holds ID 7, which makes the append below a duplicate that the database
    // refuses.
    inserer(QStringLiteral("SAUVEGARDE"), {{QStringLiteral("ID"), 7}, {QStringLiteral("NOM_FIC"), QStringLiteral("ancien.fbk")}});
    TQuery& sauvegardes = complement->TblResto;
    sauvegardes.Open();
    sauvegardes.Append();
    sauvegardes.FieldByName(QStringLiteral("ID")).SetAsInteger(7);
    sauvegardes.FieldByName(QStringLiteral("NOM_FIC")).SetAsString(QStringLiteral("double.fbk"));
    EXPECT_ANY_THROW(sauvegardes.Post());
    EXPECT_TRUE(sauvegardes.UpdatesPending());
    // The transaction must not stay open after the failure, or later work on this connection would
    // run inside it.
    EXPECT_FALSE(complement->VaDovuzADO.InTransaction());
    // Only the earlier row is there; the refused one exists solely in the dataset's cache.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(), 1);
}

} // namespace
