// The intermediate management balances of lines posted by the real procedures: the lines on the
// screen, read from their labels, their difference and evolution, the details and the print.
#include "EtatsAnnuelsFixture.h"
#include "FSelEtatsAnnuels.h"
#include "MSIG.h"
#include "ModalDriver.h"

#include <QRegularExpression>

namespace {

// Posts journal entries and reads the management balances back from the report. Each test calls
// operation first, then afficher, which goes through the selection screen to the report for July
// 2027 and hands the open report to a callback holding the checks. The same month of 2026 supplies
// the comparison figures. A click that opens a detail needs its handler queued beforehand.
struct SIG : EtatsAnnuelsFixture {
    const QDate Debut{2027, 7, 1};
    const QDate Fin{2027, 7, 31};

    void afficher(const std::function<void(QWidget*)>& Lire)
    {
        ouvrirEcran(QStringLiteral("FrmSelSIG"), QStringLiteral("FrmSIG"), AfficherSelSIG, Debut, Fin, Lire);
    }
    // A charge (Montant > 0) or a product (Montant < 0) of the day against the bank.
    void operation(const QDate& Jour, const char* Compte, double Montant)
    {
        // Both columns take positive amounts, so the sign picks the side: 50 debits Compte and
        // credits the bank by 50, -100 debits the bank and credits Compte by 100.
        if (Montant > 0)
            ecrire(Jour, {{Compte, Montant, 0}, {"5121000000", 0, Montant}});
        else
            ecrire(Jour, {{"5121000000", -Montant, 0}, {Compte, 0, -Montant}});
    }
};

TEST_F(SIG, AStockVariationCreditLowersTheCostOfGoodsAndLeavesTheConsumption)
{
    operation(QDate(2027, 7, 3), "6037000000", -100);
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblLig2")), QStringLiteral("- 100,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig3")), QStringLiteral(" 100,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig8")), QString());
        EXPECT_EQ(texte(e, QStringLiteral("LblLig30")), QStringLiteral(" 100,00"));
        // Queued before the click on LblLig8, because the modal detail has to be read and closed
        // from inside its own event loop.
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d), (QStringList{QStringLiteral("6037000000|- 100,00"), QStringLiteral("6037000000|100,00")}));
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral("0,00"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblLig8"));
    });
}

TEST_F(SIG, AShareOfAJointOperationLeavesTheOtherOperatingProducts)
{
    operation(QDate(2027, 7, 3), "7550000000", -200);
    operation(QDate(2027, 7, 4), "7580000000", -30);
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblLig20")), QStringLiteral(" 200,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig15")), QStringLiteral(" 30,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig24")), QStringLiteral(" 230,00"));
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d),
                (QStringList{QStringLiteral("7550000000|200,00"), QStringLiteral("7580000000|30,00"), QStringLiteral("7550000000|- 200,00")}));
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral(" 30,00"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblLig15"));
    });
}

TEST_F(SIG, TheEvolutionDividesByTheSignedYearBefore)
{
    operation(QDate(2027, 7, 3), "6260000000", 50);
    // Same day one year earlier: outside the displayed period, but it feeds the N columns and the
    // evolution.
    operation(QDate(2026, 7, 3), "6260000000", 100);
    operation(QDate(2027, 7, 4), "7060000000", -1500);
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblLig30")), QStringLiteral("1 450,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig9")), QStringLiteral("1 450,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig9N")), QStringLiteral("- 100,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig8Tot")), QStringLiteral("- 50,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig8Pourc")), QStringLiteral("- 50,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig9Tot")), QStringLiteral("1 550,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig9Pourc")), QStringLiteral("-1 550,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig4Tot")), QStringLiteral("1 500,00"));
        EXPECT_EQ(texte(e, QStringLiteral("LblLig4Pourc")), QString());
        ASSERT_NE(MdSIG, nullptr);
        EXPECT_EQ(MdSIG->Valeur(TMdSIG::ChampPourc(4)), 0);
    });
}

TEST_F(SIG, TotalLinesFollowTheirTermsAndTheRebateLowersTheResult)
{
    operation(QDate(2027, 7, 3), "7060000000", -1000);
    operation(QDate(2027, 7, 4), "7710000000", -300);
    operation(QDate(2027, 7, 5), "6710000000", 200);
    operation(QDate(2027, 7, 6), "6910000000", 50);
    operation(QDate(2027, 7, 7), "6950000000", 200);
    operation(QDate(2027, 7, 8), "7091000000", 100);
    operation(QDate(2027, 7, 9), "7750000000", -5000);
    operation(QDate(2027, 7, 10), "6750000000", 3000);
    afficher([](QWidget* e) {
        const std::pair<const char*, const char*> cas[] = {{"LblLig4", " 900,00"}, {"LblLig24", " 900,00"}, {"LBlLig25", "5 300,00"},
            {"LblLig26", "3 200,00"}, {"LblLig27", "2 100,00"}, {"LblLig28", " 50,00"}, {"LblLig29", " 200,00"}, {"LblLig30", "2 750,00"},
            {"LblLig31", "5 000,00"}, {"LblLig32", "3 000,00"}, {"LblLig33", "2 000,00"}};
        for (const auto& [label, attendu] : cas)
            EXPECT_EQ(texte(e, QString::fromLatin1(label)), QString::fromUtf8(attendu)) << label;
        // The disposals of the year before, and the totals, open no detail.
        for (const char* label : {"LblLig31N", "LblLig32N", "LblLig30", "LblLig33"})
            cliquer(e, QString::fromLatin1(label));
    });
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(SIG, ThePrintShowsPlainNumbersAndTheNameCarriesThePeriod)
{
    operation(QDate(2027, 7, 4), "7060000000", -1234.5);
    QString imprime;
    // The text is captured by reference because printing needs the open report, while the checks
    // run after it has closed.
    afficher([&](QWidget* e) { imprime = imprimer(e); });
    for (const char* t : {"Soldes Intermédiaires de Gestion (SIG)", "Production vendue (4)", "1234,5",
             "Dot. aux amortissements et prov. d'expl. (17)", "Evolution (%)", "Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08", "N° page"})
        EXPECT_TRUE(imprime.contains(QString::fromUtf8(t))) << t << "\n" << imprime.toStdString();

    // No entry is posted in 2024 here, so the model computed directly, without the screen, gives
    // an empty report.
    const QDate debut(2024, 1, 1), fin(2024, 12, 31);
    TMdSIG m;
    m.Calculer(debut, fin);
    QString vide;
    EXPECT_EQ(enregistrerApercu(QStringLiteral("SIG"), m, debut, fin, vide), QStringLiteral("SIG.pdf-01012024-31122024.pdf"));
    EXPECT_TRUE(vide.contains(QStringLiteral("01/01/2024"))) << vide.toStdString();
    EXPECT_TRUE(vide.contains(QStringLiteral("31/12/2024"))) << vide.toStdString();
    // A year without value prints its evolution as 0.
    EXPECT_TRUE(vide.contains(QRegularExpression(QStringLiteral("Résultat net comptable \\(30\\)\\s+0\\s+0\\s+0\\s+0\\n")))) << vide.toStdString();
}

} // namespace
