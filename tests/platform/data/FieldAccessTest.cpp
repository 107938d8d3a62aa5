/*
 * Checks when calculated fields are computed, which field a name finds, and how long a query or
 * procedure call stays prepared in Firebird. The field tests count runs of the calculation handler
 * and compare field addresses. The statement tests ask the engine, through its monitoring tables,
 * how many statements of the attachment start with a given text, then change the transaction, the
 * text or the attachment and count again. Those counts are taken with no transaction open, because
 * the engine keeps one monitoring snapshot for the length of a transaction and would repeat the
 * first answer.
 */
#include "ClientDataSet.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "StoredProc.h"

#include <gtest/gtest.h>

namespace {

// PIECE_TTC sets TTC to 0 before its SELECT, because a SELECT INTO that finds no row leaves the
// variable as it was: an unknown code gives 0, not null.
const QStringList schemaAcces{
    QStringLiteral("CREATE TABLE PIECE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40), PRIX DOUBLE PRECISION)"),
    QStringLiteral("INSERT INTO PIECE VALUES ('A1', 'Vis', 1.5)"),
    QStringLiteral("INSERT INTO PIECE VALUES ('A2', 'Écrou', 0.25)"),
    QStringLiteral("INSERT INTO PIECE VALUES ('B1', 'Boulon', 3)"),
    QStringLiteral("CREATE PROCEDURE PIECE_TTC (CODE VARCHAR(10), TAUX DOUBLE PRECISION) RETURNS (TTC DOUBLE PRECISION) AS "
                   "BEGIN TTC = 0; SELECT PRIX * (1 + :TAUX / 100) FROM PIECE WHERE CODE = :CODE INTO :TTC; END"),
};

// A line whose total is computed, with the number of times the handler ran.
struct LigneCalculee {
    TClientDataSet cds;
    int calculs = 0;
    LigneCalculee()
    {
        cds.AddField(QStringLiteral("QTE"), ftInteger);
        cds.AddField(QStringLiteral("PU"), ftFloat);
        cds.AddField(QStringLiteral("REMISE"), ftFloat);
        cds.AddField(QStringLiteral("TOTAL"), ftFloat, 0, fkCalculated);
        // The handler keeps the address of this object, so a LigneCalculee must stay where it was
        // built: a copy's handler would count and read in the original.
        cds.OnCalcFields = [this](TDataSet& ds) {
            ++calculs;
            ds.FieldByName(QStringLiteral("TOTAL"))
                .SetAsFloat(ds.FieldByName(QStringLiteral("QTE")).AsInteger() * ds.FieldByName(QStringLiteral("PU")).AsFloat()
                    - ds.FieldByName(QStringLiteral("REMISE")).AsFloat());
        };
        cds.CreateDataSet();
    }
    void poser(const char* nom, const QVariant& valeur) { cds.FieldByName(QLatin1StringView(nom)).SetValue(valeur); }
    // Reading may itself run the handler and raise calculs, even through this const method, when a
    // value has changed since the last calculation.
    double total() const { return cds.FieldByName(QStringLiteral("TOTAL")).AsFloat(); }
};

// The statements of the attachment whose text starts so, prepared and not yet released.
int prepareesCommencantPar(TDatabase& db, const QString& debut)
{
    TQuery q;
    q.SetDatabase(&db);
    // STARTING WITH compares case, so the prefix must be written as the engine received the text.
    // This query begins with SELECT COUNT, so the prefixes used in these tests do not count it.
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                            "AND MON$SQL_TEXT STARTING WITH :DEBUT"));
    q.ParamByName(QStringLiteral("DEBUT")).SetAsString(debut);
    q.Open();
    return q.Fields(0).AsInteger();
}

int prepareesDeLAppel(TDatabase& db)
{
    // The test gives the procedure name in lower case; finding it under this prefix shows that the
    // call is sent with the name in capitals.
    return prepareesCommencantPar(db, QStringLiteral("EXECUTE PROCEDURE PIECE_TTC"));
}

const QString lectureDuLibelle = QStringLiteral("SELECT LIBELLE FROM PIECE WHERE CODE = :CODE");

QString libelleDe(TQuery& q, const char* code)
{
    // The query is closed before the parameter changes so that Open runs it again with the new
    // code; closing does not release the prepared statement.
    q.Close();
    q.ParamByName(QStringLiteral("CODE")).SetAsString(QString::fromLatin1(code));
    q.Open();
    // Eof straight after Open means that no row matched, which the marker tells apart from an
    // empty label.
    return q.Eof() ? QStringLiteral("(aucune)") : q.Fields(0).AsString();
}

} // namespace

TEST(CalculatedFields, ComputeOnceAfterTheValuesOfARowAndStayExactWhenReadDuringTheEdit)
{
    LigneCalculee ligne;
    ligne.cds.Append();
    ligne.poser("QTE", 3);
    ligne.poser("PU", 2.5);
    ligne.poser("REMISE", 1);
    // Setting three values has computed nothing yet; the first read does it, 3 * 2.5 - 1 = 6.5,
    // and the second read reuses the result.
    EXPECT_EQ(ligne.calculs, 0);
    EXPECT_DOUBLE_EQ(ligne.total(), 6.5);
    EXPECT_DOUBLE_EQ(ligne.total(), 6.5);
    EXPECT_EQ(ligne.calculs, 1);

    // A handler of the edit reads the total of the values as they stand.
    double vuParLeChangement = 0;
    // The new price must be in place and the old total dropped before OnChange is called: the
    // handler then reads 3 * 4 - 1 = 11, not 6.5.
    ligne.cds.FieldByName(QStringLiteral("PU")).OnChange = [&](TField&) { vuParLeChangement = ligne.total(); };
    ligne.poser("PU", 4);
    EXPECT_DOUBLE_EQ(vuParLeChangement, 11);
    // Removed because setting PU on the next row would otherwise read the total and cause a
    // calculation in the middle of the edit.
    ligne.cds.FieldByName(QStringLiteral("PU")).OnChange = nullptr;

    ligne.poser("QTE", 2);
    ligne.poser("REMISE", 0);
    // The count is taken after two more changes, so the single run expected next belongs to Post,
    // which stores 2 * 4 - 0 = 8.
    const int avantPost = ligne.calculs;
    ligne.cds.Post();
    EXPECT_EQ(ligne.calculs, avantPost + 1);
    EXPECT_DOUBLE_EQ(ligne.total(), 8);

    // Browsing, editing without a change and cancelling compute nothing more.
    ligne.cds.Append();
    // REMISE is left unset on this row and counts as 0 in the handler, hence a total of 1 * 1 - 0
    // = 1.
    ligne.poser("QTE", 1);
    ligne.poser("PU", 1);
    ligne.cds.Post();
    const int poses = ligne.calculs;
    ligne.cds.First();
    EXPECT_DOUBLE_EQ(ligne.total(), 8);
    ligne.cds.Next();
    EXPECT_DOUBLE_EQ(ligne.total(), 1);
    ligne.cds.Edit();
    ligne.cds.Cancel();
    EXPECT_DOUBLE_EQ(ligne.total(), 1);
    EXPECT_EQ(ligne.calculs, poses);

    // A rule on the total reads the value being set; refused, the total is that of the values kept.
    ligne.cds.FieldByName(QStringLiteral("QTE")).OnValidate = [&ligne](TField&) {
        // The rule runs before the value is accepted, yet the total it reads already uses that
        // value: -5 * 1 - 0 = -5, so the change is refused.
        if (ligne.total() < 0)
            throw EDatabaseError(QStringLiteral("Total négatif"));
    };
    ligne.cds.Edit();
    EXPECT_THROW(ligne.poser("QTE", -5), EDatabaseError);
    // The -5 computed for the rule must not survive the refusal; QTE is 1 again and so is the
    // total.
    EXPECT_DOUBLE_EQ(ligne.total(), 1);
    ligne.poser("QTE", 7);
    EXPECT_DOUBLE_EQ(ligne.total(), 7);
    // Cancel brings back the posted QTE of 1, and the total of 7 computed during the edit goes
    // with it.
    ligne.cds.Cancel();
    EXPECT_DOUBLE_EQ(ligne.total(), 1);
}

TEST(CalculatedFields, RowsReadFromTheDatabaseComputeOnceEach)
{
    ScratchDatabase scratch(schemaAcces);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    q.SetSQL(QStringLiteral("SELECT CODE, PRIX FROM PIECE ORDER BY CODE"));
    q.AddField(QStringLiteral("DOUBLE_PRIX"), ftFloat, 0, fkCalculated);
    int calculs = 0;
    q.OnCalcFields = [&calculs](TDataSet& ds) {
        ++calculs;
        ds.FieldByName(QLatin1StringView("DOUBLE_PRIX")).SetAsFloat(2 * ds.FieldByName(QLatin1StringView("PRIX")).AsFloat());
    };
    q.Open();
    QList<double> doubles;
    // Going back to the first row after Open must not compute it a second time, or the count below
    // would exceed the three rows.
    for (q.First(); !q.Eof(); q.Next())
        doubles << q.FieldByName(QStringLiteral("DOUBLE_PRIX")).AsFloat();
    // Twice the prices 1.5, 0.25 and 3, in the order of the codes A1, A2, B1.
    EXPECT_EQ(doubles, (QList<double>{3, 0.5, 6}));
    EXPECT_EQ(calculs, 3);
}

TEST(FieldLookup, FindsAFieldByNameWhateverItsCaseAndSpelling)
{
    ScratchDatabase scratch(schemaAcces);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    // The quoted alias keeps its small letters and its accent, whereas the engine returns the
    // unquoted names in capitals.
    q.SetSQL(QStringLiteral("SELECT CODE, LIBELLE AS \"Libellé\", PRIX FROM PIECE"));
    // Added before Open, yet the columns of the query still come first: Fields(0) is CODE and
    // Fields(2) is PRIX.
    TField& calcule = q.AddField(QStringLiteral("PRIX_TTC"), ftFloat, 0, fkCalculated);
    q.Open();
    TField* const libelle = q.FindField(QStringLiteral("LIBELLÉ"));
    ASSERT_NE(libelle, nullptr);

    // Each case tries both overloads of FindField, with a Latin-1 name and a QString; \xe9 and
    // \xc9 are é and É in Latin-1. Case is ignored, accented letters included, but the accent
    // itself counts, so LIBELLE does not find Libellé. A shortened name, a trailing blank or an
    // empty name gives a null pointer.
    const struct {
        const char* latin1;
        QString nom;
        TField* attendu;
    } cas[] = {
        {"CODE", QStringLiteral("CODE"), &q.Fields(0)},
        {"code", QStringLiteral("code"), &q.Fields(0)},
        {"Prix", QStringLiteral("pRiX"), &q.Fields(2)},
        {"libell\xe9", QStringLiteral("libellé"), libelle},
        {"LIBELL\xc9", QStringLiteral("Libellé"), libelle},
        {"prix_ttc", QStringLiteral("Prix_TTC"), &calcule},
        {"LIBELLE", QStringLiteral("LIBELLE"), nullptr},
        {"COD", QStringLiteral("CODE "), nullptr},
        {"", QString(), nullptr},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(q.FindField(QLatin1StringView(c.latin1)), c.attendu) << c.latin1;
        EXPECT_EQ(q.FindField(c.nom), c.attendu) << c.nom.toStdString();
    }
    EXPECT_EQ(libelle->FieldName(), QStringLiteral("Libellé"));
    try {
        // Where FindField returns null, FieldByName throws, with the name as it was asked for in
        // the message.
        q.FieldByName(QLatin1StringView("ABSENT"));
        ADD_FAILURE() << "un champ absent est trouvé";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Champ 'ABSENT' non trouvé"));
    }

    // The fields stay the same across a new reading, and one more column is found as well.
    q.Close();
    q.SetSQL(QStringLiteral("SELECT CODE, LIBELLE AS \"Libellé\", PRIX, PRIX * 2 AS DOUBLE_PRIX FROM PIECE"));
    q.Open();
    // Same addresses as before the text changed: a TField pointer kept by a caller stays usable
    // when the column is still in the new result.
    EXPECT_EQ(q.FindField(QLatin1StringView("libell\xe9")), libelle);
    EXPECT_EQ(q.FindField(QLatin1StringView("prix_ttc")), &calcule);
    ASSERT_NE(q.FindField(QLatin1StringView("double_prix")), nullptr);
    EXPECT_EQ(q.FindField(QStringLiteral("Double_Prix"))->Index(), q.FieldByName(QLatin1StringView("DOUBLE_PRIX")).Index());
}

TEST(StoredProcedure, TheCallStaysPreparedWhileTheAttachmentLasts)
{
    ScratchDatabase scratch(schemaAcces);
    auto db = scratch.connect();
    TStoredProc sp;
    sp.SetDatabase(db.get());
    sp.StoredProcName = QStringLiteral("piece_ttc");
    sp.Prepare();
    const auto ttc = [&sp](const char* code, double taux) {
        sp.ParamByName(QStringLiteral("CODE")).SetAsString(QString::fromLatin1(code));
        sp.ParamByName(QStringLiteral("TAUX")).SetAsFloat(taux);
        sp.ExecProc();
        return sp.ParamByName(QStringLiteral("TTC")).AsFloat();
    };
    // 3 * 1.20 = 3.6, then 1.5 * 1.10 = 1.65; the unknown code gives the procedure's initial 0.
    // The three calls share one statement.
    EXPECT_DOUBLE_EQ(ttc("B1", 20), 3.6);
    EXPECT_DOUBLE_EQ(ttc("A1", 10), 1.65);
    EXPECT_DOUBLE_EQ(ttc("??", 10), 0);
    EXPECT_EQ(prepareesDeLAppel(*db), 1);

    // In a transaction of the caller's, then on a new attachment.
    db->StartTransaction();
    EXPECT_DOUBLE_EQ(ttc("A2", 20), 0.3);
    db->Rollback();
    // Closing ends the attachment and its statements, while sp lives on; its next call prepares
    // again without a new Prepare().
    db->Close();
    db->Open();
    EXPECT_EQ(prepareesDeLAppel(*db), 0);
    EXPECT_DOUBLE_EQ(ttc("B1", 0), 3);
    EXPECT_DOUBLE_EQ(ttc("A1", 20), 1.8);
    EXPECT_EQ(prepareesDeLAppel(*db), 1);

    sp.UnPrepare();
    EXPECT_EQ(prepareesDeLAppel(*db), 0);
}

TEST(QueryStatement, StaysPreparedFromOneOpenToTheNextWhateverTheTransaction)
{
    ScratchDatabase scratch(schemaAcces);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    q.SetSQL(lectureDuLibelle);
    EXPECT_EQ(libelleDe(q, "A1"), QStringLiteral("Vis"));
    EXPECT_EQ(libelleDe(q, "A2"), QStringLiteral("Écrou"));
    // Closed before counting, to show that the statement outlives the result set it produced.
    q.Close();
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE CODE")), 1);

    // Read by packets, in a transaction of the caller's, and run by ExecSQL: still the same one.
    q.PacketRecords = 1;
    EXPECT_EQ(libelleDe(q, "B1"), QStringLiteral("Boulon"));
    q.PacketRecords = 0;
    db->StartTransaction();
    EXPECT_EQ(libelleDe(q, "??"), QStringLiteral("(aucune)"));
    // The result is closed before the caller's transaction ends, so that Commit meets no open
    // cursor of this query.
    q.Close();
    db->Commit();
    TQuery maj;
    maj.SetDatabase(db.get());
    maj.SetSQL(QStringLiteral("UPDATE PIECE SET PRIX = PRIX + 1 WHERE CODE = :CODE"));
    // ZZ matches no row: the update succeeds with 0 rows affected, and the statement is reused all
    // the same.
    for (const char* code : {"A1", "A2", "ZZ"}) {
        maj.ParamByName(QStringLiteral("CODE")).SetAsString(QString::fromLatin1(code));
        maj.ExecSQL();
        EXPECT_EQ(maj.RowsAffected(), code[0] == 'Z' ? 0 : 1) << code;
    }
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE CODE")), 1);
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("UPDATE PIECE")), 1);
    // The loop raised 1.5 to 2.5 and 0.25 to 1.25, values a double holds exactly, so the equality
    // finds both rows; B1 stayed at 3.
    EXPECT_EQ(db->ExecSQL(QStringLiteral("UPDATE PIECE SET PRIX = PRIX WHERE PRIX IN (2.5, 1.25)")), 2);

    q.UnPrepare();
    EXPECT_FALSE(q.Prepared());
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE CODE")), 0);
}

TEST(QueryStatement, ANewTextOrANewAttachmentPreparesAnew)
{
    ScratchDatabase scratch(schemaAcces);
    auto db = scratch.connect();
    TQuery q;
    q.SetDatabase(db.get());
    q.SetSQL(lectureDuLibelle);
    EXPECT_EQ(libelleDe(q, "A1"), QStringLiteral("Vis"));

    const QString parPrix = QStringLiteral("SELECT LIBELLE FROM PIECE WHERE PRIX > :PRIX ORDER BY PRIX");
    q.Close();
    q.SetSQL(parPrix);
    // A limit of 1 leaves out Écrou at 0.25 and keeps Vis at 1.5, then Boulon at 3.
    q.ParamByName(QStringLiteral("PRIX")).SetAsFloat(1);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Vis"));
    q.Close();
    // The new text released the statement of the old one, so replacing the SQL of a query does not
    // pile up statements.
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE CODE")), 0);
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE PRIX")), 1);

    db->Close();
    db->Open();
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE PRIX")), 0);
    // PRIX is not set again: the parameter keeps its 1 across the new attachment, and the same two
    // rows come back.
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Vis"));
    q.Next();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Boulon"));
    q.Close();
    EXPECT_EQ(prepareesCommencantPar(*db, QStringLiteral("SELECT LIBELLE FROM PIECE WHERE PRIX")), 1);
}
