/*
 * Checks how datasets read, edit and write rows, against scratch Firebird databases and in memory,
 * and how a grid model shows them. Rows read by a query are changed between Edit or Append and
 * Post, then either written at once through an update object or held in cache. Cached changes go
 * through StartTransaction, ApplyUpdates, Commit and CommitUpdates in that order; the last call
 * makes the dataset forget them. What was really stored is reread with a separate query, since the
 * edited dataset also shows unsaved values. The in-memory tests cover field events, the change log
 * and display texts without any database.
 */
#include "ClientDataSet.h"
#include "DataSetModel.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "StoredProc.h"
#include "UpdateSQL.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The tests rely on these rows: A1 comes first by CODE, A2 has no date, and B1 costs 3. PRIX_TTC
// sets its outputs to 'F' and 0 before its SELECT, because a SELECT INTO that finds no row leaves
// the variables as they were.
const QStringList schema{
    QStringLiteral(
        "CREATE TABLE ARTICLE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40), PRIX DOUBLE PRECISION, ACTIF CHAR(1), CREE DATE)"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('A1', 'Vis', 1.5, 'T', '2024-03-01')"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('A2', 'Écrou', 0.25, 'F', NULL)"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('B1', 'Boulon', 3, 'T', NULL)"),
    QStringLiteral("CREATE PROCEDURE PRIX_TTC (CODE VARCHAR(10), TAUX DOUBLE PRECISION) RETURNS (TTC DOUBLE PRECISION, TROUVE CHAR(1)) AS "
                   "BEGIN TROUVE = 'F'; TTC = 0; SELECT PRIX * (1 + :TAUX / 100), 'T' FROM ARTICLE WHERE CODE = :CODE INTO :TTC, :TROUVE; END"),
};

// Walks the whole dataset and leaves the cursor at the end, so a caller that goes on with a
// particular row has to locate it again.
QVariantList column(TDataSet& ds, const QString& name)
{
    QVariantList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(name).Value();
    return values;
}

// Reads through a query of its own, so it sees the database and not the changes cached in another
// dataset. The column name comes from the result, which lets it serve for COUNT(*) too.
QVariantList tableColumn(TDatabase& db, const QString& sql)
{
    TQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.Open();
    return column(q, q.Fields(0).FieldName());
}

// ARTICLE opened for cached editing. The query keeps a pointer to the update object beside it, so
// an instance must stay where it was built and not be copied.
struct CachedArticles {
    TQuery query;
    TUpdateSQL update;
    explicit CachedArticles(TDatabase& db)
    {
        query.SetDatabase(&db);
        query.SetSQL(QStringLiteral("SELECT * FROM ARTICLE ORDER BY CODE"));
        query.CachedUpdates = true;
        query.UpdateObject = &update;
        // CODE identifies the row to write. The statements look for the CODE that was read, so a
        // row re-coded elsewhere is no longer found.
        update.SetTable(QStringLiteral("ARTICLE"), {QStringLiteral("CODE")});
        // Opening places the cursor on A1, the first by CODE. Tests that call Edit straight away
        // change that row.
        query.Open();
    }
};

} // namespace

TEST(DataSet, QueryReadsTypedFieldsWithParameters)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    q.SetSQL(QStringLiteral("SELECT CODE, LIBELLE, PRIX, ACTIF, CREE FROM ARTICLE WHERE CODE STARTING WITH :DEBUT ORDER BY CODE"));
    // The prefix A keeps A1 and A2 and leaves B1 out.
    q.ParamByName(QStringLiteral("DEBUT")).SetAsString(QStringLiteral("A"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("PRIX")).DataType(), ftFloat);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIBELLE")).Size(), 40);
    // Dates read as text in day/month/year order: 2024-03-01 gives 01/03/2024.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CREE")).AsString(), QStringLiteral("01/03/2024"));
    // ACTIF is a CHAR(1) column; its 'T' reads as true.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("ACTIF")).AsBoolean());
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIBELLE")).AsString(), QStringLiteral("Écrou"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("CREE")).IsNull());
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PRIX")).AsFloat(), 0.25);
    q.Next();
    // Eof becomes true when Next is called on the last row, not on arriving there.
    EXPECT_TRUE(q.Eof());
    EXPECT_THROW(q.FieldByName(QStringLiteral("ABSENT")), EDatabaseError);

    // Parameters keep their values when the text changes but the name stays.
    q.Close();
    q.SetSQL(QStringLiteral("SELECT CODE FROM ARTICLE WHERE CODE STARTING WITH :DEBUT AND PRIX > :MINI"));
    // MINI alone is set, so DEBUT must still hold A. The prefix leaves out B1, the price limit
    // drops A2 at 0.25, and A1 at 1.5 is the one row left.
    q.ParamByName(QStringLiteral("MINI")).SetAsFloat(1);
    q.Open();
    EXPECT_EQ(column(q, QStringLiteral("CODE")), QVariantList{QStringLiteral("A1")});
}

TEST(DataSet, EmptyResultAndNavigation)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    int scrolls = 0;
    // Attached before the first opening, so that both openings below are counted.
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    q.SetSQL(QStringLiteral("SELECT * FROM ARTICLE WHERE CODE = 'ZZ'"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    // Opening an empty result moves to no row and raises no scroll event. The second opening,
    // which has rows, brings the count to 1.
    EXPECT_EQ(scrolls, 0);
    // With no current row a field reads as null instead of failing.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("CODE")).IsNull());
    q.Close();
    q.SetSQL(QStringLiteral("SELECT * FROM ARTICLE ORDER BY CODE"));
    q.Open();
    EXPECT_EQ(scrolls, 1);
    // With both options on, the search ignores case and accepts a beginning: "bou" finds "Boulon".
    EXPECT_TRUE(q.Locate(QStringLiteral("LIBELLE"), QStringLiteral("bou"), {true, true}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODE")).AsString(), QStringLiteral("B1"));
    EXPECT_FALSE(q.Locate(QStringLiteral("CODE"), QStringLiteral("C9")));
}

TEST(DataSet, CachedChangesLandOnlyWhenAppliedAndCommitted)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    CachedArticles a(*db);

    // The three changes that follow are an update, an insert and a delete, so that one apply
    // covers all three kinds.
    a.query.Locate(QStringLiteral("CODE"), QStringLiteral("A2"));
    a.query.Edit();
    // Typed as text with a decimal comma; it must reach the database as the number 0.30.
    a.query.FieldByName(QStringLiteral("PRIX")).SetAsString(QStringLiteral("0,30"));
    a.query.Post();
    a.query.Append();
    a.query.FieldByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("C1"));
    // The apostrophe would break a statement built by pasting the value into its text.
    a.query.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Clou d'acier"));
    a.query.Post();
    a.query.Locate(QStringLiteral("CODE"), QStringLiteral("B1"));
    a.query.Delete();
    EXPECT_TRUE(a.query.UpdatesPending());

    // Nothing reached the database yet.
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT CODE FROM ARTICLE ORDER BY CODE")).size(), 3);

    db->StartTransaction();
    EXPECT_TRUE(a.query.ApplyUpdates());
    db->Commit();
    // Called after the database commit, because it makes the dataset forget its changes. Called
    // earlier, a failed commit would leave nothing to apply again.
    a.query.CommitUpdates();
    EXPECT_FALSE(a.query.UpdatesPending());

    // The row count is 3 as before, one removed and one added, so the codes themselves are
    // compared.
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT CODE FROM ARTICLE ORDER BY CODE")),
        (QVariantList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("C1")}));
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT PRIX FROM ARTICLE WHERE CODE = 'A2'")), QVariantList{0.30});
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT LIBELLE FROM ARTICLE WHERE CODE = 'C1'")), QVariantList{QStringLiteral("Clou d'acier")});
}

TEST(DataSet, RolledBackApplyLeavesChangesPendingAndReappliesOnce)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    CachedArticles a(*db);
    a.query.Append();
    a.query.FieldByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("C1"));
    a.query.Post();

    db->StartTransaction();
    EXPECT_TRUE(a.query.ApplyUpdates());
    db->Rollback();
    // CommitUpdates was not called, so the dataset still holds the insert that the database has
    // undone.
    EXPECT_TRUE(a.query.UpdatesPending());
    EXPECT_TRUE(tableColumn(*db, QStringLiteral("SELECT CODE FROM ARTICLE WHERE CODE = 'C1'")).isEmpty());

    // Applied again after the rollback: inserted once, not refused as a duplicate.
    db->StartTransaction();
    EXPECT_TRUE(a.query.ApplyUpdates());
    db->Commit();
    a.query.CommitUpdates();
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT COUNT(*) FROM ARTICLE WHERE CODE = 'C1'")), QVariantList{1});
}

TEST(DataSet, RowChangedElsewhereFailsTheUpdate)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    CachedArticles a(*db);
    a.query.Edit();
    a.query.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Vis inox"));
    a.query.Post();
    // Another workstation re-codes the row in the meantime.
    auto other = scratch.connect(QStringLiteral("autre"));
    // Written on a second connection, outside any transaction there. The cached change still looks
    // for CODE A1, which no longer matches a row.
    other->ExecSQL(QStringLiteral("UPDATE ARTICLE SET CODE = 'A9' WHERE CODE = 'A1'"));

    std::vector<QString> reported;
    // The handler decides what happens to the failed row. With uaSkip the apply goes on without
    // throwing and reports the failure by returning false.
    a.query.OnUpdateError = [&](TDataSet& ds, const std::exception& e, TUpdateKind kind, TUpdateAction& action) {
        EXPECT_EQ(kind, ukModify);
        // OldValue is the value as it was read, so the report names the row the update was looking
        // for.
        reported.push_back(QString::fromUtf8(e.what()) + QChar('|') + ds.FieldByName(QStringLiteral("CODE")).OldValue().toString());
        action = uaSkip;
    };
    db->StartTransaction();
    EXPECT_FALSE(a.query.ApplyUpdates());
    db->Rollback();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], MiseAJourEchouee + QStringLiteral("|A1"));
    // A skipped change is not dropped: it can be corrected and applied again.
    EXPECT_TRUE(a.query.UpdatesPending());

    // Without a handler the error reaches the caller.
    a.query.OnUpdateError = nullptr;
    db->StartTransaction();
    EXPECT_THROW(a.query.ApplyUpdates(), EDatabaseError);
    // The exception leaves the transaction open, so the caller still has to end it.
    db->Rollback();
}

// Undoes a change, an insert and a delete at once, all of them already posted to the cache.
TEST(DataSet, CancelUpdatesRestoresWhatWasRead)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    CachedArticles a(*db);
    a.query.Edit();
    a.query.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Autre"));
    a.query.Post();
    a.query.Append();
    a.query.FieldByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("Z"));
    a.query.Post();
    a.query.Locate(QStringLiteral("CODE"), QStringLiteral("B1"));
    a.query.Delete();
    a.query.CancelUpdates();
    EXPECT_FALSE(a.query.UpdatesPending());
    QStringList codes;
    for (const QVariant& v : column(a.query, QStringLiteral("CODE")))
        codes << v.toString();
    // Sorted so that the check does not depend on where the restored B1 comes back in the list.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")}));
    // Walking the column above left the cursor at the end, so A1 is located again.
    a.query.Locate(QStringLiteral("CODE"), QStringLiteral("A1"));
    EXPECT_EQ(a.query.FieldByName(QStringLiteral("LIBELLE")).AsString(), QStringLiteral("Vis"));
}

TEST(DataSet, WriteThroughWithoutCache)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    TQuery q;
    TUpdateSQL upd;
    q.SetDatabase(db.get());
    q.SetSQL(QStringLiteral("SELECT * FROM ARTICLE ORDER BY CODE"));
    q.UpdateObject = &upd;
    // PRIX is bound to the new value and OLD_CODE to the code as it was read, so the row is found
    // even if its code is edited too. CachedUpdates is not set here, so Post writes at once.
    upd.ModifySQL = QStringLiteral("UPDATE ARTICLE SET PRIX = :PRIX WHERE CODE = :OLD_CODE");
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("PRIX")).SetAsFloat(9.99);
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(tableColumn(*db, QStringLiteral("SELECT PRIX FROM ARTICLE WHERE CODE = 'A1'")), QVariantList{9.99});
    // A query without an insert statement refuses the post and stays in insert mode.
    q.Append();
    q.FieldByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("X"));
    // The update object has a modify statement and no insert statement, so the new row has nowhere
    // to go.
    EXPECT_THROW(q.Post(), EDatabaseError);
    // Staying in insert mode keeps the typed row, so it can still be corrected or cancelled.
    EXPECT_EQ(q.State(), dsInsert);
}

TEST(DataSet, StoredProcedureInputsAndOutputsByName)
{
    ScratchDatabase scratch(schema);
    auto db = scratch.connect();
    TStoredProc sp;
    sp.SetDatabase(db.get());
    // Given in lower case while the schema creates PRIX_TTC: the name is found all the same.
    sp.StoredProcName = QStringLiteral("prix_ttc");
    // Prepared first, so that the parameters can then be reached by name.
    sp.Prepare();
    sp.ParamByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("B1"));
    sp.ParamByName(QStringLiteral("TAUX")).SetAsFloat(20);
    sp.ExecProc();
    // B1 costs 3, so 3 * (1 + 20 / 100) = 3.6.
    EXPECT_DOUBLE_EQ(sp.ParamByName(QStringLiteral("TTC")).AsFloat(), 3.6);
    EXPECT_EQ(sp.ParamByName(QStringLiteral("TROUVE")).AsString(), QStringLiteral("T"));
    // An unknown code on the same prepared procedure: the outputs must be those of the new run,
    // not the T left by the first.
    sp.ParamByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("??"));
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName(QStringLiteral("TROUVE")).AsString(), QStringLiteral("F"));

    TStoredProc missing;
    missing.SetDatabase(db.get());
    missing.StoredProcName = QStringLiteral("NULLE_PART");
    EXPECT_THROW(missing.ExecProc(), EDatabaseError);
}

TEST(ClientDataSet, FieldEventsStatesAndChangeLog)
{
    TClientDataSet cds;
    cds.AddField(QStringLiteral("QTE"), ftInteger);
    cds.AddField(QStringLiteral("PU"), ftFloat);
    cds.AddField(QStringLiteral("TYPE_DF"), ftString, 2);
    // TOTAL is not typed: the handler below works it out from QTE and PU.
    cds.AddField(QStringLiteral("TOTAL"), ftFloat, 0, fkCalculated);
    cds.OnCalcFields = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("TOTAL"))
            .SetAsFloat(ds.FieldByName(QStringLiteral("QTE")).AsInteger() * ds.FieldByName(QStringLiteral("PU")).AsFloat());
    };
    int changes = 0;
    cds.FieldByName(QStringLiteral("QTE")).OnChange = [&](TField&) { ++changes; };
    // Throwing here refuses the value before it is stored, so the field keeps the previous one and
    // no change is reported.
    cds.FieldByName(QStringLiteral("QTE")).OnValidate = [](TField& f) {
        if (f.AsInteger() < 0)
            throw EDatabaseError(QStringLiteral("Quantité négative"));
    };
    // Changes the displayed text alone; the stored value stays AC. Any other code displays as
    // empty.
    cds.FieldByName(QStringLiteral("TYPE_DF")).OnGetText
        = [](TField& f, QString& text, bool) { text = f.AsString() == QStringLiteral("AC") ? QStringLiteral("Acompte") : QString(); };
    cds.CreateDataSet();
    EXPECT_THROW(cds.FieldByName(QStringLiteral("QTE")).SetAsInteger(1), EDatabaseError); // browse mode

    cds.Append();
    cds.FieldByName(QStringLiteral("QTE")).SetAsString(QStringLiteral("3"));
    cds.FieldByName(QStringLiteral("PU")).SetAsString(QStringLiteral("2,5"));
    cds.FieldByName(QStringLiteral("TYPE_DF")).SetAsString(QStringLiteral("AC"));
    // Refused by the validation, so QTE stays at 3. The text "trois" further down fails earlier,
    // on its conversion to a number.
    EXPECT_THROW(cds.FieldByName(QStringLiteral("QTE")).SetAsInteger(-1), EDatabaseError);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("QTE")).AsInteger(), 3);
    EXPECT_THROW(cds.FieldByName(QStringLiteral("QTE")).SetAsString(QStringLiteral("trois")), EConvertError);
    cds.Post();
    // Of the four attempts on QTE so far, one was accepted: the refusals in browse mode, in
    // validation and in conversion raise no change event.
    EXPECT_EQ(changes, 1);
    // 3 * 2.5 = 7.5, worked out by the calculated field.
    EXPECT_DOUBLE_EQ(cds.FieldByName(QStringLiteral("TOTAL")).AsFloat(), 7.5);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("TYPE_DF")).DisplayText(), QStringLiteral("Acompte"));

    // Makes the appended row part of the base data. Without it the row would still be a pending
    // insert, and the CancelUpdates below would remove it instead of bringing QTE back to 3.
    cds.MergeChangeLog();
    cds.Edit();
    cds.FieldByName(QStringLiteral("QTE")).SetAsInteger(4);
    // Drops the edit under way, before it is posted.
    cds.Cancel();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("QTE")).AsInteger(), 3);
    cds.Edit();
    cds.FieldByName(QStringLiteral("QTE")).SetAsInteger(5);
    cds.Post();
    // Goes further than Cancel: the change to 5 was already posted, and it is undone from the
    // change log.
    cds.CancelUpdates();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("QTE")).AsInteger(), 3);
    EXPECT_EQ(cds.RecordCount(), 1);

    // Edit on an empty dataset inserts.
    cds.EmptyDataSet();
    cds.Edit();
    EXPECT_EQ(cds.State(), dsInsert);
}

TEST(DataSetModel, ShowsDisplayTextsAndFollowsChanges)
{
    TClientDataSet cds;
    cds.AddField(QStringLiteral("CODE"), ftString, 5).SetDisplayLabel(QStringLiteral("Code"));
    cds.AddField(QStringLiteral("MONTANT"), ftFloat);
    cds.CreateDataSet();
    // Created while the dataset is still empty, so the rows it shows later prove that it follows
    // the insertions.
    DataSetModel model(&cds);
    for (int i = 1; i <= 3; ++i) {
        cds.Append();
        cds.FieldByName(QStringLiteral("CODE")).SetAsString(QStringLiteral("C%1").arg(i));
        cds.FieldByName(QStringLiteral("MONTANT")).SetAsFloat(i * 1.5);
        cds.Post();
    }
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Code"));
    // Model rows count from 0, so row 1 is the second record.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("C2"));
    // The third amount is 3 * 1.5 = 4.5, shown with the decimal comma.
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("4,5"));
    cds.First();
    cds.Delete();
    EXPECT_EQ(model.rowCount(), 2);
    // With the first record deleted, the second has moved up to row 0.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("C2"));
}

TEST(DataSetModel, ShowsAFlagAsATickAndACodeByItsLabel)
{
    TClientDataSet cds;
    // Marks the column as a flag: the model gives it a tick state and an empty text.
    cds.AddField(QStringLiteral("ACTIF"), ftString, 1).Drapeau = true;
    LibellerCodes(cds.AddField(QStringLiteral("TYPE"), ftSmallint),
        {{QStringLiteral("0"), QStringLiteral("Dépenses")}, {QStringLiteral("3"), QStringLiteral("Report à nouveaux")}});
    cds.CreateDataSet();
    DataSetModel model(&cds);
    // The last row holds the edge cases: a null flag counts as not ticked, and code 9, which has
    // no label, is shown as it is.
    const struct {
        QVariant actif;
        int type;
        Qt::CheckState coche;
        const char* libelle;
    } cas[] = {{QStringLiteral("T"), 3, Qt::Checked, "Report à nouveaux"}, {QStringLiteral("F"), 0, Qt::Unchecked, "Dépenses"},
        {QVariant(), 9, Qt::Unchecked, "9"}};
    for (const auto& c : cas) {
        cds.Append();
        cds.FieldByName(QStringLiteral("ACTIF")).SetValue(c.actif);
        cds.FieldByName(QStringLiteral("TYPE")).SetAsInteger(c.type);
        cds.Post();
    }
    for (int ligne = 0; ligne < 3; ++ligne) {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(model.data(model.index(ligne, 0), Qt::CheckStateRole).toInt(), int(cas[ligne].coche));
        EXPECT_EQ(model.data(model.index(ligne, 0), Qt::DisplayRole).toString(), QString());
        // An invalid value means no check box at all, unlike an unticked one.
        EXPECT_FALSE(model.data(model.index(ligne, 1), Qt::CheckStateRole).isValid());
        EXPECT_EQ(model.data(model.index(ligne, 1), Qt::DisplayRole).toString(), QString::fromUtf8(cas[ligne].libelle));
    }
    // The text for editing stays the code.
    cds.First();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("TYPE")).Text(), QStringLiteral("3"));
}

// A list of years of data reads its rows a packet at a time: the grid grows as it scrolls, and
// whatever moves the cursor or counts the records reads on as far as it needs, in order.
TEST(DataSet, ListReadByPacketsReadsOnAsFarAsNeeded)
{
    // The 250 rows make two full packets of 100 and a last one of 50, so the tests can stop
    // between packets.
    ScratchDatabase scratch({QStringLiteral("CREATE TABLE LIGNE (NUM INTEGER NOT NULL PRIMARY KEY, LIBELLE VARCHAR(20))"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= 250) DO BEGIN "
                       "INSERT INTO LIGNE VALUES (:I, 'Ligne ' || :I); I = :I + 1; END END")});
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    q.PacketRecords = 100;
    q.SetSQL(QStringLiteral("SELECT NUM, LIBELLE FROM LIGNE WHERE NUM > :APRES ORDER BY NUM"));
    q.ParamByName(QStringLiteral("APRES")).SetAsInteger(0);
    // Attached before the opening, so its row count shows what has been fetched and not what the
    // table holds.
    DataSetModel model(&q);
    q.Open();
    EXPECT_EQ(q.FetchedCount(), 100);
    EXPECT_EQ(model.rowCount(), 100);
    ASSERT_TRUE(model.canFetchMore({}));

    std::vector<std::pair<int, int>> inserted;
    // Connected after the opening, so just the rows added by fetching more are recorded.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    model.fetchMore({});
    // One signal for the whole packet. The bounds are inclusive and count from 0, so 100 to 199
    // are records 101 to 200.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{100, 199}}));
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.data(model.index(199, 1), Qt::DisplayRole).toString(), QStringLiteral("Ligne 200"));

    // Row 240 is in the third packet, not read yet, so the search has to read on. That packet ends
    // the list, which is why nothing is left to fetch afterwards.
    EXPECT_TRUE(q.Locate(QStringLiteral("NUM"), 240));
    EXPECT_EQ(q.RecNo(), 240);
    EXPECT_FALSE(q.CanFetchMore());
    EXPECT_EQ(model.rowCount(), 250);

    // Walking the rows, counting them and going last each read on from the first packet.
    const auto reopen = [&] {
        // A list already read whole would prove nothing, so each check starts again from the first
        // packet.
        q.Close();
        q.Open();
        EXPECT_EQ(q.FetchedCount(), 100);
    };
    reopen();
    const QVariantList nums = column(q, QStringLiteral("NUM"));
    ASSERT_EQ(nums.size(), 250);
    EXPECT_EQ(nums.back().toInt(), 250);
    reopen();
    // The count is that of the whole list, so asking for it reads the two remaining packets.
    EXPECT_EQ(q.RecordCount(), 250);
    reopen();
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUM")).AsInteger(), 250);
    reopen();
    // Record 150 lies in the second packet, which has to be read before the cursor can go there.
    q.SetRecNo(150);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUM")).AsInteger(), 150);

    // Closing the connection reads the rest first: no row of the list is lost.
    reopen();
    db->Close();
    EXPECT_EQ(q.FetchedCount(), 250);
    EXPECT_FALSE(q.CanFetchMore());

    // Inside a transaction the list is read whole, as the transaction's work sees it.
    db->Open();
    // Closed before the transaction starts, so that the next opening takes place inside it.
    q.Close();
    db->StartTransaction();
    db->ExecSQL(QStringLiteral("DELETE FROM LIGNE WHERE NUM > 10"));
    q.Open();
    // The delete leaves rows 1 to 10, and the opening sees them although nothing is committed.
    EXPECT_EQ(q.FetchedCount(), 10);
    EXPECT_FALSE(q.CanFetchMore());
    db->Rollback();
    // The rollback brings the rows back in the database, but the dataset still holds the ten it
    // read, so it has to be reopened.
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 250);
}

// A list edited in cache reads by packets as well: a row changed among the first ones is written
// while the rest is still to read, and the rows read afterwards are the stored ones.
TEST(DataSet, ListEditedInCacheReadsByPacketsAndWritesWhatChanged)
{
    ScratchDatabase scratch({QStringLiteral("CREATE TABLE LIGNE (NUM INTEGER NOT NULL PRIMARY KEY, LIBELLE VARCHAR(20))"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= 250) DO BEGIN "
                       "INSERT INTO LIGNE VALUES (:I, 'Ligne ' || :I); I = :I + 1; END END")});
    auto db = scratch.connect();
    TQuery q;
    TUpdateSQL maj;
    q.SetDatabase(db.get());
    q.PacketRecords = 100;
    q.SetSQL(QStringLiteral("SELECT NUM, LIBELLE FROM LIGNE ORDER BY NUM"));
    // Holds the posted change in the dataset until ApplyUpdates, while most of the list is still
    // unread.
    q.CachedUpdates = true;
    q.WriteThrough(maj, QStringLiteral("LIGNE"), {QStringLiteral("NUM")});
    q.Open();
    EXPECT_EQ(q.FetchedCount(), 100);
    // Row 5 is in the first packet, so finding it does not read further.
    ASSERT_TRUE(q.Locate(QStringLiteral("NUM"), 5));
    q.Edit();
    q.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Cinq"));
    q.Post();
    db->StartTransaction();
    ASSERT_TRUE(q.ApplyUpdates());
    db->Commit();
    q.CommitUpdates();
    // Writing and committing the change did not force the remaining rows to be read.
    EXPECT_TRUE(q.CanFetchMore());
    // The reading picks up again after the transaction and reaches the end of the list.
    EXPECT_EQ(q.RecordCount(), 250);
    EXPECT_EQ(column(q, QStringLiteral("LIBELLE")).at(249).toString(), QStringLiteral("Ligne 250"));
    // A fresh query, because the list itself would show "Cinq" even if it had never been written.
    TQuery relue;
    relue.SetDatabase(db.get());
    relue.SetSQL(QStringLiteral("SELECT LIBELLE FROM LIGNE WHERE NUM = 5"));
    relue.Open();
    EXPECT_EQ(relue.FieldByName(QStringLiteral("LIBELLE")).AsString(), QStringLiteral("Cinq"));
}

// Amounts are typed with a comma or a point and read back with the decimal comma, whatever the
// machine's locale.
TEST(Field, NumbersAreTypedAndShownTheFrenchWay)
{
    // A default-constructed QLocale takes the current default, so this keeps it for the end of the
    // test.
    const QLocale before;
    // The American locale writes a decimal point, so a comma in the results cannot come from the
    // machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TClientDataSet cds;
    cds.AddField(QStringLiteral("MONTANT"), ftCurrency);
    cds.AddField(QStringLiteral("TAUX"), ftFloat);
    cds.CreateDataSet();
    DataSetModel model(&cds);
    // Spaces around the number and between its thousands, the no-break space included, are
    // accepted when typed and absent when shown: " 1 234,50 " is stored as 1234.5 and shown as
    // "1234,5".
    const struct {
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {
        {"12,5", 12.5, "12,5"},
        {"12.5", 12.5, "12,5"},
        {" 1 234,50 ", 1234.5, "1234,5"},
        {"1\u00a0234.5", 1234.5, "1234,5"},
        {"-0,25", -0.25, "-0,25"},
        {"100", 100.0, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        cds.Append();
        cds.FieldByName(QStringLiteral("MONTANT")).SetText(QString::fromUtf8(c.typed));
        cds.FieldByName(QStringLiteral("TAUX")).SetText(QString::fromUtf8(c.typed));
        cds.Post();
        // The currency and the float column must read and show the same text alike.
        for (const QString& name : {QStringLiteral("MONTANT"), QStringLiteral("TAUX")}) {
            const TField& field = cds.FieldByName(name);
            // An exact comparison holds because all these values can be represented exactly in
            // binary.
            EXPECT_EQ(field.AsFloat(), c.stored);
            EXPECT_EQ(field.AsString(), QString::fromUtf8(c.shown));
            EXPECT_EQ(field.DisplayText(), QString::fromUtf8(c.shown));
            EXPECT_EQ(field.Text(), QString::fromUtf8(c.shown));
            // RecNo counts from 1 and the model rows from 0.
            EXPECT_EQ(model.data(model.index(cds.RecNo() - 1, field.Index()), Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
        }
    }
    // The default locale belongs to the whole process, so the tests that follow must find it as it
    // was.
    QLocale::setDefault(before);
}
