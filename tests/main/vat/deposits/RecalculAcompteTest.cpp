// The recomputation of the books posts again a paid VAT deposit whose payment lost its entry, once.
#include "AcompteTVAFixture.h"
#include "CalculComptabilite.h"
#include "MParamComp.h"
#include "UClassesParam.h"

namespace {

// Checks that recomputing the books restores a lost deposit entry and does not add another on the
// next run. The setup adds what posting needs to the deposit fixture: the accounting parameters, a
// company liable to VAT and a bank with its account. The test pays a deposit in two parts, deletes
// their entries, recomputes twice and compares the entries as one line of text.
struct RecalculAcompte : AcompteTVAFixture {
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'R', 'Annuelle')"));
    }
    void SetUp() override
    {
        AcompteTVAFixture::SetUp();
        parametres_ = std::make_unique<TMdParamComp>();
        MdParamComp = parametres_.get();
        Entreprise->SetAssujettiTVA(true);
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object is destroyed, so nothing in the base
        // teardown can reach freed parameters.
        MdParamComp = nullptr;
        parametres_.reset();
        AcompteTVAFixture::TearDown();
    }
    QString entrees()
    {
        // Debit less credit gives one signed amount per line, so the bank side is negative. The
        // inner ordering by ID and ORDER_ID keeps the list in posting order.
        return valeur(QStringLiteral("SELECT LIST(CAST(DATE_PIECE AS DATE) || ' ' || CODE_COMPTE || ' ' || CAST(MONTANT_DEBIT - MONTANT_CREDIT AS "
                                     "NUMERIC(18, 2)), ', ') FROM (SELECT DATE_PIECE, CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT FROM "
                                     "TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA' ORDER BY ID, ORDER_ID)"))
            .toString();
    }
    std::unique_ptr<TMdParamComp> parametres_;
};

TEST_F(RecalculAcompte, ADepositPaymentWithoutItsEntryIsPostedAgainOnceOnItsLastPaymentDay)
{
    declarer(7, 2025, 1000);
    ASSERT_EQ(regler(400, QDate(2025, 7, 15)), QStringList());
    ASSERT_EQ(regler(600, QDate(2025, 7, 20)), QStringList());
    // With both entries in place the recomputation must change nothing: two lines for the 400 and
    // two for the 600.
    CalculComptabilite();
    EXPECT_EQ(entrees(),
        QStringLiteral("2025-07-15 4458100000 400.00, 2025-07-15 5121000000 -400.00, 2025-07-20 4458100000 600.00, 2025-07-20 5121000000 -600.00"));
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA'"));
    // The first pass posts the missing entry and the second must find it and add nothing. The two
    // payments come back as a single entry of 1000 on 20 July.
    for (int passe = 0; passe < 2; ++passe) {
        CalculComptabilite();
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(entrees(), QStringLiteral("2025-07-20 4458100000 1000.00, 2025-07-20 5121000000 -1000.00")) << passe;
    }
    // The last payment's expense row carries the deposit's whole payment, not a second row.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE AC_NUM_PIECE = 'ACPT-TVA'")).toInt(), 2);
    // The 400 of the first payment stays and the last row now holds 1000, hence 1400 over two
    // rows.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SUM(AC_MONTANT) FROM ACHAT WHERE AC_NUM_PIECE = 'ACPT-TVA'")).toDouble(), 1400);
}

} // namespace
