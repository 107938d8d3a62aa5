// The tables of banks, payments, purchases, bookkeeping, VAT, contributions, messaging and
// reference lists as the engine holds them: the number of columns, the type and width of a few
// of them, the key, and the reference rows that ship with the database.
#include "BaseModele.h"

namespace {

// A query whose first column, read as text row by row, must give exactly these values.
struct Probe {
    // A query that checks several columns joins them with || into the first one, since the others
    // are not read.
    const char* sql;
    // Compared in order. Queries whose order is not fixed by ORDER BY, such as the one on
    // PER_PREFIXE, therefore also check the order in which the rows come back.
    QStringList rows;
};

// All that is expected of one table. The test compares the count, the key and the sampled columns
// with the system tables, then runs the probes on the rows of the database.
struct TableCase {
    const char* table;
    // Counts all the columns of the table, including those not listed in columns, so it changes
    // with each column added or dropped.
    int columnCount;
    const char* key; // primary key columns in order, empty when the table has none
    // A sample of the columns. The length counts for CHAR and VARCHAR; for the other types the
    // test compares 0 instead.
    std::vector<Column> columns;
    // Left empty where no shipped row is checked. This does not say that the table is empty.
    std::vector<Probe> probes;
};

// Reads the literals as UTF-8, which the accented labels of PARAMS need, and keeps them in the
// order given, since that order is part of the expectation.
QStringList codes(std::initializer_list<const char*> values)
{
    QStringList list;
    for (const char* v : values)
        list << QString::fromUtf8(v);
    return list;
}

// Rows as one readable text, so that a failure shows them.
std::string shown(const QStringList& rows)
{
    // A single row gives its bare text, without a separator, which lets a count be compared
    // directly with std::to_string. An empty list gives an empty text, so a query without rows
    // fails against an expected value.
    return rows.join(QStringLiteral(" | ")).toStdString();
}

// The list is built once, on the first call, and returned by reference: it lives until the program
// ends, so the loop of the test can refer to its elements.
const std::vector<TableCase>& tableCases()
{
    // Some expectations hang together. A new account raises both 99s of PLAN_COMPTABLE, the number
    // of rows and that of distinct display names, and a new VAT code must join the sorted list of
    // the TVA probe. A key with several columns is written in the order of its index, as in
    // ID_EXERCICE,ID,ORDER_ID. In the VAT rates, 5.5 percent times 10 reads as 55 and 8.5 as 85,
    // which avoids depending on how the engine prints a decimal number.
    static const std::vector<TableCase> cases = {
        {"BANQUE", 28, "RBA_NOM", {{"RBA_NOM", Varchar, 20}, {"RBA_IBAN", Varchar, 27}, {"SOLDE_INITIAL", Double, 0}}, {}},
        {"TYPE_PAIEMENT", 12, "CODE", {{"CODE", Varchar, 10}, {"CHOIX", Smallint, 0}, {"FIN_MOIS_2", Char, 1}}, {}},
        {"COMMISSION_BQE", 7, "CODE", {{"COMM_FIXE_MNT", Double, 0}, {"TYPE_DEPENSE_COMM", Varchar, 10}}, {}},
        {"TYPE_RECETTE", 4, "CODE_TYP_REC", {{"CODE_TYP_REC", Varchar, 10}, {"LIB_TYP_REC", Varchar, 30}, {"NOM_A_AFFICHER", Varchar, 100}},
            {{"SELECT CODE_TYP_REC || ':' || SUPP_POSS FROM TYPE_RECETTE ORDER BY 1", codes({"GAINSDIV:F", "PERTE:F", "RECETTE:F"})}}},
        {"LIEN_FACT_RECETTE", 6, "ID_EXERCICE,ID,ID_ORDER,DF_NUM,DF_TYPE,CLI_CODE",
            {{"ID", Integer, 0}, {"ID_ORDER", Smallint, 0}, {"DF_NUM", Varchar, 15}}, {}},
        {"COHERENCE_RECETTE", 3, "", {{"DF_NUM", Varchar, 15}, {"MNT_RECETTE", Double, 0}}, {}},
        {"RELANCE", 4, "", {{"NUMERO_ENVOI", Smallint, 0}, {"DATE_RELANCE", Timestamp, 0}, {"ENVOI_MAIL", Char, 1}}, {}},
        {"EXERCICES", 8, "ID", {{"ID", Integer, 0}, {"DT_DEB_EX", Timestamp, 0}, {"PER_CALC", Char, 1}, {"DT_DEB_PREM_EX", Timestamp, 0}}, {}},
        {"FOURNISSEUR", 7, "FOU_CODE",
            {{"FOU_CODE", Varchar, 7}, {"FOU_SITE_WEB", Varchar, 40}, {"DF_TYPE_PAIEMENT", Varchar, 20}, {"NUM_CLIENT", Varchar, 30}}, {}},
        {"FOU_ADR", 10, "FOU_CODE", {{"FOU_VILLE", Varchar, 54}, {"ADR_INCONNUE", Char, 1}}, {}},
        {"ACHAT", 28, "ID_EXERCICE,ID,ORDER_ID", {{"ID", Integer, 0}, {"AC_NATURE", Varchar, 60}, {"LIEU_OPER", Varchar, 15}}, {}},
        {"PERIODICITE", 2, "PERIODE", {{"PERIODE", Char, 2}, {"LIBELLE", Varchar, 40}},
            {{"SELECT PERIODE FROM PERIODICITE ORDER BY PERIODE", codes({"01", "02", "03", "04", "05", "06", "07", "08"})}}},
        {"ECHEANCIER", 20, "ID", {{"ID", Integer, 0}, {"DF_TYPE_TVA", Varchar, 10}, {"NOM_A_AFFICHER", Varchar, 100}}, {}},
        {"FOU_BDC", 29, "DF_NUM", {{"DF_NUM", Varchar, 15}, {"DF_TEXTE_LIBRE", Blob, 0}, {"MNT_REMISE", Double, 0}}, {}},
        {"LIGNE_CF", 20, "DF_NUM,DF_TYPE,DF_LIG", {{"DF_LIG", Smallint, 0}, {"REF_FOURNISSEUR", Varchar, 100}, {"ART_DESIGNATION", Blob, 0}}, {}},
        {"BDC_LIV", 10, "DF_NUM", {{"BDC_LIV_RAISOC", Varchar, 60}, {"BDC_LIV_CLI_CODE", Varchar, 7}}, {}},
        {"JOURNAUX", 5, "JOURNAL", {{"JOURNAL", Varchar, 5}, {"TYPE_JOURNAL", Smallint, 0}, {"LIBELLE_JOURNAL", Varchar, 50}},
            {{"SELECT JOURNAL FROM JOURNAUX ORDER BY JOURNAL", codes({"60", "70", "AN", "BQ", "CA", "CP", "OD", "RP"})},
                // the treasury accounts are offered through the journals of type 3
                {"SELECT P.NUMERO FROM PLAN_COMPTABLE P LEFT JOIN JOURNAUX J ON P.CODE_JOURNAUX = J.JOURNAL "
                 "WHERE J.TYPE_JOURNAL = 3 ORDER BY 1",
                    codes({"5121000000", "5140000000", "5170000000", "5311000000"})}}},
        {"PLAN_COMPTABLE", 29, "NUMERO", {{"NUMERO", Varchar, 10}, {"CODE_JOURNAUX", Varchar, 2}, {"COMPLEMENT_INFO", Varchar, 255}},
            {{"SELECT COUNT(*) FROM PLAN_COMPTABLE", codes({"99"})},
                // every account that the programs and the VAT returns name one by one
                {"SELECT NUMERO FROM PLAN_COMPTABLE WHERE NUMERO IN ('4456610000', '4456210000', '4452100000', '4452200000', "
                 "'4452600000', '4452700000', '4457110000', '4457120000', '4457130000', '4457140000', '4457150000', '4457160000', "
                 "'4457170000', '4457180000', '7580000000', '6580000000', '4670000000', '5121000000', '5140000000', '5311000000') "
                 "ORDER BY 1",
                    codes({"4452100000", "4452200000", "4452600000", "4452700000", "4456210000", "4456610000", "4457110000", "4457120000",
                        "4457130000", "4457140000", "4457150000", "4457160000", "4457170000", "4457180000", "4670000000", "5121000000", "5140000000",
                        "5311000000", "6580000000", "7580000000"})},
                // the bank and cash journals reach their accounts through these legacy codes
                {"SELECT CODE_COMPTA FROM PLAN_COMPTABLE WHERE CLASSE = 5 AND SOUS_CLASSE IN ('51', '53') "
                 "AND CODE_COMPTA IN ('5120000', '5140000', '5170000', '5300000') ORDER BY 1",
                    codes({"5120000", "5140000", "5170000", "5300000"})},
                // pickers find an account again by its display name, so no two share one
                {"SELECT COUNT(DISTINCT NOM_A_AFFICHER) FROM PLAN_COMPTABLE", codes({"99"})}}},
        {"TRANSFERT_COMPTA", 24, "ID_EXERCICE,ID,ORDER_ID", {{"ID", Integer, 0}, {"NATURE", Varchar, 100}, {"PER_DECLA_TVA", Smallint, 0}}, {}},
        {"TVA", 22, "DF_TYPE_TVA", {{"DF_TYPE_TVA", Varchar, 2}, {"DF_DATE_FIN_APPLIC", Date, 0}, {"LIEU_OPER", Varchar, 15}},
            {// every code that the VAT returns select on, and those alone
                {"SELECT DF_TYPE_TVA FROM TVA ORDER BY 1",
                    codes({"00", "01", "02", "03", "04", "05", "10", "13", "14", "21", "22", "23", "32", "33", "41", "42", "43", "44", "51", "52",
                        "53", "54", "61", "62", "63", "64", "71", "72", "73", "74", "81", "82"})},
                // code, rate in tenths of a percent, collected-VAT account, default flag
                {"SELECT DF_TYPE_TVA || ':' || CAST(DF_TVA_POURC * 10 AS INTEGER) || ':' || COALESCE(CODE_TVA_COLL_DEBIT, '-') "
                 "|| ':' || TVA_DEFAULT FROM TVA WHERE DF_TYPE_TVA IN ('00', '01', '02', '03', '13', '14', '41', '52', '63', '74') "
                 "ORDER BY DF_TYPE_TVA",
                    codes({"00:0:-:F", "01:55:4457130000:F", "02:100:4457120000:F", "03:200:4457110000:T", "13:85:4457160000:F", "14:21:4457170000:F",
                        "41:55:4452200000:F", "52:100:4452600000:F", "63:200:4452700000:F", "74:21:4452100000:F"})},
                // each account that a code names exists in the chart
                {"SELECT COUNT(*) FROM TVA T WHERE "
                 "(T.CODE_TVA_COLL_DEBIT IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_COLL_DEBIT)) OR "
                 "(T.CODE_TVA_DEDU_DEBIT IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_DEDU_DEBIT)) OR "
                 "(T.CODE_TVA_COLL_ENCAISS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_COLL_ENCAISS)) OR "
                 "(T.CODE_TVA_DEDU_ENCAISS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_DEDU_ENCAISS)) OR "
                 "(T.CODE_TVA_ACPT_RSI IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_ACPT_RSI)) OR "
                 "(T.CODE_TVA_ACPT_FORF IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.CODE_TVA_ACPT_FORF)) OR "
                 "(T.COMPTE_VENTE_M IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.COMPTE_VENTE_M)) OR "
                 "(T.COMPTE_VENTE_PF IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.COMPTE_VENTE_PF)) OR "
                 "(T.COMPTE_VENTE_PREST IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE P WHERE P.NUMERO = T.COMPTE_VENTE_PREST))",
                    codes({"0"})},
                // a sales line finds its account by equality of VAT codes
                {"SELECT COUNT(*) FROM TVA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.COMPTE_VENTE_PREST "
                 "WHERE T.TVA_VENTE = 'T' AND P.TAUX_TVA = T.DF_TYPE_TVA AND P.TYPE_COMPTE_DETAILLE = 'Vente de produits'",
                    codes({"11"})}}},
        {"SEUILS_TVA", 6, "ANNEE", {{"ANNEE", Smallint, 0}, {"SEUILS_TVA_TOLERANCE_SERVICES", Double, 0}}, {}},
        {"DECLA_TVA", 8, "ID", {{"ID", Smallint, 0}, {"ETAT", Varchar, 30}, {"DATE_DECLARATION", Timestamp, 0}}, {}},
        {"ACCRE", 14, "ANNEE", {{"ANNEE", Smallint, 0}, {"SERV_TX_IMP_3", Double, 0}, {"SUPP_POSSIBLE", Char, 1}}, {}},
        {"RGLT_CHARGES", 11, "ID", {{"ID", Integer, 0}, {"PERIODE_DU", Timestamp, 0}, {"ID_AC_FRAIS_CHAMBRE", Integer, 0}}, {}},
        {"PARAMS", 2, "ZON_CODE,DIF_LIB", {{"ZON_CODE", Varchar, 13}, {"DIF_LIB", Varchar, 50}},
            {// read by position, in the order the rows come back
                {"SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_PREFIXE'",
                    codes({"Format : pas de préfixe", "Format : 411 ou 401 + code", "Format : C ou F + code", "Format : 0 ou 9 + code",
                        "Format : 9 ou 0 + code"})},
                {"SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_RAPPORT' ORDER BY DIF_LIB",
                    codes({"30 derniers jours", "365 derniers jours", "60 derniers jours", "90 derniers jours", "Année courante", "Année dernière",
                        "Aujourd'hui", "Cette semaine", "Exercice en cours", "Hier", "Mois dernier", "Mois en cours", "Semaine dernière",
                        "Trimestre courant", "Trimestre dernier"})},
                {"SELECT ZON_CODE || ':' || DIF_LIB FROM PARAMS WHERE ZON_CODE IN ('TYPE_ART', 'TYPE_STOCK', 'LIEU_OPER', "
                 "'PERIODE_TVA') ORDER BY 1",
                    codes({"LIEU_OPER:France", "LIEU_OPER:UE", "PERIODE_TVA:Mensuelle", "PERIODE_TVA:Trimestrielle", "TYPE_ART:Biens",
                        "TYPE_ART:Services", "TYPE_STOCK:Entree", "TYPE_STOCK:Sortie"})},
                // the printed layouts know these kinds, and one spelt VIREMENT in capitals is a transfer
                {"SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_PAIEMENT' AND (UPPER(DIF_LIB) = 'VIREMENT' OR DIF_LIB IN "
                 "('Chèque', 'CESU', 'CESU Pré-Financé', 'Espèces')) ORDER BY 1",
                    codes({"CESU", "CESU Pré-Financé", "Chèque", "Espèces", "Virement"})}}},
        {"PARAM_MAIL", 19, "ID", {{"PASSWORD_SMTP", Varchar, 512}, {"PORT_POP3", Smallint, 0}, {"TIMEOUT", Smallint, 0}}, {}},
        {"DOCUMENTS", 15, "ID", {{"ID", Integer, 0}, {"FICHIER", Varchar, 150}, {"REF_ACHAT_REC", Varchar, 40}}, {}},
        {"NOTES", 9, "ID", {{"ID", Varchar, 40}, {"LIB_NOTE", Varchar, 255}, {"STATUS", Integer, 0}}, {}},
        {"LIEN_WEB", 5, "CODE_LIEN", {{"CODE_LIEN", Varchar, 15}, {"LIEN", Varchar, 255}, {"TAG", Integer, 0}}, {}},
    };
    return cases;
}

struct TablesGestion : BaseModele {
    // Runs a query and returns its first column as text. Trimming is needed because CHAR values
    // come padded to their width; it also removes leading spaces, so a probe cannot check those.
    // No rows gives an empty list, which the callers see as a difference when they expect a value.
    QStringList firstColumn(const QString& sql, const ParametresSql& params = {})
    {
        const auto q = query(sql, params);
        QStringList rows;
        // Moves to the first row before reading, then stops at once if there is none.
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString().trimmed();
        return rows;
    }
};

} // namespace

TEST_F(TablesGestion, TablesHaveTheirColumnsKeysAndShippedRows)
{
    for (const TableCase& t : tableCases()) {
        // Names the table in each failure below, as the same lines run for all the tables.
        SCOPED_TRACE(t.table);
        // The same parameter serves the three queries on the system tables: the count, the key and
        // the columns.
        const std::pair<QString, QVariant> table{QStringLiteral("T"), QString::fromLatin1(t.table)};
        // The count arrives as text, so the expected number is turned into text too: 28 for BANQUE
        // is compared as "28".
        EXPECT_EQ(shown(firstColumn(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"), {table})),
            std::to_string(t.columnCount));
        // The segments are sorted by their position in the index, because the order of a key with
        // several columns matters: LIGNE_CF must give DF_NUM,DF_TYPE,DF_LIG and not the same names
        // in another order. A table without a primary key gives no rows.
        EXPECT_EQ(firstColumn(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                             "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                             "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                             "ORDER BY S.RDB$FIELD_POSITION"),
                      {table})
                      .join(QLatin1Char(','))
                      .toStdString(),
            std::string(t.key));
        for (const Column& c : t.columns) {
            // Added to the trace of the table, so that a failure tells both the table and the
            // column.
            SCOPED_TRACE(c.name);
            // type, width in characters and blob sub-type, as one text
            const QStringList found = firstColumn(QStringLiteral("SELECT F.RDB$FIELD_TYPE || ':' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) || ':' || "
                                                                 "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) FROM RDB$RELATION_FIELDS RF "
                                                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                                 "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C"),
                {table, {QStringLiteral("C"), QString::fromLatin1(c.name)}});
            // The query turns a missing character length into 0, and the expected side does the
            // same for types without one. A length written by mistake beside a Double or a
            // Timestamp in the list is thus ignored.
            const int length = (c.type == Char || c.type == Varchar) ? c.length : 0;
            // Blobs must have sub-type 1 and the other types 0, which COALESCE also gives when the
            // engine stores a null. A numeric column declared with NUMERIC or DECIMAL has a
            // sub-type of its own and would fail here.
            const int subType = c.type == Blob ? 1 : 0; // text
            // The type is compared as a number, so the values of the type enumeration must be the
            // codes that the engine keeps in RDB$FIELD_TYPE. A VARCHAR of 20 characters reads as
            // 37:20:0. A column that does not exist returns no row, so the text found is empty and
            // the check fails without stopping the loop.
            EXPECT_EQ(shown(found), QStringLiteral("%1:%2:%3").arg(int(c.type)).arg(length).arg(subType).toStdString());
        }
        // The probes come after the structure checks and run even when those failed, so one run
        // shows the wrong columns and the wrong rows together.
        for (const Probe& p : t.probes) {
            SCOPED_TRACE(p.sql);
            // Both sides pass through shown, so a difference prints the two lists on one line
            // each. The query is read as UTF-8 because some probes compare accented labels such as
            // Chèque.
            EXPECT_EQ(shown(firstColumn(QString::fromUtf8(p.sql))), shown(p.rows));
        }
    }
}

// Rows inserted without the columns that the database fills: the identifiers drawn by the
// triggers, one after the other, and the values that a new row takes.
TEST_F(TablesGestion, NewRowsTakeTheirIdentifiersAndDefaults)
{
    // Covers the TRANSFERT_COMPTA case below, which writes one accounting line with no
    // counterpart.
    home.allowFaultyEntries(QStringLiteral("an accounting line alone, written to read its defaults"));
    // One insertion, the number of times it runs, and the rows that its query must then return.
    struct Case {
        const char* insert;
        // Two for the three tables whose identifier is drawn by the database. One where the
        // insertion gives the key itself: a second BQ1 in BANQUE, for instance, would be refused.
        int times;
        // Joins the columns with ||, where one null makes the whole text null. A default that went
        // missing therefore spoils the entire row and cannot pass unnoticed.
        const char* select;
        QStringList rows;
    };
    // The values left out of the insertion are the ones to watch in the expected text.
    // CHQ:0:0:FF:2 shows CHOIX and JOURS at 0, the two end-of-month flags at F and RECETTE at 2.
    // DOCUMENTS is given an explicit null as ID and must still be numbered; a plain column default
    // would not do that, as it applies when a column is left out. Amounts are cast to INTEGER so
    // that the text is 120, without decimals.
    const Case cases[] = {
        {"INSERT INTO ECHEANCIER (PERIODE, AC_NATURE) VALUES ('04', 'Loyer')", 2,
            "SELECT ID || ':' || AC_NATURE || ':' || LIEU_OPER FROM ECHEANCIER ORDER BY ID", codes({"1:Loyer:France", "2:Loyer:France"})},
        {"INSERT INTO DOCUMENTS (ID, FICHIER, DF_TYPE) VALUES (NULL, 'devis.pdf', 1)", 2,
            "SELECT ID || ':' || FICHIER || ':' || ID_EXERCICE || ID_ACHAT || ID_RECETTE FROM DOCUMENTS ORDER BY ID",
            codes({"1:devis.pdf:000", "2:devis.pdf:000"})},
        {"INSERT INTO RGLT_CHARGES (PERIODE_DU, PERIODE_AU, MNT_CHARGES) VALUES ('2024-01-01', '2024-03-31', 120)", 2,
            "SELECT ID || ':' || CAST(MNT_CHARGES AS INTEGER) FROM RGLT_CHARGES ORDER BY ID", codes({"1:120", "2:120"})},
        {"INSERT INTO BANQUE (RBA_NOM, RBA_LIB) VALUES ('BQ1', 'Compte courant')", 1,
            "SELECT RBA_NOM || ':' || JOURNAL || ':' || RBA_DEFAUT || ':' || ADR_FORCEE || ':' || CAST(SOLDE_INITIAL AS INTEGER) "
            "FROM BANQUE",
            codes({"BQ1:BQ:F:F:0"})},
        {"INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('CHQ', 'Chèque')", 1,
            "SELECT CODE || ':' || CHOIX || ':' || JOURS || ':' || FIN_MOIS || FIN_MOIS_2 || ':' || RECETTE FROM TYPE_PAIEMENT",
            codes({"CHQ:0:0:FF:2"})},
        {"INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, PER_CALC) VALUES (1, '2024-01-01', '2024-12-31', 'T')", 1,
            "SELECT ID || ':' || EX_CLOTURE || ':' || EX_DEFAULT FROM EXERCICES", codes({"1:F:F"})},
        {"INSERT INTO ACHAT (ID_EXERCICE, ID, AC_NATURE) VALUES (1, 7, 'Fournitures')", 1,
            "SELECT ORDER_ID || ':' || BASCULE_COMPTA || GEN_AUTO_ECH || TVA_RECUP || AC_DETAIL || AC_POINTE || ':' || ID_ECHEANCE "
            "|| ':' || CAST(TAUX_RECUP_TVA AS INTEGER) || ':' || LIEU_OPER FROM ACHAT",
            codes({"1:FFFFF:0:0:France"})},
        {"INSERT INTO PARAM_MAIL (ID, NAME) VALUES (0, 'Atelier')", 1, "SELECT ID || ':' || TIMEOUT FROM PARAM_MAIL", codes({"0:60"})},
        {"INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, CODE_COMPTE) VALUES (1, 1, 1, '4110000000')", 1,
            "SELECT ACHAT_ID || ':' || ACHAT_ORDER_ID || ':' || PER_DECLA_TVA FROM TRANSFERT_COMPTA", codes({"0:0:0"})},
        {"INSERT INTO FOU_ADR (FOU_CODE) VALUES ('0000001')", 1, "SELECT FOU_CODE || ':' || FOU_PAYS FROM FOU_ADR", codes({"0000001:France"})},
        {"INSERT INTO ACCRE (ANNEE) VALUES (2024)", 1, "SELECT ANNEE || ':' || SUPP_POSSIBLE FROM ACCRE", codes({"2024:T"})},
    };
    // The cases share one database, and their queries have no WHERE clause. Each table is
    // therefore used by a single case and must hold no shipped row, or that row would appear in
    // the result. A new case on a table already listed would see the earlier rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        // a second row of an identifier drawn from a sequence gets the next value
        for (int i = 0; i < c.times; ++i)
            base().ExecSQL(QString::fromUtf8(c.insert));
        // Reads the table after all the insertions of the case, so the two rows of a drawn
        // identifier are checked together, as 1 then 2: the numbering must start at 1 and leave no
        // gap.
        EXPECT_EQ(shown(firstColumn(QString::fromUtf8(c.select))), shown(c.rows));
    }
}
