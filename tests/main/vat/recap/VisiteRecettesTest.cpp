// On the receipts basis the report visits only the documents that can add to boxes 01, 05 and 7B
// in the period, as the return does: the same figures as a walk of every document that has a
// sale, of any year.
#include "MDeclaTVA.h"
#include "RapportRecapFixture.h"
#include "UPaiCom1.h"

#include <map>

namespace {

struct VisiteRecettes : RapportRecapFixture {
    // The contributions of the period summed by box, through that visit.
    static std::map<QString, double> sommes(TMdDeclaTVA& Visite)
    {
        std::map<QString, double> parCase;
        Visite.VisiterRecettesPeriode(0, DebutT1, FinT1, [&](const TApportRecette& Apport) { parCase[Apport.Case] += Apport.Montant; });
        return parCase;
    }
};

TEST_F(VisiteRecettes, TheDocumentsThatCanContributeGiveWhatEveryDocumentGives)
{
    base("E");
    // An invoice of the period received in part and refunded in part.
    vente("FA1", "03", 1000, 0.2);
    factureReglee("FA1", QDate(2025, 3, 20));
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 600, 120);
    recette(QStringLiteral("FA1"), QStringLiteral("AV"), QDate(2025, 2, 12), -120, -24);
    // An invoice of the year before received in the period, another received before it only.
    LigneTVA ancienne;
    ancienne.Compte = QStringLiteral("7060300000");
    ancienne.Code = QStringLiteral("03");
    ancienne.Credit = 300;
    ancienne.Date = QDate(2024, 11, 5);
    ancienne.Echeance = QDate(2024, 11, 5);
    ancienne.Piece = QStringLiteral("FA2");
    ligneTVA(ancienne);
    recette(QStringLiteral("FA2"), QStringLiteral("FA"), QDate(2025, 1, 15), 300, 60);
    ancienne.Piece = QStringLiteral("FA3");
    ligneTVA(ancienne);
    recette(QStringLiteral("FA3"), QStringLiteral("FA"), QDate(2024, 11, 20), 300, 60);
    // An invoice whose untaxed sale is due in the period.
    vente("FA4", "03", 200, 0.2);
    vente("FA4", "00", 50, 0);
    recette(QStringLiteral("FA4"), QStringLiteral("FA"), QDate(2025, 3, 2), 250, 40);
    // Deposits: of an invoice received in the period, of an invoice with no receipt in it, and
    // one received before the period without VAT.
    acompte("AC1", "FA1", 240, 40, 0);
    recette(QStringLiteral("AC1"), QStringLiteral("AC"), QDate(2025, 1, 25), 180, 30);
    acompte("AC2", "FA9", 240, 40, 60);
    recette(QStringLiteral("AC2"), QStringLiteral("AC"), QDate(2025, 3, 1), 260, 40);
    acompte("AC3", "FA1", 0, 0, 100);
    recette(QStringLiteral("AC3"), QStringLiteral("AC"), QDate(2024, 12, 10), 100, 0);
    // A credit note on a deposit settled in the period.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AA1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AA")},
            {QStringLiteral("DF_DATE"), QDate(2025, 2, 1)}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDate(2025, 2, 3)}, {QStringLiteral("ID_EXERCICE"), 1}});
    LigneTVA avoir;
    avoir.Compte = QStringLiteral("4457110000");
    avoir.Code = QStringLiteral("03");
    avoir.Debit = 10;
    avoir.Piece = QStringLiteral("AA1");
    ligneTVA(avoir);
    recette(QStringLiteral("AA1"), QStringLiteral("AA"), QDate(2025, 2, 3), -50, -10);

    calculer();
    TMdDeclaTVA restreinte(nullptr, false);
    const std::map<QString, double> visitees = sommes(restreinte);
    TMdDeclaTVA complete(nullptr, false);
    // The walk of every invoice that has a sale, whatever its dates.
    complete.QrCase01E.SetSQL(
        SqlDocumentsCase(FiltreCase(QStringLiteral("01")), QStringLiteral("(1 = 1 OR T.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN)")));
    const std::map<QString, double> toutes = sommes(complete);

    EXPECT_EQ(visitees, toutes);
    for (const char* code : {"01", "05", "7B"})
        EXPECT_NE(toutes.count(QString::fromLatin1(code)), 0u) << code;
    EXPECT_DOUBLE_EQ(caseRapport("CASE_01"), toutes.at(QStringLiteral("01")));
    EXPECT_DOUBLE_EQ(caseRapport("CASE_7B"), toutes.at(QStringLiteral("7B")));
    // Box 05 adds its own untaxed lines due in the period to the receipts'.
    EXPECT_DOUBLE_EQ(caseRapport("CASE_05"), arrondi(toutes.at(QStringLiteral("05")) + 50, 2));
    EXPECT_EQ(MdDeclaTVA, nullptr);
}

} // namespace
