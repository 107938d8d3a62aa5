// What the payments lists read from the database as the build makes it: REGLEMENT_EFF per invoice,
// and CONTROLE_RECETTE, which lists the invoices whose receipts do not match their total.

#include "DatabaseScripts.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Parametres = std::vector<std::pair<QString, QVariant>>;

// Builds invoices, deposits, receipts and credit notes in a newly installed database, then checks
// what two procedures make of them. The helpers write table rows directly, all in fiscal year 1
// and mostly for one client, and documents are tied together by their numbers. CONTROLE_RECETTE is
// run once after all the cases are in place and its result is read from COHERENCE_RECETTE, while
// REGLEMENT_EFF returns its amounts as a row. The receipt counter must go up for each new receipt,
// whichever code inserts it.
class ListesReglements : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        params.location = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
    }

    void sql(const QString& Texte, const Parametres& P = {}) { db_->executeImmediate(Texte, P); }

    // A validated invoice of fiscal year 1 entered including VAT, one line at its total.
    void facture(const QString& Num, double Total, const char* Reglee, const char* Annulee = "F")
    {
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, CLI_CODE, FACTURER_TTC, DF_VALIDE, DF_REGLEE, "
                           "DF_ANNULEE) VALUES (:N, 'FA', 1, 'C0001', 'T', 'T', :R, :A)"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("R"), QString::fromLatin1(Reglee)}, {QStringLiteral("A"), QString::fromLatin1(Annulee)}});
        // Quantity 1 at unit price Total makes the invoice total equal to Total.
        sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ART_QTE, ART_PU) VALUES (:N, 'FA', 1, 1, :P)"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("P"), Total}});
    }

    // The deposit row carries no amount. It only points to its invoice through DF_FACT_ASS; the
    // money comes from a receipt of kind AC on the deposit's own number.
    void acompte(const QString& Num, const QString& Facture, const char* Annulee = "F")
    {
        sql(QStringLiteral("INSERT INTO FACTACT (ID_EXERCICE, DF_NUM, CLI_CODE, DF_FACT_ASS, DF_ANNULEE) VALUES (1, :N, 'C0001', :F, :A)"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("F"), Facture}, {QStringLiteral("A"), QString::fromLatin1(Annulee)}});
    }

    // One receipt line including VAT, of kind FA for an invoice or AC for a deposit.
    void recette(const QString& Num, const char* Type, double Montant, double Tva = 0)
    {
        // Each call makes a separate receipt, so its single line can keep place 1. Two payments of
        // one invoice are then two receipts.
        ++recettes_;
        sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_TVA, DF_NUM) "
                           "VALUES (1, :I, 1, :T, 'C0001', :M, :V, :N)"),
            {{QStringLiteral("I"), recettes_}, {QStringLiteral("T"), QString::fromLatin1(Type)}, {QStringLiteral("M"), Montant},
                {QStringLiteral("V"), Tva}, {QStringLiteral("N"), Num}});
    }

    // The credited document may be an invoice or a deposit. Net and VAT are given apart, and
    // nothing is marked as refunded.
    void avoir(const QString& Credite, const QString& Avoir, double Ht, double Tva)
    {
        sql(QStringLiteral("INSERT INTO CLI_AVOIR (CLI_CODE, DF_NUM, DF_AVOIR, MNT_AVOIR, MNT_REMBOURSE, DF_RBT, MNT_AVOIR_TVA, "
                           "MNT_REMBOURSE_TVA) VALUES ('C0001', :F, :A, :H, 0, 'F', :V, 0)"),
            {{QStringLiteral("F"), Credite}, {QStringLiteral("A"), Avoir}, {QStringLiteral("H"), Ht}, {QStringLiteral("V"), Tva}});
    }

    // Must stay above db_, so that the attachment is closed before the home is destroyed.
    TestHome home_;
    std::unique_ptr<fb::Attachment> db_;
    int recettes_ = 0;
};

// One invoice to set up and the verdict expected for it. recu is compared only when listee is
// true; otherwise it just documents the case.
struct Controle {
    const char* nom;
    const char* num;
    const char* reglee;
    std::vector<std::pair<const char*, double>> recettes; // kind FA on the invoice, AC on its deposit "A" + number
    const char* acompteAnnule;
    bool listee;
    double recu;
};

// Every invoice totals 100.
const std::vector<Controle> Controles = {
    {"réglée, reçu exact", "F1", "T", {{"FA", 100}}, "F", false, 100},
    {"réglée, un centime de moins", "F2", "T", {{"FA", 99.99}}, "F", true, 99.99},
    {"réglée, écart sous le demi-centime", "F3", "T", {{"FA", 99.996}}, "F", false, 99.996},
    {"non réglée, reçu au-delà", "F4", "F", {{"FA", 60}, {"FA", 50}}, "F", true, 110},
    {"non réglée, reçu partiel", "F5", "F", {{"FA", 40}}, "F", false, 40},
    {"réglée avec son acompte", "F6", "T", {{"FA", 70}, {"AC", 30}}, "F", false, 100},
    {"réglée sans l'acompte", "F7", "T", {{"FA", 70}}, "F", true, 70},
    {"réglée avec un acompte annulé", "F8", "T", {{"FA", 70}, {"AC", 30}}, "T", true, 70},
    {"non réglée, rien reçu", "F9", "F", {}, "F", false, 0},
};

TEST_F(ListesReglements, ControleListsOnlyInvoicesWhoseReceiptsDoNotMatch)
{
    // The cases share one database, so their numbers must be unique.
    for (const Controle& c : Controles) {
        const QString num = QString::fromLatin1(c.num);
        facture(num, 100, c.reglee);
        // Each invoice gets a deposit, even when no money came in on it: a deposit without a
        // receipt must add nothing.
        acompte(QStringLiteral("A") + num, num, c.acompteAnnule);
        for (const auto& [type, montant] : c.recettes)
            recette(QString::fromLatin1(type) == QStringLiteral("AC") ? QStringLiteral("A") + num : num, type, montant);
    }
    // Settled with no receipt at all, this invoice would be listed if it were not cancelled.
    facture(QStringLiteral("F10"), 100, "T", "T");
    // A leftover from an earlier run, which the procedure must clear before it writes its own
    // rows.
    sql(QStringLiteral("INSERT INTO COHERENCE_RECETTE (DF_NUM, MNT_FACTURE, MNT_RECETTE) VALUES ('ANCIENNE', 1, 2)"));

    sql(QStringLiteral("EXECUTE PROCEDURE CONTROLE_RECETTE"));

    std::map<QString, std::pair<double, double>> lues;
    for (const QVariantList& r : selectRows(*db_, QStringLiteral("SELECT DF_NUM, MNT_FACTURE, MNT_RECETTE FROM COHERENCE_RECETTE")))
        lues[r[0].toString()] = {r[1].toDouble(), r[2].toDouble()};
    for (const Controle& c : Controles) {
        SCOPED_TRACE(c.nom);
        const auto trouvee = lues.find(QString::fromLatin1(c.num));
        // For a settled invoice any real gap counts: 99.99 against 100 is listed, 99.996 is not.
        // For an unsettled one only an excess counts: 60 + 50 = 110 is listed, 40 is not. The
        // assertion also guards the iterator used below.
        ASSERT_EQ(trouvee != lues.end(), c.listee);
        if (c.listee) {
            EXPECT_DOUBLE_EQ(trouvee->second.first, 100);
            // F8 expects 70, not 100, because the 30 received on its cancelled deposit is left
            // out.
            EXPECT_NEAR(trouvee->second.second, c.recu, 1e-9);
            // Expected rows are removed as they are checked, so whatever stays in the map was
            // listed wrongly.
            lues.erase(trouvee);
        }
    }
    EXPECT_TRUE(lues.empty()) << "ni la ligne d'avant ni la facture annulée ne restent";
}

// "Solder les factures" writes its lines at what the invoices required and books the shortfall as a
// written-off gap: the user settled them, so the gap is no inconsistency; lines that still miss the
// invoice are one, gap or not.
TEST_F(ListesReglements, ControleTakesAWrittenOffGapAsASettlement)
{
    struct Recu {
        const char* num;
        double facture, ligne;
    };
    struct Cas {
        const char* nom;
        std::vector<Recu> lignes; // one receipt, one line per invoice
        // In the cases below, N goes with a loss, P with a profit and A with no gap.
        const char* typeEcart;
        double ecart;
        std::vector<std::pair<const char*, double>> listees; // invoice and what it received
    };
    // The second case spreads one gap of 40 over a receipt that pays two invoices. In the last,
    // the line is 90 for an invoice of 100: the gap of 15 does not hide the mismatch, and the
    // listed amount stays 90.
    const Cas cas[] = {
        {"une facture soldée avec une perte", {{"N1", 100, 100}}, "N", 15, {}},
        {"deux factures soldées d'un règlement", {{"N2", 100, 100}, {"N3", 300, 300}}, "N", 40, {}},
        {"un profit", {{"N4", 100, 100}}, "P", 20, {}},
        {"sans écart", {{"N5", 100, 100}}, "A", 0, {}},
        {"soldée mais ses lignes manquent la facture", {{"N6", 100, 90}}, "N", 15, {{"N6", 90}}},
    };
    std::map<QString, long> attendues; // cents
    for (const Cas& c : cas) {
        // One number per case, not per invoice: the lines of a case belong to the same receipt and
        // differ by ORDER_ID. The recette helper cannot be used here, as it starts a new receipt
        // each time.
        ++recettes_;
        int ordre = 0;
        for (const Recu& r : c.lignes) {
            const QString num = QString::fromLatin1(r.num);
            facture(num, r.facture, "T");
            sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_TVA, DF_NUM) "
                               "VALUES (1, :I, :O, 'FA', 'C0001', :M, 0, :N)"),
                {{QStringLiteral("I"), recettes_}, {QStringLiteral("O"), ++ordre}, {QStringLiteral("M"), r.ligne}, {QStringLiteral("N"), num}});
        }
        // The gap is booked on the receipt, so its lines are inserted first and share the same
        // number.
        sql(QStringLiteral("EXECUTE PROCEDURE REC_ECART_IMPUTATION(1, :I, 'C0001', '', :E, :T, 0)"),
            {{QStringLiteral("I"), recettes_}, {QStringLiteral("E"), c.ecart}, {QStringLiteral("T"), QString::fromLatin1(c.typeEcart)}});
        for (const auto& [num, recu] : c.listees)
            attendues[QString::fromLatin1(num)] = std::lround(recu * 100);
    }

    sql(QStringLiteral("EXECUTE PROCEDURE CONTROLE_RECETTE"));

    std::map<QString, long> lues;
    // Rounding to whole cents lets the two maps be compared exactly: 90 becomes 9000 on both
    // sides.
    for (const QVariantList& r : selectRows(*db_, QStringLiteral("SELECT DF_NUM, MNT_RECETTE FROM COHERENCE_RECETTE")))
        lues[r[0].toString()] = std::lround(r[1].toDouble() * 100);
    // Comparing whole maps catches a missing invoice as well as one listed without reason.
    EXPECT_EQ(lues, attendues);
}

// The amounts follow the order of the columns REGLEMENT_EFF returns, which the test reads by
// position.
struct Reglement {
    const char* num;
    double facture, reglements, acomptes, avoirs, avoirsAcomptes;
};

TEST_F(ListesReglements, ReglementEffSplitsPaymentsDepositsAndCreditNotes)
{
    facture(QStringLiteral("R1"), 120, "T");
    // The 50 already includes the 8.33 of VAT, so the payments column must show 50.
    recette(QStringLiteral("R1"), "FA", 50, 8.33);
    acompte(QStringLiteral("AR1"), QStringLiteral("R1"));
    recette(QStringLiteral("AR1"), "AC", 30, 5);
    // This deposit is cancelled, so its 10 must not join the 30 of AR1. It shows up only through
    // its credit note.
    acompte(QStringLiteral("AR2"), QStringLiteral("R1"), "T");
    recette(QStringLiteral("AR2"), "AC", 10, 1.67);
    avoir(QStringLiteral("AR2"), QStringLiteral("V1"), 8.33, 1.67);
    // Credit notes are counted with VAT: 41.67 + 8.33 = 50 on the invoice, and 8.33 + 1.67 = 10 on
    // the deposit, each in its own column.
    avoir(QStringLiteral("R1"), QStringLiteral("V2"), 41.67, 8.33);
    // An invoice without any movement must give zeros, and must pick up nothing from R1.
    facture(QStringLiteral("R2"), 80.5, "F");

    const std::vector<Reglement> Cas_ = {{"R1", 120, 50, 30, 50, 10}, {"R2", 80.5, 0, 0, 0, 0}};
    for (const Reglement& c : Cas_) {
        SCOPED_TRACE(c.num);
        const QList<QVariantList> r
            = selectRows(*db_, QStringLiteral("EXECUTE PROCEDURE REGLEMENT_EFF(:N, 1, 'FA')"), {{QStringLiteral("N"), QString::fromLatin1(c.num)}});
        ASSERT_EQ(r.size(), 1);
        EXPECT_DOUBLE_EQ(r[0][0].toDouble(), c.facture);
        EXPECT_DOUBLE_EQ(r[0][1].toDouble(), c.reglements);
        EXPECT_DOUBLE_EQ(r[0][2].toDouble(), c.acomptes);
        EXPECT_DOUBLE_EQ(r[0][3].toDouble(), c.avoirs);
        EXPECT_DOUBLE_EQ(r[0][4].toDouble(), c.avoirsAcomptes);
    }
}

TEST_F(ListesReglements, ReglementEffRefusesAnInvoiceOfAnotherFiscalYear)
{
    // The helper always writes fiscal year 1, so asking for year 2 names an existing invoice in
    // the wrong year. The call must raise an error, not return zeros.
    facture(QStringLiteral("R1"), 120, "F");
    EXPECT_ANY_THROW(selectRows(*db_, QStringLiteral("EXECUTE PROCEDURE REGLEMENT_EFF('R1', 2, 'FA')")));
}

} // namespace
