// The boxes of a return on the debits basis, from accounting lines of the first quarter of 2025.

#include "DeclaTVAFixture.h"

namespace {

// vente writes a credit line and achat a debit line marked as a purchase; each builds one
// LigneTVA, sets the fields its test depends on and leaves the rest at their defaults. A test
// writes its lines first, then computes, then reads the boxes from the record still in insert.
struct CasesDebitTest : DeclaTVAFixture {
    // The default date falls inside the first quarter. Passing a date before 1 January 2025 is how
    // a test produces an earlier, undeclared line.
    void vente(const char* Compte, const char* Code, double Credit, double Base = 0, const QDate& Date = QDate(2025, 2, 15))
    {
        LigneTVA ligne;
        ligne.Compte = QString::fromLatin1(Compte);
        ligne.Code = QString::fromLatin1(Code);
        ligne.Credit = Credit;
        ligne.Base = Base;
        ligne.Date = Date;
        ligneTVA(ligne);
    }
    // No date is passed, so the line keeps the LigneTVA default, which the tests below expect to
    // count in the first quarter.
    void achat(const char* Compte, const char* Code, double Debit, double Base)
    {
        LigneTVA ligne;
        ligne.Compte = QString::fromLatin1(Compte);
        ligne.Code = QString::fromLatin1(Code);
        ligne.Debit = Debit;
        ligne.Base = Base;
        ligne.Achat = 1;
        ligne.Journal = QStringLiteral("60");
        ligneTVA(ligne);
    }
};

TEST_F(CasesDebitTest, BoxesRoundToCentsAndDeclareWholeEurosHalfAwayFromZero)
{
    struct Cas {
        double Bases;
        double Periode;
        double Declaree;
    };
    // The value 12.125 is exact in binary, so it is a true half cent: it gives 12.13 in the period
    // box and 12 declared. 12.50 declares 13 and -12.50 declares -13, where rounding half up would
    // give -12.
    for (const Cas& cas : {Cas{12.125, 12.13, 12}, Cas{12.50, 12.50, 13}, Cas{-12.50, -12.50, -13}}) {
        SCOPED_TRACE(cas.Bases);
        // The boxes sum the lines of the table, so a base left from the previous pass would be
        // added to this one.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        vente("4457110000", "03", 2.43, cas.Bases);
        calculerDebit(1, DebutT1, FinT1);
        EXPECT_DOUBLE_EQ(champ("CASE_08"), cas.Periode);
        EXPECT_DOUBLE_EQ(champ("CASE_08A"), cas.Declaree);
        // calculerDebit leaves an appended row with this ID in insert. Cancelling it lets the next
        // pass append a fresh row with the same ID.
        md->TblDeclaTVA.Cancel();
    }
}

TEST_F(CasesDebitTest, EarlierUndeclaredLinesFillTheJColumnsAndTheDeclaredValue)
{
    vente("4457110000", "03", 200.00, 1000.00);
    // Dated before the period and marked by no return, so its base and tax go to the J columns and
    // leave boxes 08 and 08T at the figures of the February line.
    vente("4457110000", "03", 20.40, 102.00, QDate(2024, 12, 5));
    calculerDebit(1, DebutT1, FinT1);
    EXPECT_DOUBLE_EQ(champ("CASE_08"), 1000.00);
    EXPECT_DOUBLE_EQ(champ("CASE_08T"), 200.00);
    EXPECT_DOUBLE_EQ(champ("CASE_08J"), 102.00);
    EXPECT_DOUBLE_EQ(champ("CASE_08TJ"), 20.40);
    // The declared value joins both columns before rounding: 200.00 + 20.40 = 220.40, declared as
    // 220. With nothing deductible, the same 220 passes through 16A and 28A to 32A.
    EXPECT_DOUBLE_EQ(champ("CASE_08TA"), 220);
    EXPECT_DOUBLE_EQ(champ("CASE_16A"), 220);
    EXPECT_DOUBLE_EQ(champ("CASE_28A"), 220);
    EXPECT_DOUBLE_EQ(champ("CASE_32A"), 220);
}

TEST_F(CasesDebitTest, PurchasesOnlyLeaveACreditAndNothingToPay)
{
    achat("4456610000", "03", 200.00, 1000.00);
    calculerDebit(1, DebutT1, FinT1);
    EXPECT_DOUBLE_EQ(champ("CASE_16"), 0);
    EXPECT_DOUBLE_EQ(champ("CASE_20"), 200.00);
    EXPECT_DOUBLE_EQ(champ("CASE_20BH"), 1000.00);
    EXPECT_DOUBLE_EQ(champ("CASE_23"), 200.00);
    // With no gross VAT the whole deductible amount is credit: 200.00 - 0 = 200.00.
    EXPECT_DOUBLE_EQ(champ("CASE_25"), champ("CASE_23"));
    EXPECT_DOUBLE_EQ(champ("CASE_25A"), 200);
    EXPECT_DOUBLE_EQ(champ("CASE_27A"), 200);
    EXPECT_DOUBLE_EQ(champ("CASE_28"), 0);
    EXPECT_DOUBLE_EQ(champ("CASE_32"), 0);
}

TEST_F(CasesDebitTest, CentsRoundedApartNeverDeclareANegativeCredit)
{
    // 0,50 at 20 % and 0,50 at 5,5 % declare 1 each, 1,20 deductible declares 1: the credit of
    // 0,20 would declare 1 - 2.
    vente("4457110000", "03", 0.50, 2.50);
    vente("4457130000", "01", 0.50, 9.09);
    achat("4456610000", "03", 1.20, 6.00);
    calculerDebit(1, DebutT1, FinT1);
    // 16A adds the declared tax of each rate, 1 + 1 = 2, whereas rounding the exact total of 1.00
    // would give 1.
    EXPECT_DOUBLE_EQ(champ("CASE_16A"), 2);
    EXPECT_DOUBLE_EQ(champ("CASE_23A"), 1);
    // 1.20 - 1.00 is not exactly 0.20 in binary floating point, so the comparison takes a
    // tolerance.
    EXPECT_NEAR(champ("CASE_25"), 0.20, 1e-9);
    EXPECT_DOUBLE_EQ(champ("CASE_25A"), 0);
    // The declared figures, 2 against 1, would suggest 1 to pay. The exact ones, 1.00 gross
    // against 1.20 deductible, leave a credit, and the boxes to pay stay at 0.
    EXPECT_DOUBLE_EQ(champ("CASE_28A"), 0);
    EXPECT_DOUBLE_EQ(champ("CASE_32A"), 0);
}

TEST_F(CasesDebitTest, TheCreditOfThePreviousReturnIsCarriedLessItsRefund)
{
    struct Cas {
        double Rembourse;
        double Report;
    };
    // Box 27 and its declared figure differ by 0.40 on purpose: the expected carry of 1500 shows
    // that CASE_27A is the one taken over, not CASE_27.
    declaration(1, QDate(2024, 10, 1), QDate(2024, 12, 31),
        {{QStringLiteral("CASE_27"), 1500.40}, {QStringLiteral("CASE_27J"), 0}, {QStringLiteral("CASE_27A"), 1500}, {QStringLiteral("CASE_26A"), 0}});
    // The carry is 1500 less the refund and stops at zero: 1500 - 500 = 1000, while a refund of
    // 2000 gives 0 and not -500.
    for (const Cas& cas : {Cas{0, 1500}, Cas{500, 1000}, Cas{2000, 0}}) {
        SCOPED_TRACE(cas.Rembourse);
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT"));
        // A refund of 0 stands for no payment row at all, which must carry the credit whole.
        if (cas.Rembourse > 0)
            inserer(QStringLiteral("DECLA_TVA_RGLT"),
                {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Remboursement")},
                    {QStringLiteral("MONTANT_REGLE"), cas.Rembourse}});
        // The return computed has ID 2, so that return 1, written above, is the previous one.
        calculerDebit(2, DebutT1, FinT1);
        EXPECT_DOUBLE_EQ(champ("CASE_22"), cas.Report);
        EXPECT_DOUBLE_EQ(champ("CASE_23"), cas.Report);
        md->TblDeclaTVA.Cancel();
    }
}

TEST_F(CasesDebitTest, TheFirstReturnCarriesNoCredit)
{
    calculerDebit(1, DebutT1, FinT1);
    EXPECT_DOUBLE_EQ(champ("CASE_22"), 0);
    EXPECT_DOUBLE_EQ(champ("CASE_22A"), 0);
}

TEST_F(CasesDebitTest, ADepositCountsWhenValidatedAndLeavesBoxOneWithItsInvoice)
{
    // DF_FACT_ASS ties the deposit AC1 to the invoice FA9. That link is what lets the second
    // quarter find the 250 already counted when the invoice arrives.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA9")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("DF_DATE_VALID"), QDate(2025, 2, 10)}});
    LigneTVA acompte;
    acompte.Compte = QStringLiteral("4457110000");
    acompte.Code = QStringLiteral("03");
    acompte.Credit = 50;
    acompte.Base = 250;
    acompte.Date = QDate(2025, 2, 10);
    acompte.Journal = QStringLiteral("70");
    acompte.Piece = QStringLiteral("AC1");
    ligneTVA(acompte);
    calculerDebit(1, DebutT1, FinT1);
    // The 250 is the base of the deposit's VAT line; its credit of 50 is the tax.
    EXPECT_DOUBLE_EQ(champ("CASE_01"), 250);
    // Return 1 is dropped unsaved, so what the next quarter takes off comes from the deposit's own
    // rows and not from a stored box.
    md->TblDeclaTVA.Cancel();

    LigneTVA facture;
    facture.Compte = QStringLiteral("7010300000");
    facture.Code = QStringLiteral("03");
    facture.Credit = 1000;
    facture.Date = QDate(2025, 5, 5);
    facture.Piece = QStringLiteral("FA9");
    ligneTVA(facture);
    calculerDebit(2, QDate(2025, 4, 1), QDate(2025, 6, 30));
    // The invoice sells 1000 and its deposit already counted 250, which leaves 1000 - 250 = 750.
    EXPECT_DOUBLE_EQ(champ("CASE_01"), 750);
    md->TblDeclaTVA.Cancel();

    // A quarter without the invoice neither adds nor takes off the deposit.
    calculerDebit(3, QDate(2025, 7, 1), QDate(2025, 9, 30));
    EXPECT_DOUBLE_EQ(champ("CASE_01"), 0);
}

} // namespace
