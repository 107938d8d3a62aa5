// The balance of a CA12 period and the figures of a deposit period, from accounting lines of 2025.

#include "DeclaCA12Fixture.h"
#include "DeclarationModule.h"
#include "OutilsDonnees.h"

namespace {

// Adds to the CA12 fixture the one call the tests share: a return in progress over 2025 and its
// computed balance, read afterwards from the members of md.
struct SoldeCA12Test : DeclaCA12Fixture {
    // The list of returns on return Id of 2025 and the balance of the year.
    void solde(int Id)
    {
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut2025.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin2025.startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        // The dataset is reopened to read the row just inserted, and a row is made current before
        // the balance is computed.
        donnees::Rouvrir(md->TblListeDeclaTVA);
        md->TblListeDeclaTVA.First();
        md12->CalculSoldeTVADebit(Debut2025, Fin2025);
    }
};

TEST_F(SoldeCA12Test, TheFirstReturnCarriesNoCreditWhateverTheTableHolds)
{
    // A saved CA12 row numbered 0, just below the return prepared, holds a credit of 500 that must
    // not be picked up.
    ca12(0, {{QStringLiteral("CASE_51"), 500.0}});
    solde(1);
    EXPECT_DOUBLE_EQ(md->CreditReporte, 0);
}

TEST_F(SoldeCA12Test, TheCreditOfThePreviousReturnIsLoweredByItsRefundEvenBelowZero)
{
    struct Cas {
        double Credit;
        double Rembourse;
        double Reporte;
    };
    // The credit is taken in whole euros, 400.40 giving 400, then lowered by the refund: 400 − 150
    // = 250. Nothing stops it at zero, so 0 − 150 stays −150.
    for (const Cas& cas : {Cas{400.40, 0, 400}, Cas{400, 150, 250}, Cas{0, 150, -150}}) {
        SCOPED_TRACE(cas.Rembourse);
        // The cases reuse returns 1 and 2, so the rows of the case before are removed first.
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT"));
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12"));
        ca12(1, {{QStringLiteral("CASE_51"), cas.Credit}});
        // Without a refund no payment row is written, which also covers a previous return that has
        // none.
        if (cas.Rembourse > 0)
            inserer(QStringLiteral("DECLA_TVA_RGLT"),
                {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Remboursement")},
                    {QStringLiteral("MONTANT_REGLE"), cas.Rembourse}});
        solde(2);
        EXPECT_DOUBLE_EQ(md->CreditReporte, cas.Reporte);
    }
}

TEST_F(SoldeCA12Test, EachCollectedBoxIsDeclaredInWholeEurosBeforeTheyAreAdded)
{
    // 0.50, 0.50 and 0.40 round to 1, 1 and 0, which makes 2; rounding their sum of 1.40 would
    // give 1.
    ligne("4457110000", "03", 0, 0.50, 2.5);
    ligne("4457110000", "01", 0, 0.50, 9);
    ligne("4457110000", "02", 0, 0.40, 4);
    solde(1);
    EXPECT_DOUBLE_EQ(md->TVACollectee, 2);
}

TEST_F(SoldeCA12Test, ServicesBoughtAbroadRaiseTheCollectedVATOfTheBalance)
{
    ligne("4457110000", "03", 0, 200, 1000);
    // The 300 debited here under code 53 join the 200 of the sale: 200 + 300 = 500.
    ligne("6040000000", "53", 300, 0, 0, 3);
    solde(1);
    EXPECT_DOUBLE_EQ(md->TVACollectee, 500);
    // The flat rate of 0,2 % of the sales.
    EXPECT_DOUBLE_EQ(md->TVADeductible, 2);
}

TEST_F(SoldeCA12Test, TheDeductionsOnInvoicesCountWhenTheyReachTheFlatRate)
{
    // The flat rate on 10 000 of sales is 20, and the invoices carry 20 + 100 = 120, so the 120 is
    // kept.
    ligne("4457110000", "03", 0, 2000, 10000);
    ligne("4456610000", "03", 20, 0, 100, 3);
    ligne("4456210000", "23", 100, 0, 500, 3);
    solde(1);
    EXPECT_DOUBLE_EQ(md->TVACollectee, 2000);
    EXPECT_DOUBLE_EQ(md->TVADeductible, 120);
}

TEST_F(SoldeCA12Test, TheDepositsPaidOfTheYearAreRead)
{
    acompte(1, QDate(2025, 7, 1), 550, 0);
    acompte(2, QDate(2025, 12, 1), 400, 0);
    // A December deposit of another year: matching on the month alone would let 999 into
    // AcompteDecembre.
    acompte(3, QDate(2024, 12, 1), 999, 0);
    solde(1);
    EXPECT_DOUBLE_EQ(md->AcompteJuillet, 550);
    EXPECT_DOUBLE_EQ(md->AcompteDecembre, 400);
}

struct AcompteCA12Test : SoldeCA12Test {
    void SetUp() override
    {
        SoldeCA12Test::SetUp();
        DeclarerModifiable(avis, QStringLiteral("TblDeclaAcompte"), QStringLiteral("SELECT * FROM DECLARATION_TVA_CA12_A WHERE ID = :ID"),
            QStringLiteral("DECLARATION_TVA_CA12_A"), {QStringLiteral("ID")});
        // The notice row has to exist before the query on its ID is opened, since the calculation
        // fills that row.
        inserer(QStringLiteral("DECLARATION_TVA_CA12_A"), {{QStringLiteral("ID"), 1}});
        donnees::Rouvrir(avis, {{"ID", 1}});
    }
    double b(const char* Nom) const { return avis.FieldByName(QString::fromLatin1(Nom)).AsFloat(); }
    TSQuery avis;
};

TEST_F(AcompteCA12Test, TheHalfYearDueOrItsCreditFillTheNotice)
{
    struct Cas {
        const char* Nom;
        double Collectee;
        double Deductible;
        double Du;
        double Case05;
        double Case06;
    };
    // 10 000 of sales make a flat rate of 20, below the deductions on invoices of each case.
    for (const Cas& cas : {Cas{"VAT due", 2000, 500, 1500, 0, 0}, Cas{"a credit", 2000, 2600, 0, 2000, 2600}, Cas{"balanced", 2000, 2000, 0, 0, 0}}) {
        SCOPED_TRACE(cas.Nom);
        // Otherwise the lines of the previous case would add to those of this one.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        ligne("4457110000", "03", 0, cas.Collectee, 10000);
        ligne("4456610000", "03", cas.Deductible, 0, 100, 3);
        md12->CalculAcompteDebit(QDate(2025, 1, 1), QDate(2025, 6, 30), avis);
        EXPECT_DOUBLE_EQ(b("CASE_01"), cas.Du);
        EXPECT_DOUBLE_EQ(b("CASE_05"), cas.Case05);
        EXPECT_DOUBLE_EQ(b("CASE_06"), cas.Case06);
        EXPECT_DOUBLE_EQ(b("CASE_08"), 0);
        // Drops the unposted figures, so that the next case starts from the row as it was
        // inserted.
        avis.Cancel();
    }
}

} // namespace
