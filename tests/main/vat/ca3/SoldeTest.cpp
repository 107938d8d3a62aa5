// The VAT balance of a period on both bases: collected and deductible VAT in whole euros, and
// the credit carried from the previous return.

#include "DeclaTVAFixture.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

namespace {

// Writes ledger lines, has the data module compute the balance of the first quarter and reads the
// result from its TVACollectee, TVADeductible and CreditReporte. Most cases run on both bases over
// the same data, so a difference between the two computations shows at once. The amounts come from
// the ledger, from earlier returns and their refunds and, on receipts, from deposits already
// taxed.
struct SoldeTest : DeclaTVAFixture {
    void solde(bool Encaissement)
    {
        if (Encaissement)
            md->CalculSoldeTVAEncaissement(DebutT1, FinT1);
        else
            md->CalculSoldeTVADebit(DebutT1, FinT1);
    }
    // Only prepares the line: the caller may still change it and must pass it to ligneTVA. The
    // receipts date equals the entry date, so the line falls in the same period on both bases.
    LigneTVA collectee(double Tva, const QDate& Jour)
    {
        LigneTVA ligne;
        ligne.Compte = QStringLiteral("4457110000");
        ligne.Code = QStringLiteral("03");
        ligne.Credit = Tva;
        ligne.Base = Tva * 5;
        ligne.Date = Jour;
        ligne.Echeance = Jour;
        return ligne;
    }
};

TEST_F(SoldeTest, CollectedAndDeductibleVatOfThePeriodInWholeEuros)
{
    // Each total is rounded on its own: 200,40 gives 200 and 50,60 gives 51.
    ligneTVA(collectee(200.40, QDate(2025, 2, 1)));
    LigneTVA achat;
    achat.Compte = QStringLiteral("4456610000");
    achat.Code = QStringLiteral("03");
    achat.Debit = 50.60;
    achat.Base = 253;
    achat.Achat = 1;
    achat.Journal = QStringLiteral("60");
    ligneTVA(achat);
    for (bool encaissement : {false, true}) {
        SCOPED_TRACE(encaissement);
        solde(encaissement);
        EXPECT_DOUBLE_EQ(md->TVACollectee, 200);
        EXPECT_DOUBLE_EQ(md->TVADeductible, 51);
        EXPECT_DOUBLE_EQ(md->CreditReporte, 0);
    }
}

TEST_F(SoldeTest, EarlierLinesCountOnlyAfterTheVatLiabilityDate)
{
    // The limit is strict: the 100 dated on the liability day itself is left out and the 30 of the
    // next day counts.
    Entreprise->SetDateAssujettiTVA(QDate(2024, 12, 10).startOfDay());
    ligneTVA(collectee(100, QDate(2024, 12, 10)));
    ligneTVA(collectee(30, QDate(2024, 12, 11)));
    for (bool encaissement : {false, true}) {
        SCOPED_TRACE(encaissement);
        solde(encaissement);
        EXPECT_DOUBLE_EQ(md->TVACollectee, 30);
    }
    // Without a liability date no earlier line is held back, hence 100 + 30.
    Entreprise->SetDateAssujettiTVA(QDateTime());
    solde(false);
    EXPECT_DOUBLE_EQ(md->TVACollectee, 130);
}

TEST_F(SoldeTest, TheCarriedCreditIsThePreviousCreditLessItsRefundNeverNegative)
{
    // The credit to carry comes from this return, the one before the quarter under test; its cents
    // are dropped by rounding, 1500,40 giving 1500.
    declaration(1, QDate(2024, 10, 1), QDate(2024, 12, 31), {{QStringLiteral("CASE_27"), 1500.40}, {QStringLiteral("CASE_27J"), 0}});
    declaration(2, DebutT1, FinT1);
    // The returns were inserted by SQL, so the list is opened again to take them in.
    donnees::Rouvrir(md->TblListeDeclaTVA);
    struct Cas {
        double Rembourse;
        double Report;
    };
    // A refund of 500 leaves 1000,40, carried as 1000; one of 2000 exceeds the credit and the
    // result stops at 0.
    for (const Cas& cas : {Cas{0, 1500}, Cas{500, 1000}, Cas{2000, 0}}) {
        SCOPED_TRACE(cas.Rembourse);
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT"));
        // Without a refund there is no settlement row at all, which must work as well as a row
        // with an amount.
        if (cas.Rembourse > 0)
            inserer(QStringLiteral("DECLA_TVA_RGLT"),
                {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Remboursement")},
                    {QStringLiteral("MONTANT_REGLE"), cas.Rembourse}});
        for (bool encaissement : {false, true}) {
            solde(encaissement);
            EXPECT_DOUBLE_EQ(md->CreditReporte, cas.Report);
        }
    }
}

TEST_F(SoldeTest, OnReceiptsADepositTaxedBeforeThePeriodIsTakenOffItsRateOnce)
{
    ligneTVA(collectee(300, QDate(2025, 2, 1)));
    // The deposit AC1 is attached to invoice FA1 and was settled in November, before the quarter.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA1")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDate(2024, 11, 20)},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}});
    // Two undeclared collected-VAT lines of the deposit, with no receipts date of their own.
    for (int i = 0; i < 2; ++i) {
        // The two lines make up the 100 of VAT of the deposit, and share its rate.
        LigneTVA ligne = collectee(50, QDate(2024, 11, 15));
        ligne.Echeance = QDate();
        ligne.Piece = QStringLiteral("AC1");
        ligne.Nature = QStringLiteral("TVA collectée 20 %");
        ligneTVA(ligne);
    }
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("RC_DATE"), QDate(2024, 11, 20).startOfDay()},
            {QStringLiteral("RC_MONTANT_HT"), 500}, {QStringLiteral("RC_MONTANT_TVA"), 100}});
    // The VAT of the receipt is taken off once, 300 - 100; taking it off for each of the two lines
    // would give 100.
    solde(true);
    EXPECT_DOUBLE_EQ(md->TVACollectee, 200);
    // The debits basis has no such step: the deposit's own lines count before the period.
    solde(false);
    // The 300 of the quarter plus twice 50 from the deposit.
    EXPECT_DOUBLE_EQ(md->TVACollectee, 400);

    // Each change removes one condition of the deduction: a receipt with VAT, a settlement before
    // the period, lines not yet declared. The full 300 is then expected.
    for (const char* changement : {"UPDATE RECETTE SET RC_MONTANT_TVA = 0", "UPDATE FACTACT SET DF_DATE_REGLEE = '2025-01-05'",
             "UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 1 WHERE DF_NUM = 'AC1'"}) {
        SCOPED_TRACE(changement);
        // The starting data is restored before the change is applied, so that each case tests its
        // own condition alone.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("RC_DATE"), QDate(2024, 11, 20).startOfDay()},
                {QStringLiteral("RC_MONTANT_HT"), 500}, {QStringLiteral("RC_MONTANT_TVA"), 100}});
        sql(QStringLiteral("UPDATE FACTACT SET DF_DATE_REGLEE = '2024-11-20'"));
        sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 0"));
        sql(QString::fromUtf8(changement));
        solde(true);
        EXPECT_DOUBLE_EQ(md->TVACollectee, 300);
    }
}

} // namespace
