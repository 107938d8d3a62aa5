// The boxes of a return on the receipts basis: box 01 from the receipts of the period, the rate
// boxes by the receipts date of their lines, less the deposits already taxed.

#include "DeclaTVAFixture.h"
#include "UClassesParam.h"

namespace {

// Box 01 and the rate boxes draw on different rows: recette supplies the receipts that feed box
// 01, while facture and acompteAnterieur write the accounting lines whose receipts date feeds the
// rate boxes. A test that looks at both must therefore write both.
struct CasesEncaissementTest : DeclaTVAFixture {
    // An invoice with its sale line at 20 % and its collected VAT due on that day.
    void facture(const char* Numero, double Ht, const QDate& Echeance)
    {
        LigneTVA vente;
        vente.Compte = QStringLiteral("7010300000");
        vente.Code = QStringLiteral("03");
        vente.Credit = Ht;
        vente.Piece = QString::fromLatin1(Numero);
        vente.Echeance = Echeance;
        ligneTVA(vente);
        // The copy keeps the document number, code and due date of the sale, so both lines belong
        // to the same invoice and period. An amount of 1000 gives a tax credit of 200 on a base of
        // 1000.
        LigneTVA tva = vente;
        tva.Compte = QStringLiteral("4457110000");
        tva.Credit = Ht * 0.2;
        tva.Base = Ht;
        ligneTVA(tva);
    }
    // A deposit of the invoice at that code, settled and received in November 2024, whose
    // collected VAT no return has declared.
    void acompteAnterieur(const char* Code)
    {
        // The deposit is tied to FA1 and settled on 20 November 2024, before the period, which is
        // what makes it something to take off that invoice.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA1")},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDate(2024, 11, 20)},
                {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(Code)}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_DATE_VALID"), QDate(2024, 11, 15)}});
        LigneTVA ligne;
        ligne.Compte = QStringLiteral("4457110000");
        ligne.Code = QString::fromLatin1(Code);
        ligne.Credit = 100;
        ligne.Base = 500;
        ligne.Date = QDate(2024, 11, 15);
        // An empty receipts date keeps this line out of the queries that select by that date, so
        // the deposit acts on the boxes through its link to the invoice and not as an earlier line
        // of its own.
        ligne.Echeance = QDate();
        ligne.Piece = QStringLiteral("AC1");
        ligne.Nature = QStringLiteral("TVA collectée 20 %");
        ligneTVA(ligne);
        recette(QStringLiteral("AC1"), QStringLiteral("AC"), QDate(2024, 11, 20), 500, 100);
    }
};

TEST_F(CasesEncaissementTest, AReceiptOfTheKindsFaAndAvAddsItsAmountBeforeTaxToBoxOne)
{
    struct Cas {
        const char* Type;
        double Case01;
    };
    facture("FA1", 1000, QDate(2025, 2, 10));
    // The kind alone changes between the passes. Box 01 takes the 600 received and not the 1000
    // invoiced, and a receipt of kind AC adds nothing here.
    for (const Cas& cas : {Cas{"FA", 600}, Cas{"AV", 600}, Cas{"AC", 0}}) {
        SCOPED_TRACE(cas.Type);
        sql(QStringLiteral("DELETE FROM RECETTE"));
        recette(QStringLiteral("FA1"), QString::fromLatin1(cas.Type), QDate(2025, 2, 10), 600, 120);
        calculerEncaissement(1, DebutT1, FinT1);
        EXPECT_DOUBLE_EQ(champ("CASE_01"), cas.Case01);
        // The rate box stays at 20 % of 1000 in all three passes, since it follows the receipts
        // date of the invoice's VAT line and not the amount received.
        EXPECT_DOUBLE_EQ(champ("CASE_08T"), 200);
        md->TblDeclaTVA.Cancel();
    }
}

TEST_F(CasesEncaissementTest, ADepositTaxedBeforeThePeriodLeavesTheRateOfItsCodeOnly)
{
    facture("FA1", 1000, QDate(2025, 2, 10));
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 600, 120);
    acompteAnterieur("03");
    calculerEncaissement(1, DebutT1, FinT1);
    // The invoice brings 200 of tax on 1000 and the deposit takes off 100 on 500, which leaves 100
    // and 500. Box 09T at 0 shows that no other rate was reduced.
    EXPECT_DOUBLE_EQ(champ("CASE_08T"), 100);
    EXPECT_DOUBLE_EQ(champ("CASE_08"), 500);
    EXPECT_DOUBLE_EQ(champ("CASE_09T"), 0);
    md->TblDeclaTVA.Cancel();

    // Once the deposit's line carries the number of a return, it is no longer taken off, and the
    // full 200 of the invoice comes back.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 1 WHERE DF_NUM = 'AC1'"));
    calculerEncaissement(2, DebutT1, FinT1);
    EXPECT_DOUBLE_EQ(champ("CASE_08T"), 200);
}

TEST_F(CasesEncaissementTest, EarlierLinesCountAfterTheVatLiabilityDateOnly)
{
    // The limit itself is excluded: a line received on 10 December is left out, one received on
    // the 11th counts.
    Entreprise->SetDateAssujettiTVA(QDate(2024, 12, 10).startOfDay());
    for (int jour : {10, 11}) {
        LigneTVA ligne;
        ligne.Compte = QStringLiteral("4457110000");
        ligne.Code = QStringLiteral("03");
        // The credit equals the day, so the total tells which lines were kept: 11 for the second
        // alone, 21 if both had counted.
        ligne.Credit = jour;
        ligne.Base = jour * 5;
        // Both documents are dated before the liability date, so it is the receipts date that
        // decides.
        ligne.Date = QDate(2024, 12, 1);
        ligne.Echeance = QDate(2024, 12, jour);
        ligneTVA(ligne);
    }
    calculerEncaissement(1, DebutT1, FinT1);
    EXPECT_DOUBLE_EQ(champ("CASE_08TJ"), 11);
    EXPECT_DOUBLE_EQ(champ("CASE_08J"), 55);
}

TEST_F(CasesEncaissementTest, VisitingOnlyTheDocumentsThatCanContributeGivesTheSameBoxes)
{
    // The data mixes what can and cannot contribute: an invoice of the quarter, one received in
    // December, a deposit with receipts on both sides of the start date, an untaxed sale and an
    // invoice due in April. A document wrongly skipped by the narrower query would then change a
    // box.
    facture("FA1", 1000, QDate(2025, 2, 10));
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 600, 120);
    facture("FA2", 300, QDate(2024, 12, 10));
    recette(QStringLiteral("FA2"), QStringLiteral("FA"), QDate(2024, 12, 10), 300, 60);
    acompteAnterieur("03");
    recette(QStringLiteral("AC1"), QStringLiteral("AC"), QDate(2025, 3, 1), 100, 20);
    LigneTVA nonTaxee;
    nonTaxee.Compte = QStringLiteral("7010000000");
    nonTaxee.Code = QStringLiteral("00");
    nonTaxee.Credit = 40;
    nonTaxee.Piece = QStringLiteral("FA3");
    ligneTVA(nonTaxee);
    facture("FA3", 10, QDate(2025, 4, 2));

    calculerEncaissement(1, DebutT1, FinT1);
    // The boxes are copied before the cancel, which discards the row that holds them.
    std::map<QString, double> restreint;
    for (int i = 0; i < md->TblDeclaTVA.FieldCount(); ++i)
        if (md->TblDeclaTVA.Fields(i).FieldName().startsWith(QStringLiteral("CASE_")))
            restreint[md->TblDeclaTVA.Fields(i).FieldName()] = md->TblDeclaTVA.Fields(i).AsFloat();
    md->TblDeclaTVA.Cancel();
    // Two runs that both found nothing would also agree, so the first must have filled boxes 01
    // and 05.
    EXPECT_NE(restreint[QStringLiteral("CASE_01")], 0);
    EXPECT_NE(restreint[QStringLiteral("CASE_05")], 0);

    // The condition 1 = 1 lets every date through, so the query visits each document its box
    // filter accepts. The BETWEEN part remains so that DATE_DEBUT and DATE_FIN still exist as
    // parameters when the computation binds them.
    md->QrCase01E.SetSQL(
        SqlDocumentsCase(FiltreCase(QStringLiteral("01")), QStringLiteral("(1 = 1 OR T.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN)")));
    calculerEncaissement(1, DebutT1, FinT1);
    for (const auto& [colonne, valeur] : restreint)
        EXPECT_DOUBLE_EQ(md->TblDeclaTVA.FieldByName(colonne).AsFloat(), valeur) << colonne.toStdString();
}

} // namespace
