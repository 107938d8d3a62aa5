/*
 * Exercises TSDataBase and TSQuery against a scratch database with a single table. Each test
 * builds a Principal, which opens the database that queries without a name fall back on, then
 * drives a query through opening, editing or cached updates. The last test works on the database
 * alone and its BeforeCommit handler.
 */
#include "QrSigma.h"
#include "ScratchDatabase.h"
#include "VclDeriv.h"

#include <gtest/gtest.h>

namespace {

// One column per type whose neutral value is tested; the columns other than ID accept null, so a
// null found there comes from the query and not from a constraint.
const QStringList schemaSigma{
    QStringLiteral("CREATE TABLE LIGNE (ID INTEGER NOT NULL PRIMARY KEY, QTE INTEGER, PU DOUBLE PRECISION, LIBELLE VARCHAR(20), "
                   "FAIT BOOLEAN, LIVRE DATE, NOTE BLOB SUB_TYPE TEXT, NB BIGINT)"),
};

// The order of the members matters: scratch is built first, so its path exists for db, and
// destroyed last, after db is gone.
struct Principal {
    ScratchDatabase scratch{schemaSigma};
    TSDataBase db;
    Principal()
    {
        db.DatabaseName = QStringLiteral("ravozezu.gdb");
        db.DatabasePrincipal = true;
        // The file comes from Location; DatabaseName is just the name queries refer to.
        db.Location = scratch.path();
        db.Open();
    }
};

} // namespace

TEST(QrSigma, QueryNamingNoDatabaseOpensOnThePrincipalOne)
{
    Principal p;
    TSQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM LIGNE"));
    q.Open();
    EXPECT_EQ(q.DatabaseName, QStringLiteral("ravozezu.gdb"));
    EXPECT_EQ(q.Database(), &p.db);

    // Without a principal database a query keeps its own name.
    p.db.DatabasePrincipal = false;
    TSQuery own;
    own.DatabaseName = QStringLiteral("ailleurs.gdb");
    EXPECT_THROW(own.Open(), EDatabaseError);
    EXPECT_EQ(own.DatabaseName, QStringLiteral("ailleurs.gdb"));
}

TEST(QrSigma, EmptyResultStillScrollsOnce)
{
    Principal p;
    TSQuery q;
    int scrolls = 0;
    // Set before Open, since the scroll being counted happens while the query opens.
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    q.SetSQL(QStringLiteral("SELECT * FROM LIGNE"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(scrolls, 1);
}

TEST(QrSigma, UntouchedFieldsPostNeutralValues)
{
    Principal p;
    TSQuery q;
    TSUpdateSQL upd;
    q.SetSQL(QStringLiteral("SELECT * FROM LIGNE"));
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    upd.SetTable(QStringLiteral("LIGNE"), {QStringLiteral("ID")},
        {QStringLiteral("ID"), QStringLiteral("QTE"), QStringLiteral("PU"), QStringLiteral("LIBELLE"), QStringLiteral("FAIT"),
            QStringLiteral("LIVRE"), QStringLiteral("NOTE"), QStringLiteral("NB")});
    // TOTAL has no column in LIGNE and is left out of the update list; it must stay null after the
    // post.
    TField& total = q.AddField(QStringLiteral("TOTAL"), ftFloat, 0, fkCalculated);
    int changes = 0;
    q.Open();
    for (const char* name : {"QTE", "PU", "LIBELLE", "FAIT"})
        q.FieldByName(QString::fromLatin1(name)).OnChange = [&](TField&) { ++changes; };
    q.Append();
    // ID is the sole field given a value, so whatever the others hold after Post was put there by
    // the post itself, without calling their OnChange.
    q.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
    q.Post();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTE")).Value(), QVariant(0));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NB")).Value(), QVariant(qlonglong(0)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("PU")).Value(), QVariant(0.0));
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIBELLE")).Value(), QVariant(QString()));
    // An empty string and a null can compare alike as values, hence this separate check.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("LIBELLE")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("FAIT")).Value(), QVariant(false));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("LIVRE")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NOTE")).IsNull());
    EXPECT_TRUE(total.IsNull());
    // The handlers are back once the post is over.
    q.Edit();
    q.FieldByName(QStringLiteral("QTE")).SetAsInteger(2);
    EXPECT_EQ(changes, 1);
    q.Post();

    // The cached row reaches the table in ApplyUpdates, inside the transaction; CommitUpdates
    // follows once the database has committed.
    p.db.StartTransaction();
    ASSERT_TRUE(q.ApplyUpdates());
    p.db.Commit();
    q.CommitUpdates();
    // A second query reads the table itself, proving that the neutral values were stored and not
    // just shown: QTE is 2 from the edit, LIBELLE is empty, LIVRE is still null.
    TSQuery check;
    check.SetSQL(QStringLiteral("SELECT QTE, PU, LIBELLE, FAIT, LIVRE FROM LIGNE WHERE ID = 1"));
    check.Open();
    EXPECT_EQ(check.FieldByName(QStringLiteral("QTE")).AsInteger(), 2);
    EXPECT_EQ(check.FieldByName(QStringLiteral("LIBELLE")).Value(), QVariant(QString()));
    EXPECT_EQ(check.FieldByName(QStringLiteral("FAIT")).Value(), QVariant(false));
    EXPECT_TRUE(check.FieldByName(QStringLiteral("LIVRE")).IsNull());
}

TEST(QrSigma, CommitAndRollbackFireBeforeCommitFirst)
{
    Principal p;
    QStringList seen;
    // Noting InTransaction at each call shows the order: "ouverte" means the handler ran before
    // the transaction ended, for a rollback as for a commit.
    p.db.BeforeCommit = [&](TSDataBase& db) { seen << (db.InTransaction() ? QStringLiteral("ouverte") : QStringLiteral("fermée")); };
    p.db.StartTransaction();
    p.db.Commit();
    p.db.StartTransaction();
    p.db.Rollback();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ouverte"), QStringLiteral("ouverte")}));
    p.db.BeforeCommit = nullptr;
    p.db.StartTransaction();
    p.db.Commit();
    EXPECT_FALSE(p.db.InTransaction());
}
