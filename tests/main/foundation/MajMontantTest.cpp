// The stored totals of the sales documents as MAJ_MONTANT leaves them: the documents whose lines,
// options or discount changed, and those alone, another workstation holding a document or
// running it at the same time. Expected amounts are worked out by hand.
#include "AutrePoste.h"
#include "BaseFixture.h"
#include "Database.h"
#include "TransactionGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line: quantity, unit price in the entry mode of its document, VAT code and line discount.
struct LigneMontant {
    double qte;
    double pu;
    const char* tva;
    // Left out of a case, the last two fields mean a line with no discount: type "A" with a value
    // of 0.
    const char* typeRemise = "A";
    double remise = 0;
};

// The helpers write plain rows into the tables, and no test fills FACTDEV_A_CALCULER itself. The
// notes the tests count therefore have to come from those writes.
struct MajMontant : BaseFixture {
    // A header held elsewhere is left noted once the wait is over: a short one.
    void SetUp() override
    {
        home.reglerAttenteVerrou(1);
        BaseFixture::SetUp();
    }
    // A header in HT or TTC entry with its global discount.
    void document(const QString& numero, bool ttc = false, const char* typeRemise = "A", double remise = 0, const char* type = "FA")
    {
        // The three amounts are left out, so a header has no stored totals until MajMontant has
        // computed it.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), numero}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(type)}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(typeRemise)}, {QStringLiteral("DF_REMISE"), remise},
                {QStringLiteral("FACTURER_TTC"), ttc ? QStringLiteral("T") : QStringLiteral("F")},
                {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}});
    }
    // Both prices stored, as the line dialog writes them.
    void ligne(const QString& numero, int rang, const LigneMontant& l, bool ttc = false, const char* type = "FA")
    {
        // Only code 01 gets 5.5 %. Any other code is priced at 20 %, so a case using a third rate
        // needs it added here.
        const double taux = QString::fromLatin1(l.tva) == QStringLiteral("01") ? 5.5 : 20;
        // A TTC price is brought back to HT with the rate of its own line: 10.55 at 5.5 % gives
        // 10.00, and 60.00 at 20 % gives 50.00.
        const double puHT = ttc ? l.pu / (1 + taux / 100) : l.pu;
        // DF_MNT_LIG_HT is quantity times HT price, before the line discount. For 3 at 9.99 TTC
        // less 10 %, it holds 24.975 and the discount is left for the computation to apply.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), numero}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(type)}, {QStringLiteral("DF_LIG"), rang},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_QTE"), l.qte},
                {QStringLiteral("ART_PU"), ttc ? l.pu : l.pu * (1 + taux / 100)}, {QStringLiteral("ART_PU_HT"), puHT},
                {QStringLiteral("DF_MNT_LIG_HT"), l.qte * puHT}, {QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(l.typeRemise)},
                {QStringLiteral("DF_REMISE"), l.remise}, {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(l.tva)}});
    }
    void options(const QString& numero, double port, double dossier, const char* remFdp = "F", const char* remFdd = "F")
    {
        inserer(QStringLiteral("FACTOPT"),
            {{QStringLiteral("DF_NUM"), numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_FRAIS_PORT"), port},
                {QStringLiteral("DF_FRAIS_DOSSIER"), dossier}, {QStringLiteral("REM_FDP"), QString::fromLatin1(remFdp)},
                {QStringLiteral("REM_FDD"), QString::fromLatin1(remFdd)}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")},
                {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
    }

    // DF_MONTANT, DF_MONTANT_TVA and DF_MONTANT_TTC to the cent, as the list shows them.
    std::string stockes(const QString& numero, const char* type = "FA")
    {
        // Joining text with a NULL gives NULL in SQL, so a header whose totals are not stored yet
        // reads as an empty string. The type is part of the search because a document is
        // identified by its number and type together.
        return valeur(QStringLiteral("SELECT CAST(DF_MONTANT AS NUMERIC(18, 2)) || ' ' || CAST(DF_MONTANT_TVA AS NUMERIC(18, 2)) || ' ' "
                                     "|| CAST(DF_MONTANT_TTC AS NUMERIC(18, 2)) FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T"),
            {{QStringLiteral("N"), numero}, {QStringLiteral("T"), QString::fromLatin1(type)}})
            .toString()
            .toStdString();
    }
    // The transaction that last wrote the header.
    qint64 ecriture(const QString& numero)
    {
        // The value changes on any update, even one that writes the same amounts back. It can
        // therefore show that a header was left alone, which comparing the totals cannot.
        return valeur(QStringLiteral("SELECT RDB$RECORD_VERSION FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), numero}}).toLongLong();
    }
    int notes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV_A_CALCULER")).toInt(); }
};

struct CasMontant {
    const char* nom;
    bool ttc;
    const char* typeRemise;
    double remise;
    std::vector<LigneMontant> lignes;
    double port = 0;
    double dossier = 0;
    const char* remFdp = "F";
    std::string attendu;
};

TEST_F(MajMontant, EachChangedDocumentGetsItsTotalsStored)
{
    // Global discount worked through: 10 % on a 100.00 line with 20.00 of carriage marked "T"
    // gives (100 + 20) x 0.9 = 108.00 HT and 21.60 of VAT. In the two-rate HT case each rate is
    // taxed apart: 30.00 at 20 % gives 6.00 and 50.00 at 5.5 % gives 2.75, hence 8.75.
    const CasMontant cas[] = {
        {"HT, deux taux", false, "A", 0, {{3, 10.00, "03"}, {1, 50.00, "01"}}, 0, 0, "F", "80.00 8.75 88.75"},
        {"TTC, deux taux", true, "A", 0, {{2, 60.00, "03"}, {1, 10.55, "01"}}, 0, 0, "F", "110.00 20.55 130.55"},
        {"remise globale en %", false, "P", 10, {{1, 200.00, "03"}}, 0, 0, "F", "180.00 36.00 216.00"},
        {"remise globale en montant", false, "M", 30, {{1, 100.00, "03"}, {2, 25.00, "03"}}, 0, 0, "F", "120.00 24.00 144.00"},
        {"frais de port et de dossier", false, "A", 0, {{1, 100.00, "03"}}, 10, 5, "F", "115.00 23.00 138.00"},
        {"remise en % sur le port", false, "P", 10, {{1, 100.00, "03"}}, 20, 0, "T", "108.00 21.60 129.60"},
        // 26.973 TTC holds 4.4955 of VAT: the HT stored is 26.97 - 4.50, not 22.4775 rounded.
        {"HT de la TVA et du TTC arrondis", true, "A", 0, {{3, 9.99, "03", "P", 10}}, 0, 0, "F", "22.47 4.50 26.97"},
    };
    int n = 0;
    // All the documents are written before the single call below, so one run has to handle several
    // noted documents with different entry modes and discounts.
    for (const CasMontant& c : cas) {
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, c.ttc, c.typeRemise, c.remise);
        int rang = 0;
        for (const LigneMontant& l : c.lignes)
            ligne(numero, ++rang, l, c.ttc);
        // Without fees no FACTOPT row is written, so the other cases also cover a document that
        // has no options at all.
        if (c.port != 0 || c.dossier != 0)
            options(numero, c.port, c.dossier, c.remFdp);
    }
    module->MajMontant();
    // The numbering restarts so that each case finds the document created for it in the first
    // loop.
    n = 0;
    for (const CasMontant& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(stockes(QStringLiteral("FA-%1").arg(++n)), c.attendu);
    }
    EXPECT_EQ(notes(), 0);
}

TEST_F(MajMontant, ALineHeaderOrOptionChangeMovesTheStoredTotals)
{
    document(QStringLiteral("FA-1"));
    ligne(QStringLiteral("FA-1"), 1, {1, 100.00, "03"});
    module->MajMontant();
    // The steps below build on this state, so a wrong starting point stops the test instead of
    // failing each of them.
    ASSERT_EQ(stockes(QStringLiteral("FA-1")), "100.00 20.00 120.00");

    // The changes add up, so their order matters. By the last one the line is 2 x 120.00 TTC less
    // 10 %, which is 216.00. The 30.00 of carriage, not discounted, now counts as TTC too: 246.00
    // in all, with 41.00 of VAT and 205.00 HT.
    const struct {
        const char* changement;
        const char* sql;
        std::string attendu;
    } etapes[] = {
        {"ligne ajoutée",
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ART_QTE, ART_PU, ART_PU_HT, DF_MNT_LIG_HT, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) "
            "VALUES ('FA-1', 'FA', 2, 1, 52.75, 50, 50, 'A', 0, '01')",
            "150.00 22.75 172.75"},
        {"ligne modifiée", "UPDATE LIGNE_DF SET ART_QTE = 2, DF_MNT_LIG_HT = 200 WHERE DF_NUM = 'FA-1' AND DF_LIG = 1", "250.00 42.75 292.75"},
        {"ligne supprimée", "DELETE FROM LIGNE_DF WHERE DF_NUM = 'FA-1' AND DF_LIG = 2", "200.00 40.00 240.00"},
        {"remise globale", "UPDATE FACTDEV SET DF_TYPE_REMISE = 'P', DF_REMISE = 10 WHERE DF_NUM = 'FA-1'", "180.00 36.00 216.00"},
        {"frais de port",
            "INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, REM_FDP, REM_FDD, DF_TYPE_TVA_PORT) VALUES ('FA-1', 'FA', 10, 'F', 'F', '03')",
            "190.00 38.00 228.00"},
        {"frais de port modifiés", "UPDATE FACTOPT SET DF_FRAIS_PORT = 30 WHERE DF_NUM = 'FA-1'", "210.00 42.00 252.00"},
        {"saisie TTC", "UPDATE FACTDEV SET FACTURER_TTC = 'T' WHERE DF_NUM = 'FA-1'", "205.00 41.00 246.00"},
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.changement);
        sql(QString::fromUtf8(e.sql));
        module->MajMontant();
        EXPECT_EQ(stockes(QStringLiteral("FA-1")), e.attendu);
        // Checked after each step, so that a note left by one change cannot trigger the
        // computation expected from the next.
        EXPECT_EQ(notes(), 0);
    }
}

TEST_F(MajMontant, ADocumentNothingNotedIsLeftAsStored)
{
    document(QStringLiteral("FA-1"));
    ligne(QStringLiteral("FA-1"), 1, {1, 100.00, "03"});
    document(QStringLiteral("FA-2"));
    ligne(QStringLiteral("FA-2"), 1, {1, 10.00, "03"});
    module->MajMontant();

    // Writing the stored totals notes nothing.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 999 WHERE DF_NUM = 'FA-2'"));
    EXPECT_EQ(notes(), 0);
    // Only FA-1 is noted by this line. The 999 put in FA-2 serves as a marker: recomputing that
    // document would bring back 10.00.
    ligne(QStringLiteral("FA-1"), 2, {1, 50.00, "03"});
    module->MajMontant();
    EXPECT_EQ(stockes(QStringLiteral("FA-1")), "150.00 30.00 180.00");
    EXPECT_EQ(stockes(QStringLiteral("FA-2")), "999.00 2.00 12.00");

    // A second run has nothing to do and writes nothing.
    const qint64 avant = ecriture(QStringLiteral("FA-1"));
    module->MajMontant();
    EXPECT_EQ(ecriture(QStringLiteral("FA-1")), avant);

    // Noted, but its totals have not moved: the header is not written again.
    options(QStringLiteral("FA-1"), 0, 0);
    EXPECT_EQ(notes(), 1);
    module->MajMontant();
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(ecriture(QStringLiteral("FA-1")), avant);
}

TEST_F(MajMontant, ARenamedDocumentIsComputedUnderItsNewNumber)
{
    document(QStringLiteral("NUM_TEMPORAIRE"));
    ligne(QStringLiteral("NUM_TEMPORAIRE"), 1, {1, 100.00, "03"});
    // This run clears the notes left by creating the draft, so the next one depends on what the
    // save below notes.
    module->MajMontant();
    {
        // The save: a line written under the draft number, then the number given, in one transaction.
        TTransactionGuard transaction(base());
        ligne(QStringLiteral("NUM_TEMPORAIRE"), 2, {1, 50.00, "03"});
        sql(QStringLiteral("EXECUTE PROCEDURE MOD_NUM_FACT('NUM_TEMPORAIRE', 'FA-2026-00001', 'FA')"));
        transaction.Commit();
    }
    module->MajMontant();
    EXPECT_EQ(stockes(QStringLiteral("FA-2026-00001")), "150.00 30.00 180.00");
    EXPECT_EQ(notes(), 0);

    // The renaming alone notes the document under its new number.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 0 WHERE DF_NUM = 'FA-2026-00001'"));
    sql(QStringLiteral("EXECUTE PROCEDURE MOD_NUM_FACT('FA-2026-00001', 'FA-2026-00002', 'FA')"));
    module->MajMontant();
    EXPECT_EQ(stockes(QStringLiteral("FA-2026-00002")), "150.00 30.00 180.00");
    EXPECT_EQ(notes(), 0);
}

TEST_F(MajMontant, ADocumentDeletedSinceItWasNotedLeavesTheQueue)
{
    document(QStringLiteral("DV-1"), false, "A", 0, "DV");
    ligne(QStringLiteral("DV-1"), 1, {1, 100.00, "03"}, false, "DV");
    sql(QStringLiteral("EXECUTE PROCEDURE SUPP_DEVIS('DV-1', 1)"));
    // Makes sure a note outlives the deletion; with an empty queue the run below would prove
    // nothing. The count is of rows in the queue, and their exact number does not matter here.
    EXPECT_GT(notes(), 0);
    EXPECT_NO_THROW(module->MajMontant());
    EXPECT_EQ(notes(), 0);
}

TEST_F(MajMontant, ACreditNoteOnADepositKeepsTheDepositAmounts)
{
    document(QStringLiteral("AA-1"), false, "A", 0, "AA");
    // HT and TTC are both 60.00 despite 10.00 of VAT, and the document has no lines. Totals worked
    // out from its content could not give these figures, so a recomputation would show.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 60, DF_MONTANT_TVA = 10, DF_MONTANT_TTC = 60 WHERE DF_NUM = 'AA-1'"));
    module->MajMontant();
    EXPECT_EQ(stockes(QStringLiteral("AA-1"), "AA"), "60.00 10.00 60.00");
    EXPECT_EQ(notes(), 0);
}

TEST_F(MajMontant, AHeaderHeldElsewhereStaysNotedUntilItIsFree)
{
    document(QStringLiteral("FA-1"));
    ligne(QStringLiteral("FA-1"), 1, {1, 100.00, "03"});
    module->MajMontant();
    ligne(QStringLiteral("FA-1"), 2, {1, 50.00, "03"});
    TDatabase autre;
    // The second connection keeps its update uncommitted, which holds the header until the
    // Rollback below.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE FACTDEV SET DF_COM = 'ailleurs' WHERE DF_NUM = 'FA-1'"));
    // The run gives up on the held header without raising an error. The old totals stay, and so
    // does the note that lets a later run catch up.
    EXPECT_NO_THROW(module->MajMontant());
    EXPECT_EQ(stockes(QStringLiteral("FA-1")), "100.00 20.00 120.00");
    EXPECT_EQ(notes(), 1);
    autre.Rollback();
    // Nothing about the document has changed since the failed attempt: the note that was kept is
    // all that brings it to 150.00.
    module->MajMontant();
    EXPECT_EQ(stockes(QStringLiteral("FA-1")), "150.00 30.00 180.00");
    EXPECT_EQ(notes(), 0);
}

TEST_F(MajMontant, TwoWorkstationsRunningItAtOnceBothSucceed)
{
    document(QStringLiteral("FA-1"));
    ligne(QStringLiteral("FA-1"), 1, {1, 100.00, "03"});
    TDatabase autre;
    // FA-1 has to be written before this call for the other run to take it. That run stays
    // uncommitted until the Commit below, so the two overlap.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("EXECUTE PROCEDURE MAJ_MONTANT"));
    // Noted after the other run took its documents: this run computes it.
    document(QStringLiteral("FA-2"));
    ligne(QStringLiteral("FA-2"), 1, {1, 10.00, "03"});
    EXPECT_NO_THROW(module->MajMontant());
    // FA-1 is the other run's until it commits: nothing is stored for it yet.
    EXPECT_EQ(stockes(QStringLiteral("FA-1")), "");
    EXPECT_EQ(stockes(QStringLiteral("FA-2")), "10.00 2.00 12.00");
    autre.Commit();
    EXPECT_EQ(stockes(QStringLiteral("FA-1")), "100.00 20.00 120.00");
    // Read after both runs are committed: between them they have emptied the queue, each for the
    // document it took.
    EXPECT_EQ(notes(), 0);
}

} // namespace
