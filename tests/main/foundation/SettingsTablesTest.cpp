// The settings tables as the engine holds them: column types and widths from the system tables,
// keys, the defaults of a new row, and the preset document colours.
#include "ProtectionSecret.h"
#include "ScriptedMessages.h"
#include "BaseModele.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to BaseModele; it gives these tests a suite name of their own.
struct SettingsTables : BaseModele { };

// One expected column. The length is 0 for the types that have no width in characters.
struct ColumnCase {
    const char* table;
    const char* column;
    FbType type;
    int length; // characters, for CHAR and VARCHAR
};

// A sample, not the full list: ENTREPRISE has 11 of its 87 columns here. A column added or dropped
// elsewhere in a table is caught by the count test below, not by this list.
const ColumnCase columnCases[] = {
    {"ENTREPRISE", "ENT_RAISOC", Varchar, 64},
    {"ENTREPRISE", "ENT_PREF_PORT", Varchar, 5},
    {"ENTREPRISE", "ENT_NUM_CLE_RIB_BQE", Varchar, 2},
    {"ENTREPRISE", "ENT_CAISSE", Char, 1},
    {"ENTREPRISE", "NAF_FORCER", Char, 1},
    {"ENTREPRISE", "DT_DEBUT_ACT", Timestamp, 0},
    {"ENTREPRISE", "ACTIVITE", Smallint, 0},
    {"ENTREPRISE", "ENT_ASS_ADR", Varchar, 150},
    {"ENTREPRISE", "ENT_ASS_DT_FIN_CONTRAT", Timestamp, 0},
    {"ENTREPRISE", "NUM_RCS", Varchar, 60},
    {"ENTREPRISE", "TVA_DEFAULT", Varchar, 2},
    {"PARAM_GENE_APPLI", "ID", Integer, 0},
    {"PARAM_GENE_APPLI", "PWD", Varchar, 255},
    {"PARAM_GENE_APPLI", "SVG_LIMIT_JOURS", Smallint, 0},
    {"PARAM_GENE_APPLI", "NL_TX_PEN", Double, 0},
    {"PARAM_GENE_APPLI", "CHOIX_PERIODE", Char, 1},
    {"PARAM_GENE_APPLI", "CHARTTYPE", Varchar, 20},
    {"PARAM_GENE_APPLI", "ID_COULEUR_BDC_FOU", Integer, 0},
    {"PARAM_GENE_APPLI", "PERIODE_TVA", Varchar, 15},
    {"PARAM_GENE_APPLI", "PER_TVA_GL", Varchar, 50},
    {"PARAM_GENE_APPLI", "MONTANT_IK_KM", Double, 0},
    {"PREFIXE", "PREF_BDC_FOU", Varchar, 10},
    {"PREFIXE", "PREF_CLI", Varchar, 5},
    {"PREFIXE", "DF_DUR_VAL_DEV", Integer, 0},
    {"PREFIXE", "DF_DUR_VAL_BDC", Smallint, 0},
    {"PREFIXE", "PIED_DEVIS", Blob, 0},
    {"PREFIXE", "LIBELLE_CF", Varchar, 40},
    {"PARAM_EDT", "ID", Smallint, 0},
    {"PARAM_EDT", "TOP_MARGIN", Double, 0},
    {"PARAM_EDT", "IMP_RIB_IBAN", Smallint, 0},
    {"PARAM_EDT", "IMPRIMANTE_PDF", Varchar, 40},
    {"IMPRESSION", "ID", Smallint, 0},
    {"IMPRESSION", "IMP_VAL_DEF", Char, 1},
    {"PARAM_MEP_EDT", "MEP_POLICE_HEADER", Char, 1},
    {"PARAM_MEP_EDT", "MEP_CHOIX", Smallint, 0},
    {"PARAM_TAILLE_LOGO", "LOGO_HEIGHT", Integer, 0},
    {"PARAM_TAILLE_LOGO", "CHEMIN_LOGO_ORIGINE", Varchar, 255},
    {"PARAM_SCAN", "SCAN_AREA", Integer, 0},
    {"CAPE", "CAPE_RAISOC", Varchar, 60},
    {"CAPE", "CAPE_SITE_WEB", Varchar, 100},
    {"CAPE", "CAPE_DATE_DEBUT", Timestamp, 0},
    {"SERV_PERS", "ID", Smallint, 0},
    {"SERV_PERS", "SP_NUM_AGR_QUALITE", Varchar, 35},
    {"SERV_PERS", "SP_INTERVENANT", Varchar, 7},
    {"SERV_PERS", "CLIENT_ID", Varchar, 36},
    // wider than the 36 characters typed: it holds the protected form
    {"SERV_PERS", "CLIENT_SECRET", Varchar, 255},
    {"SERV_PERS", "SP_JOUR_FACTURATION", Smallint, 0},
    {"COULEUR_FACT", "COULEUR", Varchar, 10},
    {"ENTITE", "ENTITE_RAISOC", Varchar, 64},
    {"ENTITE", "CHEM_LOGO", Varchar, 255},
    {"ENTITE", "PIED_CONTRAT", Blob, 0},
    {"ENTITE", "DOC_HEIGHT_CONTRAT", Integer, 0},
};

} // namespace

TEST_F(SettingsTables, ColumnsHaveTheirTypesAndWidths)
{
    // Each line is turned into the name, type and length that expectColumn compares with the
    // system tables. The loop goes on after a mismatch if that check is not fatal to the test.
    for (const ColumnCase& c : columnCases)
        expectColumn(c.table, {c.column, c.type, c.length});
}

TEST_F(SettingsTables, EveryTableHasAllItsColumns)
{
    // Adding or removing a column of one of these tables means changing its number here, even when
    // the sampled columns above stay the same.
    const std::pair<const char*, int> counts[] = {
        {"ENTREPRISE", 87},
        {"PARAM_GENE_APPLI", 85},
        {"PREFIXE", 25},
        {"PARAM_EDT", 24},
        {"IMPRESSION", 6},
        {"PARAM_MEP_EDT", 8},
        {"PARAM_TAILLE_LOGO", 4},
        {"PARAM_SCAN", 3},
        {"CAPE", 16},
        {"SERV_PERS", 18},
        {"COULEUR_FACT", 2},
        {"ENTITE", 23},
    };
    for (const auto& [table, count] : counts) {
        // RDB$RELATION_FIELDS holds one row per column of a table, so counting its rows counts the
        // columns. A table that does not exist gives 0 rather than an error.
        auto q = query(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"),
            {{QStringLiteral("T"), QString::fromLatin1(table)}});
        EXPECT_EQ(q->Fields(0).AsInteger(), count) << table;
    }
}

TEST_F(SettingsTables, KeyedTablesHaveTheirPrimaryKeyAndTheOthersNone)
{
    // The nine keyed tables have a single key column each. For the last three, the query finds no
    // constraint and the list of names stays empty.
    const std::pair<const char*, const char*> keys[] = {
        {"ENTREPRISE", "ENT_RAISOC"},
        {"PARAM_GENE_APPLI", "ID"},
        {"PREFIXE", "ID"},
        {"PARAM_EDT", "ID"},
        {"IMPRESSION", "ID"},
        {"CAPE", "CAPE_RAISOC"},
        {"SERV_PERS", "ID"},
        {"COULEUR_FACT", "ID"},
        {"ENTITE", "ENTITE_RAISOC"},
        {"PARAM_MEP_EDT", ""},
        {"PARAM_TAILLE_LOGO", ""},
        {"PARAM_SCAN", ""},
    };
    for (const auto& [table, key] : keys) {
        // Goes from the constraint to its index, then to the segments of that index, which name
        // the columns. TRIM removes the padding of the system names, which would otherwise break
        // the comparison. There is no ORDER BY because one segment is expected.
        auto q = query(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                      "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                      "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
            {{QStringLiteral("T"), QString::fromLatin1(table)}});
        QStringList found;
        for (q->First(); !q->Eof(); q->Next())
            found << q->Fields(0).AsString();
        // Joining with commas makes an unexpected second key column visible in the failure message
        // instead of hiding it behind the first.
        EXPECT_EQ(found.join(QLatin1Char(',')), QString::fromLatin1(key)) << table;
    }
}

TEST_F(SettingsTables, NewRowsTakeTheDefaultsOfTheirColumns)
{
    // Each insertion names a single column, so the values read below come from the database and
    // not from the test.
    base().ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES (:R)"), {{QStringLiteral("R"), QStringLiteral("Atelier")}});
    base().ExecSQL(QStringLiteral("INSERT INTO PARAM_EDT (PRE_IMPRIME) VALUES (:P)"), {{QStringLiteral("P"), QStringLiteral("F")}});
    base().ExecSQL(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES (:R)"), {{QStringLiteral("R"), QStringLiteral("Boutique")}});

    auto e = query(QStringLiteral("SELECT ACTIVITE, ANNEE_SSI, PREV_LIB FROM ENTREPRISE"));
    EXPECT_EQ(e->FieldByName(QStringLiteral("ACTIVITE")).Value(), QVariant(-1));
    EXPECT_EQ(e->FieldByName(QStringLiteral("ANNEE_SSI")).Value(), QVariant(2019));
    // A column without a default must stay null, which is not the same as an empty text.
    EXPECT_TRUE(e->FieldByName(QStringLiteral("PREV_LIB")).IsNull());

    auto p = query(QStringLiteral("SELECT ID, TOP_MARGIN, BOTTOM_MARGIN FROM PARAM_EDT"));
    // The insertion gave no ID, so the 1 comes from the database.
    EXPECT_EQ(p->FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // Exact comparison is fine here, as 5.0 has an exact binary form.
    EXPECT_EQ(p->FieldByName(QStringLiteral("TOP_MARGIN")).AsFloat(), 5.0);
    EXPECT_EQ(p->FieldByName(QStringLiteral("BOTTOM_MARGIN")).AsFloat(), 5.0);

    auto n = query(QStringLiteral("SELECT * FROM ENTITE"));
    // The eight colour columns start at 0, which is also the ID of one of the rows shipped in
    // COULEUR_FACT. The check on the presets below keeps that row present.
    for (const char* colour : {"ID_COULEUR_FACT", "ID_COULEUR_DEV", "ID_COULEUR_AAV", "ID_COULEUR_ACP", "ID_COULEUR_AAC", "ID_COULEUR_BDC",
             "ID_COULEUR_BDC_FOU", "ID_COULEUR_CONTRAT"})
        EXPECT_EQ(n->FieldByName(QLatin1String(colour)).Value(), QVariant(0)) << colour;
    for (const char* height : {"DOC_HEIGHT_FACT", "DOC_HEIGHT_DEVIS", "DOC_HEIGHT_BDC"})
        EXPECT_EQ(n->FieldByName(QLatin1String(height)).Value(), QVariant(64)) << height;
    // The contract height has no default, unlike the three heights above, so code reading a new
    // row must expect a null here.
    EXPECT_TRUE(n->FieldByName(QStringLiteral("DOC_HEIGHT_CONTRAT")).IsNull());
}

TEST_F(SettingsTables, CompanyKeyFollowsARename)
{
    // The city is filled in as a witness: after the rename it shows whether the rest of the row
    // was kept.
    base().ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_VILLE) VALUES (:R, :V)"),
        {{QStringLiteral("R"), QStringLiteral("Atelier")}, {QStringLiteral("V"), QStringLiteral("Lyon")}});
    // The company name is itself the primary key, so an update needs both the new value and the
    // old one, under two parameter names. ExecSQL returns the number of rows changed: 0 would mean
    // that the old name was not found.
    EXPECT_EQ(base().ExecSQL(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = :R WHERE ENT_RAISOC = :OLD_R"),
                  {{QStringLiteral("R"), QStringLiteral("Atelier Martin")}, {QStringLiteral("OLD_R"), QStringLiteral("Atelier")}}),
        1);
    auto e = query(QStringLiteral("SELECT ENT_RAISOC, ENT_VILLE FROM ENTREPRISE"));
    // One row proves that the key was changed in place. An insertion under the new name would have
    // left two rows.
    EXPECT_EQ(e->RecordCount(), 1);
    EXPECT_EQ(e->Fields(0).AsString(), QStringLiteral("Atelier Martin"));
    EXPECT_EQ(e->Fields(1).AsString(), QStringLiteral("Lyon"));
    // A second company row under the same name is refused by the key.
    EXPECT_THROW(
        base().ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES (:R)"), {{QStringLiteral("R"), QStringLiteral("Atelier Martin")}}),
        std::exception);
}

TEST_F(SettingsTables, PresetDocumentColoursAreShipped)
{
    // The order is fixed by the query, since SQL promises none without ORDER BY and the rows are
    // compared as a list.
    auto c = query(QStringLiteral("SELECT ID, COULEUR FROM COULEUR_FACT ORDER BY ID"));
    QStringList rows;
    for (c->First(); !c->Eof(); c->Next())
        rows << c->Fields(0).AsString() + QLatin1Char('=') + c->Fields(1).AsString();
    // An extra, missing or altered preset fails the comparison. The outer parentheses are needed:
    // the preprocessor does not protect commas inside braces and would take them for more macro
    // arguments.
    EXPECT_EQ(rows,
        (QStringList{QStringLiteral("0=$00F2C200"), QStringLiteral("1=$00144CE8"), QStringLiteral("2=$003898F4"), QStringLiteral("3=$0046DBCC"),
            QStringLiteral("4=$00E4E3E2")}));
}

TEST_F(SettingsTables, ProtectedSecretFitsItsColumn)
{
    // Records the messages of the calls below, so that the last line can check that protecting and
    // reading back reported nothing.
    ScriptedMessages messages;
    // 36 characters as typed, up to the widest: four UTF-8 bytes each.
    for (const QString& secret :
        {QStringLiteral("9f1c2b7e-4d3a-4c1b-8e2f-0a9b8c7d6e5f"), QString(36, QChar(0x4E2D)), QString::fromUtf8("\xF0\x9F\x94\x91").repeated(36)}) {
        // The three secrets have 36 characters each but take 36, 108 and 144 bytes in UTF-8. The
        // protected form of the longest must still fit the 255 characters of CLIENT_SECRET, so a
        // longer protected format has to be tried against that width.
        const QString stored = ProtegerSecret(secret);
        // ID is the primary key and each pass inserts the row with ID 1, so the previous row has
        // to go first.
        base().ExecSQL(QStringLiteral("DELETE FROM SERV_PERS"));
        base().ExecSQL(QStringLiteral("INSERT INTO SERV_PERS (ID, CLIENT_SECRET) VALUES (1, :S)"), {{QStringLiteral("S"), stored}});
        auto s = query(QStringLiteral("SELECT CLIENT_SECRET FROM SERV_PERS"));
        // The text read back must be the one written, with nothing cut or converted on the way.
        EXPECT_EQ(s->Fields(0).AsString(), stored);
        // Decodes the value read from the table, not the variable in memory, so the whole round
        // trip through the database is covered.
        EXPECT_EQ(DeprotegerSecret(s->Fields(0).AsString()), secret);
    }
    EXPECT_TRUE(messages.calls().empty());
}
