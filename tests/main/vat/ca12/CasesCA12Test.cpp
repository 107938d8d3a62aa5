// The boxes of a CA12 return from accounting lines of 2025, its recapitulation and the change
// rules of the record.

#include "DeclaCA12Fixture.h"
#include "VueCA12Enregistree.h"

namespace {

struct CasesCA12Test : DeclaCA12Fixture {
    void SetUp() override
    {
        DeclaCA12Fixture::SetUp();
        md12->VuePreparation = &vue;
    }
    VueCA12Enregistree vue;
};

TEST_F(CasesCA12Test, ATaxIsKeptToTheCentAndDeclaredInWholeEurosHalfAwayFromZero)
{
    struct Cas {
        double Taxe;
        double AuCentime;
        double Declaree;
    };
    for (const Cas& cas : {Cas{10.50, 10.50, 11}, Cas{10.49, 10.49, 10}}) {
        SCOPED_TRACE(cas.Taxe);
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        ligne("4457110000", "03", 0, cas.Taxe, 52.5);
        calculer(1);
        EXPECT_DOUBLE_EQ(c12("CASE_5AT_NA"), cas.AuCentime);
        EXPECT_DOUBLE_EQ(c12("CASE_5AT"), cas.Declaree);
        EXPECT_DOUBLE_EQ(c12("CASE_5A"), 53);
        EXPECT_DOUBLE_EQ(c12("CASE_16"), cas.Declaree);
        EXPECT_DOUBLE_EQ(c12("CASE_16_NA"), cas.AuCentime);
        md12->TblDeclaCA12.Cancel();
    }
}

TEST_F(CasesCA12Test, AnEmptyYearKeepsTheFlatRateAndDeclaresNothing)
{
    calculer(1);
    for (const char* nom : {"CASE_02", "CASE_5A", "CASE_5AT", "CASE_16", "CASE_19", "CASE_20", "CASE_21", "CASE_22", "CASE_26", "CASE_28", "CASE_29",
             "CASE_35", "CASE_56", "CASE_57", "DM_C", "DM_E", "CASE_51"})
        EXPECT_DOUBLE_EQ(c12(nom), 0) << nom;
    EXPECT_EQ(vue.Forfait, std::optional<bool>(true));
}

TEST_F(CasesCA12Test, TheLargerDeductionIsKeptATieGoingToTheFlatRate)
{
    struct Cas {
        const char* Nom;
        double Deductible; // on invoices
        double Forfait;
        bool Forfaitaire;
    };
    // 10 000 of sales at 20 % make a flat rate of 20,00.
    for (const Cas& cas : {Cas{"tie", 20.00, 20.00, true}, Cas{"invoices above", 20.01, 0, false}, Cas{"flat rate above", 19.99, 20.00, true}}) {
        SCOPED_TRACE(cas.Nom);
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        ligne("4457110000", "03", 0, 2000, 10000);
        ligne("4456610000", "03", cas.Deductible, 0, 100, 3);
        calculer(1);
        EXPECT_DOUBLE_EQ(c12("CASE_21"), cas.Forfait);
        EXPECT_DOUBLE_EQ(c12("CASE_20"), cas.Forfaitaire ? 0 : cas.Deductible);
        EXPECT_DOUBLE_EQ(c12("CASE_22"), cas.Forfaitaire ? 20.00 : cas.Deductible);
        EXPECT_EQ(vue.Forfait, std::optional<bool>(cas.Forfaitaire));
        EXPECT_DOUBLE_EQ(c12("CASE_57"), 2000 - c12("CASE_22"));
        md12->TblDeclaCA12.Cancel();
    }
}

TEST_F(CasesCA12Test, ACreditOfAHundredAndFiftyIsRefundableAndLessIsCarried)
{
    ligne("4456210000", "23", 150, 0, 750, 3);
    calculer(1);
    EXPECT_DOUBLE_EQ(c12("CASE_29"), 150);
    EXPECT_DOUBLE_EQ(c12("DM_A"), 150);
    EXPECT_DOUBLE_EQ(c12("DM_C"), 150);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 150);
    EXPECT_DOUBLE_EQ(c12("CASE_51"), 150);
    EXPECT_EQ(vue.Libelle, QString::fromUtf8("Crédit de TVA"));
    EXPECT_EQ(vue.Montant.trimmed(), QStringLiteral("150"));

    // A cent of VAT to repay leaves a credit of 149,99: carried, not refundable.
    ecrire("CASE_17", 0.01);
    EXPECT_DOUBLE_EQ(c12("CASE_19"), 0.01);
    EXPECT_DOUBLE_EQ(c12("CASE_29"), 149.99);
    EXPECT_DOUBLE_EQ(c12("DM_A"), 0);
    EXPECT_DOUBLE_EQ(c12("DM_C"), 0);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 149.99);
    EXPECT_DOUBLE_EQ(c12("CASE_51"), 149.99);
}

// The flat rate, computed before the deductions on invoices are kept, makes a passing credit:
// the credit carried is the return's final one.
TEST_F(CasesCA12Test, NoPassingCreditIsCarriedInBoxFiftyOne)
{
    ligne("4457110000", "03", 0, 100, 500);
    ligne("4456610000", "03", 100, 0, 500);
    calculer(1);
    EXPECT_DOUBLE_EQ(c12("CASE_22"), 100);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_51"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_52"), 0);
}

TEST_F(CasesCA12Test, ARefundAskedAboveTheRefundableIsRefusedAndKeepsTheFormerValue)
{
    ligne("4456210000", "23", 1000, 0, 5000, 3);
    calculer(1);
    ASSERT_DOUBLE_EQ(c12("DM_C"), 1000);
    ecrire("DM_D", 400);
    EXPECT_DOUBLE_EQ(c12("CASE_50"), 400);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 600);
    EXPECT_DOUBLE_EQ(c12("CASE_51"), 600);
    EXPECT_DOUBLE_EQ(c12("CASE_52"), 0);

    EXPECT_THROW(ecrire("DM_D", 1000.01), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QString::fromUtf8("Le montant du remboursement demandé ne peut-être supérieur au montant maximal remboursable")});
    EXPECT_DOUBLE_EQ(c12("DM_D"), 400);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 600);

    // The whole credit asked back leaves nothing to carry.
    ecrire("DM_D", 1000);
    EXPECT_DOUBLE_EQ(c12("DM_E"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_51"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_52"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_50"), 1000);
}

TEST_F(CasesCA12Test, TheCreditOfThePreviousReturnIsBox24AndTheFirstReturnHasNone)
{
    ca12(0, {{QStringLiteral("CASE_51"), 75.0}});
    ca12(1, {{QStringLiteral("CASE_51"), 320.0}});
    calculer(1);
    EXPECT_DOUBLE_EQ(c12("CASE_24"), 0);
    md12->TblDeclaCA12.Cancel();
    calculer(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(c12("CASE_24"), 320);
    EXPECT_DOUBLE_EQ(c12("CASE_26"), 320);
    EXPECT_DOUBLE_EQ(c12("CASE_29"), 320);
}

TEST_F(CasesCA12Test, TheDepositsOfTheYearAreFoundOnTheirExactDay)
{
    ligne("4457110000", "03", 0, 2000, 10000);
    acompte(1, QDate(2025, 7, 2), 999, 0);
    acompte(2, QDate(2025, 12, 1), 300, 100);
    calculer(1);
    EXPECT_DOUBLE_EQ(c12("CASE_AC1_A"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_AC1_B"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_AC2_A"), 300);
    EXPECT_DOUBLE_EQ(c12("CASE_AC2_B"), 100);
    EXPECT_DOUBLE_EQ(c12("CASE_30"), 200);
    EXPECT_DOUBLE_EQ(md->AcompteJuillet, 0);
    EXPECT_DOUBLE_EQ(md->AcompteDecembre, 300);
    // 2 000 due less the flat rate of 20 and the deposits of 200.
    EXPECT_DOUBLE_EQ(c12("CASE_28"), 1980);
    EXPECT_DOUBLE_EQ(c12("CASE_33"), 1780);
    EXPECT_DOUBLE_EQ(c12("CASE_54"), 1780);
    EXPECT_DOUBLE_EQ(c12("CASE_56"), 1780);
    EXPECT_EQ(vue.Libelle, QStringLiteral("TVA due"));
    EXPECT_EQ(vue.Montant.trimmed(), QString::fromUtf8("1 780"));
}

TEST_F(CasesCA12Test, DepositsAbovetheVATDueAreAnExcessPayment)
{
    ligne("4457110000", "03", 0, 200, 1000);
    acompte(1, QDate(2025, 7, 1), 500, 0);
    calculer(1);
    EXPECT_DOUBLE_EQ(c12("CASE_28"), 198);
    EXPECT_DOUBLE_EQ(c12("CASE_33"), 0);
    EXPECT_DOUBLE_EQ(c12("CASE_34"), 302);
    EXPECT_DOUBLE_EQ(c12("CASE_35"), 500);
    EXPECT_DOUBLE_EQ(c12("CASE_49"), 500);
    EXPECT_DOUBLE_EQ(c12("DM_B"), 302);
    EXPECT_DOUBLE_EQ(c12("DM_C"), 302);
}

TEST_F(CasesCA12Test, AChangedPeriodComputesTheReturnAndItsListRowAgain)
{
    ligne("4457110000", "03", 0, 2000, 10000);
    ouvrir(1, Debut2025, QDate(2025, 1, 31));
    md12->TblDeclaCA12.FieldByName(QStringLiteral("DATE_FIN")).SetValue(Fin2025.startOfDay());
    EXPECT_EQ(md->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_FIN")).AsDateTime().date(), Fin2025);
    EXPECT_DOUBLE_EQ(md->TblListeDeclaTVA.FieldByName(QStringLiteral("MONTANT_DU")).AsFloat(), 1980);
    EXPECT_DOUBLE_EQ(md->TblListeDeclaTVA.FieldByName(QStringLiteral("SOLDE")).AsFloat(), 1980);
    EXPECT_DOUBLE_EQ(c12("CASE_5AT"), 2000);
    EXPECT_DOUBLE_EQ(c12("CASE_56"), 1980);
    EXPECT_EQ(vue.Libelle, QStringLiteral("TVA due"));
    EXPECT_EQ(vue.Montant.trimmed(), QString::fromUtf8("1 980,00"));
}

} // namespace
