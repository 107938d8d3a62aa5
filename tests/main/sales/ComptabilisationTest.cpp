// The database side of a sales document's life: a draft renamed with every row that names it, a
// quote deleted with its rows, and the accounting entries of a validated sale, a deposit, a
// credit note and a cancellation. Amounts are compared in cents.
#include "FacturesFixture.h"

#include "DeclarationModule.h"
#include "Globales.h"
#include "FbClient.h"
#include "TransactionGuard.h"

#include <map>

namespace {

// Plants a document number in the columns that may hold it, runs the stored procedure that renames
// or deletes the document, and lists where the number is found afterwards. rowsNaming writes the
// rows twice, for the tested number and for OTHER, and whereNamed condenses the tables into one
// string, so a single comparison catches both a forgotten row and one touched by mistake. Cases
// sharing a database call viderDocuments first, since they reuse the same numbers and ids.
struct Comptabilisation : Factures {
    // An SQL NULL converts to 0, like a count that found nothing.
    int compte(const QString& select, const ParametresSql& parametres = {}) { return valeur(select, parametres).toInt(); }

    // Every row a document numbered Num may be named by, in each column that may name it, and as
    // many rows of another document (OTHER) that nothing may touch.
    void rowsNaming(const QString& Num, const QString& Type)
    {
        for (const QString& n : {Num, QStringLiteral("OTHER")}) {
            // A deposit invoice has its header in FACTACT and no lines. The other kinds go through
            // document with two lines, hence the 2 expected for LIGNE_DF.
            if (Type == QLatin1String("AC"))
                inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}});
            else
                document(n, Type, {{1, 10, 12}, {2, 5, 6}}, {},
                    {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}});
            // Keeps the partner numbers of the two sets apart: AV-X belongs to the tested
            // document, AV-X-O to OTHER.
            const QString suffixe = n == Num ? QString() : QStringLiteral("-O");
            inserer(
                QStringLiteral("INTERVENTIONS"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_LIG"), 1}});
            // The number is planted once as the invoice and once, in the next row, as the credit
            // note. The kind decides which of the two a rename may change.
            inserer(QStringLiteral("CLI_AVOIR"),
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), n},
                    {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-X") + suffixe}});
            inserer(QStringLiteral("CLI_AVOIR"),
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-X") + suffixe},
                    {QStringLiteral("DF_AVOIR"), n}});
            // AC-1 names the document as its invoice and AC-2 as its credit note. The deletion
            // test looks AC-1 up by this number.
            inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1") + suffixe}, {QStringLiteral("DF_FACT_ASS"), n}});
            inserer(QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC-2") + suffixe}, {QStringLiteral("DF_AC_AV_ASS"), n}});
            // Each pass uses id and id + 1 in both link tables, so the tested number takes 1 and 2
            // and OTHER takes 3 and 4.
            const int id = n == Num ? 1 : 3;
            inserer(QStringLiteral("LIEN_DEV_FACT"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), n}, {QStringLiteral("NUM_FACT"), QStringLiteral("FA-X") + suffixe}});
            inserer(QStringLiteral("LIEN_DEV_FACT"),
                {{QStringLiteral("ID"), id + 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-X") + suffixe}, {QStringLiteral("NUM_FACT"), n}});
            inserer(QStringLiteral("LIEN_DEV_BDC"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NUM_DEVIS"), n}, {QStringLiteral("NUM_BDC"), QStringLiteral("BC-X") + suffixe}});
            inserer(QStringLiteral("LIEN_DEV_BDC"),
                {{QStringLiteral("ID"), id + 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-X") + suffixe}, {QStringLiteral("NUM_BDC"), n}});
            inserer(QStringLiteral("DOCUMENTS"), {{QStringLiteral("DF_NUM"), n}, {QStringLiteral("FICHIER"), QStringLiteral("bon.pdf")}});
        }
    }

    // Where a number is found: "TABLE.COLUMN rows" for each column holding it, joined by ", ".
    QString whereNamed(const QString& Num)
    {
        // The order of this table is the order of the expected strings, so moving or adding an
        // entry means rewriting them. Columns without a match are left out, and a number found
        // nowhere gives an empty string.
        static const char* const colonnes[] = {"FACTDEV.DF_NUM", "LIGNE_DF.DF_NUM", "FACTOPT.DF_NUM", "INTERVENTIONS.DF_NUM", "CLI_AVOIR.DF_NUM",
            "CLI_AVOIR.DF_AVOIR", "FACTACT.DF_NUM", "FACTACT.DF_FACT_ASS", "FACTACT.DF_AC_AV_ASS", "LIEN_DEV_FACT.NUM_DEVIS",
            "LIEN_DEV_FACT.NUM_FACT", "LIEN_DEV_BDC.NUM_DEVIS", "LIEN_DEV_BDC.NUM_BDC", "DOCUMENTS.DF_NUM"};
        QStringList trouves;
        for (const char* c : colonnes) {
            // Table and column names cannot be bound as SQL parameters, so they are pasted into
            // the text and the number alone is bound.
            const QStringList parties = QString::fromLatin1(c).split(QLatin1Char('.'));
            const int n = compte(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :N").arg(parties[0], parties[1]), {{QStringLiteral("N"), Num}});
            if (n > 0)
                trouves << QStringLiteral("%1 %2").arg(QString::fromLatin1(c)).arg(n);
        }
        return trouves.join(QStringLiteral(", "));
    }

    // Empties the same nine tables that whereNamed searches, so no row of the previous case is
    // counted in the next.
    void viderDocuments()
    {
        for (const char* table :
            {"FACTDEV", "LIGNE_DF", "FACTOPT", "INTERVENTIONS", "CLI_AVOIR", "FACTACT", "LIEN_DEV_FACT", "LIEN_DEV_BDC", "DOCUMENTS"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }

    // The kind goes along with the number because the procedure looks the document up by both and
    // fails when the pair does not exist.
    void renommer(const QString& Ancien, const QString& Nouveau, const QString& Type)
    {
        ExecuterProcedure(MdBaseFactDev->SpModNumFact, {{"ANC_NUM_FACT", Ancien}, {"NEW_NUM_FACT", Nouveau}, {"DF_TYPE", Type}});
    }
};

} // namespace

TEST_F(Comptabilisation, ARenamedDraftTakesEveryRowKeyedOnItsNumberAlongByKind)
{
    struct Cas {
        const char* type;
        const char* attendu;
    };
    // A kind follows its own references. An invoice is renamed in CLI_AVOIR.DF_NUM but a credit
    // note in DF_AVOIR; a quote is NUM_DEVIS in both link tables, whereas an order is NUM_DEVIS
    // towards invoices and NUM_BDC towards quotes.
    const Cas cas[] = {
        {"FA",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_FACT 1, DOCUMENTS.DF_NUM 1"},
        {"DV",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_DEVIS 1, LIEN_DEV_BDC.NUM_DEVIS 1, DOCUMENTS.DF_NUM 1"},
        {"BC",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_NUM 1, FACTACT.DF_FACT_ASS 1, "
            "LIEN_DEV_FACT.NUM_DEVIS 1, LIEN_DEV_BDC.NUM_BDC 1, DOCUMENTS.DF_NUM 1"},
        {"AV",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, LIEN_DEV_FACT.NUM_FACT 1, "
            "DOCUMENTS.DF_NUM 1"},
        {"AA",
            "FACTDEV.DF_NUM 1, LIGNE_DF.DF_NUM 2, FACTOPT.DF_NUM 1, INTERVENTIONS.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, FACTACT.DF_AC_AV_ASS 1, "
            "LIEN_DEV_FACT.NUM_FACT 1, DOCUMENTS.DF_NUM 1"},
        {"AC", "CLI_AVOIR.DF_NUM 1, FACTACT.DF_NUM 1, DOCUMENTS.DF_NUM 1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        viderDocuments();
        rowsNaming(QStringLiteral("NUM_TEMPORAIRE"), QString::fromLatin1(c.type));
        // Taken before the rename, so that a statement reaching beyond its own number shows up as
        // a difference.
        const QString autre = whereNamed(QStringLiteral("OTHER"));

        renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("X-2026-001"), QString::fromLatin1(c.type));

        // The whole string is compared, so a column renamed without belonging to the kind fails as
        // surely as a missing one.
        EXPECT_EQ(whereNamed(QStringLiteral("X-2026-001")), QString::fromLatin1(c.attendu));
        EXPECT_EQ(whereNamed(QStringLiteral("OTHER")), autre);
    }
}

TEST_F(Comptabilisation, ARenameLandsOnlyWithTheCallersTransactionAndRefusesAnUnknownNumber)
{
    rowsNaming(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("FA"));
    const QString avant = whereNamed(QStringLiteral("NUM_TEMPORAIRE"));
    {
        // Nothing commits this transaction, so leaving the block rolls the rename back.
        TTransactionGuard transaction(base());
        renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("FA-2026-001"), QStringLiteral("FA"));
        // Read inside the transaction: both lines already carry the new number, which shows that
        // the rename did run and that the return to the old number comes from the rollback.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'FA-2026-001'")), 2);
    }
    EXPECT_EQ(whereNamed(QStringLiteral("NUM_TEMPORAIRE")), avant);
    EXPECT_EQ(whereNamed(QStringLiteral("FA-2026-001")), QString());

    // The kind is part of the key: the invoice is not found as a credit note.
    EXPECT_THROW(renommer(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("AV-2026-001"), QStringLiteral("AV")), std::exception);
    // The refused rename must not have changed part of the rows before failing.
    EXPECT_EQ(whereNamed(QStringLiteral("NUM_TEMPORAIRE")), avant);
}

TEST_F(Comptabilisation, ADeletedQuoteTakesItsRowsAndLinksAndLeavesItsDepositsUnattached)
{
    for (const char* type : {"DV", "BC"}) {
        SCOPED_TRACE(type);
        viderDocuments();
        rowsNaming(QStringLiteral("Q-1"), QString::fromLatin1(type));
        const QString autre = whereNamed(QStringLiteral("OTHER"));

        // No kind is passed: quotes and orders go through the same procedure and parameter, and
        // both must leave the same rows.
        ExecuterProcedure(md->SpSuppDevis, {{"NUM_DEVIS", QStringLiteral("Q-1")}, {"EXERCICE", IdExerciceCourant}});

        // The credit rows, the attached files and a link naming it as an invoice are not the quote's to delete.
        EXPECT_EQ(whereNamed(QStringLiteral("Q-1")),
            QStringLiteral("CLI_AVOIR.DF_NUM 1, CLI_AVOIR.DF_AVOIR 1, FACTACT.DF_AC_AV_ASS 1, LIEN_DEV_FACT.NUM_FACT 1, DOCUMENTS.DF_NUM 1"));
        // The deposit invoice outlives the quote. Its link is replaced by the placeholder
        // NUM_TEMPO instead of pointing to a document that is gone.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_FACT_ASS FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("NUM_TEMPO"));
        EXPECT_EQ(whereNamed(QStringLiteral("OTHER")), autre);
    }
}
