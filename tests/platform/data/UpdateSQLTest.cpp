// The statements an update object writes from its table, on two attachments of one database file:
// a change saved on one workstation is never overwritten by another that read the row before it,
// and a record saved as it was read never fails, whatever its column kinds.
#include "Query.h"
#include "ScratchDatabase.h"
#include "UpdateSQL.h"

#include <gtest/gtest.h>

namespace {

QVariant valeur(TDatabase& db, const QString& sql)
{
    TQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).Value();
}

// A workstation's view of the table, written through its update object.
struct Poste {
    std::unique_ptr<TDatabase> db;
    TQuery query;
    TUpdateSQL update;
    Poste(const ScratchDatabase& scratch, const QString& nom, const QString& sql, const QString& table, const QStringList& cles)
        : db(scratch.connect(nom))
    {
        query.SetDatabase(db.get());
        query.SetSQL(sql);
        query.WriteThrough(update, table, cles);
        query.Open();
    }
    void changer(const QString& champ, const QVariant& valeur)
    {
        query.Edit();
        query.FieldByName(champ).SetValue(valeur);
        query.Post();
    }
    // Applies the cached changes in one transaction: committed, or rolled back and thrown.
    void enregistrer()
    {
        db->StartTransaction();
        try {
            query.ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        query.CommitUpdates();
    }
};

QString messageDe(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const EDatabaseError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(UpdateSQL, ASecondWorkstationCannotOverwriteAChangeSavedSinceItRead)
{
    ScratchDatabase scratch({QStringLiteral("CREATE TABLE CLIENT (CLI_CODE VARCHAR(7) NOT NULL PRIMARY KEY, CLI_SITE_WEB VARCHAR(40), "
                                            "CLI_ACTIVITE VARCHAR(60))"),
        QStringLiteral("INSERT INTO CLIENT VALUES ('CL001', 'www.ancien.fr', 'Menuiserie')")});
    const QString sql = QStringLiteral("SELECT * FROM CLIENT");
    Poste a(scratch, QStringLiteral("A"), sql, QStringLiteral("CLIENT"), {QStringLiteral("CLI_CODE")});
    Poste b(scratch, QStringLiteral("B"), sql, QStringLiteral("CLIENT"), {QStringLiteral("CLI_CODE")});

    a.changer(QStringLiteral("CLI_SITE_WEB"), QStringLiteral("www.nouveau.fr"));
    a.enregistrer();
    b.changer(QStringLiteral("CLI_ACTIVITE"), QStringLiteral("Ébénisterie"));
    EXPECT_EQ(messageDe([&] { b.enregistrer(); }), MiseAJourEchouee);

    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT CLI_SITE_WEB FROM CLIENT")).toString(), QStringLiteral("www.nouveau.fr"));
    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT CLI_ACTIVITE FROM CLIENT")).toString(), QStringLiteral("Menuiserie"));
    // B keeps its entry pending; once it has read the row again, its change goes through.
    EXPECT_TRUE(b.query.UpdatesPending());
    EXPECT_EQ(b.query.FieldByName(QStringLiteral("CLI_ACTIVITE")).AsString(), QStringLiteral("Ébénisterie"));
    b.query.CancelUpdates();
    b.query.Close();
    b.query.Open();
    b.changer(QStringLiteral("CLI_ACTIVITE"), QStringLiteral("Ébénisterie"));
    b.enregistrer();
    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT CLI_SITE_WEB || ' ' || CLI_ACTIVITE FROM CLIENT")).toString(),
        QStringLiteral("www.nouveau.fr Ébénisterie"));
}

TEST(UpdateSQL, ARecordSavedAsReadNeverConflictsAndAChangeElsewhereAlwaysDoes)
{
    struct Cas {
        const char* type;
        const char* lu; // the value stored, as an SQL literal
        const char* ailleurs; // another workstation's value
    };
    const Cas cas[] = {
        {"VARCHAR(20)", "'texte  '", "'autre'"},
        {"CHAR(5)", "'ab'", "'abc'"},
        {"BLOB SUB_TYPE TEXT", "'un long texte sur\nplusieurs lignes'", "'un long texte sur'"},
        {"DOUBLE PRECISION", "0.1", "0.1000001"},
        {"NUMERIC(18,4)", "1234.5678", "1234.5679"},
        {"NUMERIC(18,6)", "-0.000001", "0"},
        {"DATE", "DATE '2024-02-29'", "DATE '2024-03-01'"},
        {"TIMESTAMP", "TIMESTAMP '2024-02-29 23:59:59.9999'", "TIMESTAMP '2024-03-01 00:00:00.0000'"},
        {"TIMESTAMP", "TIMESTAMP '2024-02-29 10:00:00.1235'", "TIMESTAMP '2024-02-29 10:00:00.1245'"},
        {"TIME", "TIME '12:34:56.7891'", "TIME '12:34:56.7901'"},
        {"INTEGER", "42", "43"},
        {"BIGINT", "9007199254740993", "9007199254740992"},
        {"VARCHAR(20)", "NULL", "''"},
        {"TIMESTAMP", "NULL", "TIMESTAMP '2024-01-01 00:00:00'"},
        {"BLOB SUB_TYPE TEXT", "NULL", "''"},
        {"DOUBLE PRECISION", "NULL", "0"},
        {"NUMERIC(18,4)", "NULL", "0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.type) + " " + c.lu);
        ScratchDatabase scratch(
            {QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V %1, MARQUE VARCHAR(10))").arg(QLatin1String(c.type)),
                QStringLiteral("INSERT INTO T VALUES (1, %1, 'lu')").arg(QString::fromUtf8(c.lu))});
        const QString sql = QStringLiteral("SELECT * FROM T");
        Poste a(scratch, QStringLiteral("A"), sql, QStringLiteral("T"), {QStringLiteral("ID")});
        const QVariant lu = a.query.FieldByName(QStringLiteral("V")).Value();

        // Saved with V as read: twice, the second time over what the first one wrote.
        a.changer(QStringLiteral("MARQUE"), QStringLiteral("un"));
        ASSERT_NO_THROW(a.enregistrer());
        a.changer(QStringLiteral("MARQUE"), QStringLiteral("deux"));
        ASSERT_NO_THROW(a.enregistrer());
        EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT MARQUE FROM T")).toString(), QStringLiteral("deux"));
        EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT V FROM T")), lu);

        // Another workstation changes V: A's next save of the row is refused and writes nothing.
        auto autre = scratch.connect(QStringLiteral("autre"));
        autre->ExecSQL(QStringLiteral("UPDATE T SET V = %1").arg(QString::fromUtf8(c.ailleurs)));
        const QString stocke = QStringLiteral("SELECT COALESCE(CAST(V AS VARCHAR(100)), 'NULL') FROM T");
        const QVariant ailleurs = valeur(*a.db, stocke);
        a.changer(QStringLiteral("MARQUE"), QStringLiteral("trois"));
        EXPECT_EQ(messageDe([&] { a.enregistrer(); }), MiseAJourEchouee);
        EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT MARQUE FROM T")).toString(), QStringLiteral("deux"));
        EXPECT_EQ(valeur(*a.db, stocke), ailleurs);
    }
}

TEST(UpdateSQL, ATableWithoutKeyFindsItsRowByEveryValueRead)
{
    ScratchDatabase scratch({QStringLiteral("CREATE TABLE PARAM (LARGEUR INTEGER, CHEMIN VARCHAR(50), MODIFIE TIMESTAMP)"),
        QStringLiteral("INSERT INTO PARAM VALUES (150, NULL, TIMESTAMP '2024-05-01 08:00:00.0005')")});
    const QString sql = QStringLiteral("SELECT * FROM PARAM");
    Poste a(scratch, QStringLiteral("A"), sql, QStringLiteral("PARAM"), {});
    Poste b(scratch, QStringLiteral("B"), sql, QStringLiteral("PARAM"), {});

    a.changer(QStringLiteral("LARGEUR"), 200);
    a.enregistrer();
    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT LARGEUR FROM PARAM")).toInt(), 200);
    b.changer(QStringLiteral("CHEMIN"), QStringLiteral("/logo.png"));
    EXPECT_EQ(messageDe([&] { b.enregistrer(); }), MiseAJourEchouee);
    b.query.CancelUpdates();
    b.query.Delete();
    EXPECT_EQ(messageDe([&] { b.enregistrer(); }), MiseAJourEchouee);
    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT COUNT(*) FROM PARAM")).toInt(), 1);

    // The row as it is now is found again, for a change and for its deletion.
    a.changer(QStringLiteral("CHEMIN"), QStringLiteral("/logo.png"));
    a.enregistrer();
    a.query.Delete();
    a.enregistrer();
    EXPECT_EQ(valeur(*a.db, QStringLiteral("SELECT COUNT(*) FROM PARAM")).toInt(), 0);
}
