// On the receipts basis a sale's exempt and exported lines are declared as they are paid: each
// receipt dates its share of them as it dates the VAT of services, and the accounting
// recomputation writes the very same lines as the postings made at validation and at each receipt.
#include "CalculComptabilite.h"
#include "DeclaTVAFixture.h"
#include "MParamComp.h"
#include "SelectRows.h"
#include "UClassesParam.h"

namespace {

// Posts an invoice with taxed, exempt and exported lines, paid in three receipts, and checks how
// the untaxed sales are spread over the payment dates. The postings made one by one and the full
// recomputation are compared with the same expected constants. SetUp writes the invoice and
// receipts but posts nothing, so each test chooses how the ledger is filled. The balances by
// account are checked beside the dated shares, since dating a share must not change what the
// account holds. The quarterly return is then computed from those dates.
class VentesNonTaxees : public DeclaTVAFixture {
protected:
    // GESTION_TVA is 'E' here, where the tests of the procedures use 'D': the dates of the
    // receipts matter on this basis only.
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'E', 'F', 'Trimestrielle')"));
    }
    void SetUp() override
    {
        DeclaTVAFixture::SetUp();
        // The fixture owns the module and the global pointer merely refers to it, so the object
        // must live as long as the test uses that global.
        parametres_ = std::make_unique<TMdParamComp>();
        MdParamComp = parametres_.get();
        Entreprise->SetAssujettiTVA(true);
        // The receipts name this bank in RBA_NOM, which links them to its ledger account.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        // The invoice, its lines and its receipts all belong to year 1.
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
        // An invoice of services: 1 000 at 20 %, 300 exempt and 200 exported; 1 700 to pay.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("FA-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                {QStringLiteral("DF_DATE"), QDate(2025, 1, 10)}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_MONTANT"), 1500.0}, {QStringLiteral("DF_MONTANT_TVA"), 200.0},
                {QStringLiteral("DF_MONTANT_TTC"), 1700.0}, {QStringLiteral("DF_DATE_ECHEANCE"), QDate(2025, 1, 10)}});
        // VAT code, sales account and amount before tax. The accounts all start with 706, the
        // prefix the two reading methods select on. Only the first line bears VAT, 200, which
        // makes 1500 + 200 = 1700.
        const struct {
            const char* code;
            const char* compte;
            double ht;
        } lignes[] = {{"03", "7060300000", 1000}, {"00", "7060000000", 300}, {"10", "7061000000", 200}};
        int numero = 0;
        for (const auto& l : lignes)
            inserer(QStringLiteral("LIGNE_DF"),
                {{QStringLiteral("DF_NUM"), QStringLiteral("FA-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                    {QStringLiteral("DF_LIG"), ++numero}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_QTE"), 1.0},
                    {QStringLiteral("ART_PU_HT"), l.ht}, {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(l.code)},
                    {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("CODE_COMPTA"), QString::fromLatin1(l.compte)}});
        // Paid in three receipts over two quarters.
        const struct {
            // The receipts are 50 %, 20 % and 30 % of the 1700, and the amounts before tax and the
            // VAT follow the same shares: 850 is 750 + 100. Together they settle the invoice in
            // full.
            QDate jour;
            double montant, ht, tva;
        } recettes[] = {{QDate(2025, 2, 5), 850, 750, 100}, {QDate(2025, 3, 20), 340, 300, 40}, {QDate(2025, 4, 5), 510, 450, 60}};
        // Numbering restarts, so the receipts get the numbers 1 to 3 in date order, which the
        // posting calls below use.
        numero = 0;
        for (const auto& r : recettes)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ++numero}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                    {QStringLiteral("RC_MONTANT"), r.montant}, {QStringLiteral("RC_MONTANT_HT"), r.ht}, {QStringLiteral("RC_MONTANT_TVA"), r.tva},
                    {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), r.jour},
                    {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-1")},
                    {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    void TearDown() override
    {
        // The module goes before the fixture it was created on, in the reverse order of SetUp.
        parametres_.reset();
        DeclaTVAFixture::TearDown();
    }

    // The sales lines dated by a receipt: account, day, credit less debit in cents.
    QStringList lignesDatees()
    {
        // Only lines with a DATE_ECHEANCE are kept, so what is still undated does not appear.
        // Amounts are summed by account and day, then turned into whole cents, 150,00 becoming
        // 15000, which allows an exact comparison of texts.
        QStringList texte;
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT T.CODE_COMPTE, CAST(CAST(T.DATE_ECHEANCE AS DATE) AS VARCHAR(10)), "
                                "CAST(ROUND(SUM(COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)) * 100) AS BIGINT) "
                                "FROM TRANSFERT_COMPTA T WHERE T.CODE_COMPTE STARTING WITH '706' AND T.DATE_ECHEANCE IS NOT NULL "
                                "GROUP BY 1, 2 ORDER BY 1, 2")))
            texte << QStringLiteral("%1 %2 %3").arg(l[0].toString(), l[1].toString(), l[2].toString());
        return texte;
    }
    // What each sales account holds in all: the dated shares leave it as the sale made it.
    QStringList soldes()
    {
        // No condition on the date here: dated and undated lines are added up, so a share written
        // without taking it off the undated part would raise the total.
        QStringList texte;
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT CODE_COMPTE, CAST(ROUND(SUM(COALESCE(MONTANT_CREDIT, 0) - COALESCE(MONTANT_DEBIT, 0)) * 100) AS BIGINT) "
                                "FROM TRANSFERT_COMPTA WHERE CODE_COMPTE STARTING WITH '706' GROUP BY 1 ORDER BY 1")))
            texte << QStringLiteral("%1 %2").arg(l[0].toString(), l[1].toString());
        return texte;
    }

    std::unique_ptr<TMdParamComp> parametres_;
};

// The shares of 850, 1 190 and 1 700 paid of 1 700: exempt 150, 60, 90; exported 100, 40, 60.
const QStringList Datees
    = {QStringLiteral("7060000000 2025-02-05 15000"), QStringLiteral("7060000000 2025-03-20 6000"), QStringLiteral("7060000000 2025-04-05 9000"),
        QStringLiteral("7061000000 2025-02-05 10000"), QStringLiteral("7061000000 2025-03-20 4000"), QStringLiteral("7061000000 2025-04-05 6000")};
// The taxed account 7060300000 appears here but not among the dated lines, since only the untaxed
// sales are dated by the receipts.
const QStringList Soldes = {QStringLiteral("7060000000 30000"), QStringLiteral("7060300000 100000"), QStringLiteral("7061000000 20000")};

TEST_F(VentesNonTaxees, EachReceiptDatesItsShareOfTheUntaxedLinesAndTheRecomputationWritesTheSame)
{
    // The sale posted at its validation, then each receipt as it is entered, the last one first.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'CL00001', 'FA-1', 'FA', 0, 0, 'F')"));
    // The order of entry differs from the order of the dates on purpose: the shares must not
    // depend on it. For 300 exempt, the second receipt gives 300 x 340 / 1700 = 60 whether it is
    // posted last or not.
    for (int recette : {3, 1, 2})
        sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'CL00001', 'FA-1', 'FA', :R, 1, 'T')"), {{QStringLiteral("R"), recette}});
    // Checked before the amounts, as a posting recorded in the error table would explain wrong
    // ones.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_VENTES_ERREUR")).toInt(), 0);
    EXPECT_EQ(lignesDatees(), Datees);
    EXPECT_EQ(soldes(), Soldes);

    // The ledger is not emptied by the test first, so a recomputation that added its lines to the
    // existing ones would show doubled amounts, 30000 instead of 15000.
    CalculComptabilite();
    // Stops the test with the messages shown, because the amounts mean nothing after a failed
    // recomputation.
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lignesDatees(), Datees);
    EXPECT_EQ(soldes(), Soldes);
}

TEST_F(VentesNonTaxees, TheExemptAndExportedSalesOfAQuarterAreItsReceiptsShares)
{
    // Nothing was posted before, so here the ledger comes from the recomputation alone.
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    calculerEncaissement(1, DebutT1, FinT1);
    // Two receipts fall in the quarter, in February and March: 150 + 60 of the exempt sales. The
    // 90 of April wait for the next return.
    EXPECT_NEAR(champ("CASE_05"), 210, 0.005);
    // Exported sales follow the same shares, 100 + 40, leaving 60 for April.
    EXPECT_NEAR(champ("CASE_04"), 140, 0.005);
}

} // namespace
