// The add-on abandons an entry: its queries' pending changes go, the open transaction stays.
#include "AnnulationComplement.h"

#include "Field.h"
#include "Query.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(AnnulationComplement, RevertsPendingChangesAndLeavesTheTransactionOpen)
{
    // One row holding 'avant' gives the value that every reverted query has to show again.
    ScratchDatabase scratch{{QStringLiteral("CREATE TABLE PLANNING_ESSAI (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(20))"),
        QStringLiteral("INSERT INTO PLANNING_ESSAI VALUES (1, 'avant')")}};
    std::unique_ptr<TDatabase> db = scratch.connect();
    TQuery modifiee;
    TQuery enCours;
    TQuery fermee;
    for (TQuery* q : {&modifiee, &enCours, &fermee}) {
        q->SetDatabase(db.get());
        q->SetSQL(QStringLiteral("SELECT ID, NOM FROM PLANNING_ESSAI"));
        // Keeps posted changes in the query instead of sending them to the table, so there is
        // something to revert.
        q->CachedUpdates = true;
    }
    modifiee.Open();
    modifiee.Edit();
    modifiee.FieldByName(QStringLiteral("NOM")).SetAsString(QStringLiteral("posté"));
    // The three queries cover three states: a change posted but pending, an edit not yet posted,
    // and a query never opened.
    modifiee.Post();
    enCours.Open();
    enCours.Edit();
    enCours.FieldByName(QStringLiteral("NOM")).SetAsString(QStringLiteral("en cours"));

    // Opened by the test itself, so its survival shows that the cancellation does not roll it
    // back.
    db->StartTransaction();
    Complement::Annuler({&modifiee, &enCours, &fermee});

    EXPECT_TRUE(db->InTransaction());
    for (TQuery* q : {&modifiee, &enCours}) {
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(q->FieldByName(QStringLiteral("NOM")).AsString(), QStringLiteral("avant"));
    }
    // A closed query must be passed over, not opened in order to be reverted.
    EXPECT_FALSE(fermee.Active());
}

} // namespace
