// The balance sheet of lines posted by the real procedures: its rubrics on the screen, read from
// their labels, the print record, the screen offset of the debts at the bank, the accounts of
// no rubric in "Autres comptes non catégorisés", the details and the print.
#include "EtatsAnnuelsFixture.h"
#include "FSelEtatsAnnuels.h"
#include "MBilan.h"
#include "ModalDriver.h"

namespace {

// Posts balanced entries through the fixture, opens the balance sheet on July 2027 and compares
// the labels on the screen with the values kept by MdBilan. The two are checked separately because
// the screen may show a rubric differently from the record. Reading happens inside the callback
// given to afficher, while the screen is open; texts needed later are copied out of it. Entries
// dated July 2026 feed the previous year's column, whose names carry an E. The last test works on
// a TMdBilan of its own, without the screen.
struct Bilan : EtatsAnnuelsFixture {
    const QDate Debut{2027, 7, 1};
    const QDate Fin{2027, 7, 31};

    void afficher(const std::function<void(QWidget*)>& Lire)
    {
        ouvrirEcran(QStringLiteral("FrmSelBilan"), QStringLiteral("FrmBilan"), AfficherSelBilan, Debut, Fin, Lire);
    }
    // Reads the module behind the open screen. When there is none, it returns a value no test
    // expects, so the comparison fails instead of dereferencing a null pointer.
    static double champ(const char* Nom) { return MdBilan == nullptr ? -1e9 : MdBilan->Valeur(QString::fromLatin1(Nom)); }
};

TEST_F(Bilan, ASaleLandsInCustomersResultAndOtherDebts)
{
    // One sale of 1 200 including tax must balance by itself: customers 1 200 on one side, result
    // 1 000 and other debts 200 on the other.
    ecrire(QDate(2027, 7, 3), {{"4110000000", 1200, 0}, {"7060000000", 0, 1000}, {"4457110000", 0, 200}});
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblAB9")), QStringLiteral("1 200"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAN9")), QStringLiteral("1 200"));
        EXPECT_EQ(texte(e, QStringLiteral("LBlAP7")), QStringLiteral("1 000"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAP14")), QStringLiteral(" 200"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAN16")), QStringLiteral("1 200"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAP17")), QStringLiteral("1 200"));
        // A rubric at zero is left blank rather than shown as 0; nothing was posted for the
        // previous year.
        EXPECT_EQ(texte(e, QStringLiteral("LblAPE17")), QString());
    });
}

TEST_F(Bilan, RubricsTakeTheirAccountsAsTheTableSays)
{
    // The two VAT accounts must not offset each other: 300 stays an asset in AB10 and 500 a debt
    // in P14.
    ecrire(QDate(2027, 7, 3), {{"4456610000", 300, 0}, {"4457110000", 0, 500}, {"5121000000", 200, 0}});
    // Depreciation follows its own account: 2807 reduces the first row to 5 000 - 1 000 = 4 000,
    // while 2801 has no gross value to reduce and leaves its row at -600, shown in brackets.
    ecrire(QDate(2027, 7, 4), {{"2070000000", 5000, 0}, {"2807000000", 0, 1000}, {"2801000000", 0, 600}, {"1010000000", 0, 3400}});
    afficher([](QWidget* e) {
        const struct {
            const char* Label;
            const char* Texte;
            const char* Champ;
            double Valeur;
        } cas[] = {
            {"LblAB10", " 300", "AB10", 300},
            {"LblAP14", " 500", "P14", 500},
            {"LblAB1", "5 000", "AB1", 5000},
            {"LblAA1", "1 000", "AA1", 1000},
            {"LblAN1", "4 000", "AN1", 4000},
            {"LblAA2", " 600", "AA2", 600},
            {"LblAN2", "( 600)", "AN2", -600},
            {"LblAP1", "3 400", "P1", 3400},
            {"LblAA5", "1 600", "AA5", 1600},
        };
        // Each rubric is read twice, as formatted text on its label and as an amount in the
        // record.
        for (const auto& c : cas) {
            EXPECT_EQ(texte(e, QString::fromLatin1(c.Label)), QString::fromUtf8(c.Texte)) << c.Label;
            EXPECT_EQ(Centimes(champ(c.Champ)), Centimes(c.Valeur)) << c.Champ;
        }
        // Assets 300 + 200 + 4 000 - 600 = 3 900, and liabilities 500 + 3 400 = 3 900.
        EXPECT_EQ(Centimes(champ("AN16")), Centimes(champ("P17")));
    });
}

TEST_F(Bilan, TheDebtsAtTheBankShowNetOfTheCashOnTheScreenOnly)
{
    // The second bank account has to exist before entries are posted to it.
    compte(QStringLiteral("5122000000"));
    // The same entries in both years let the two columns be compared: 2 000 in one bank account
    // and 800 overdrawn on the other.
    for (const QDate jour : {QDate(2027, 7, 3), QDate(2026, 7, 3)}) {
        ecrire(jour, {{"5121000000", 2000, 0}, {"1010000000", 0, 2000}});
        ecrire(jour, {{"6260000000", 800, 0}, {"5122000000", 0, 800}});
    }
    ecrire(QDate(2027, 7, 6), {{"6811000000", 1500, 0}, {"2813000000", 0, 1500}});
    QString imprime;
    afficher([&](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblAP11")), QString());
        EXPECT_EQ(texte(e, QStringLiteral("LblAB12")), QStringLiteral("2 000"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAP15")), QStringLiteral(" 800"));
        // On the screen the previous year's cash is 2 000 - 800 = 1 200 and its debt at the bank
        // is blank.
        EXPECT_EQ(texte(e, QStringLiteral("LblANE12")), QStringLiteral("1 200"));
        EXPECT_EQ(texte(e, QStringLiteral("LblAPE11")), QString());
        // The record keeps both amounts whole, 800 of debt and 2 000 of cash: the offset belongs
        // to the labels only.
        EXPECT_EQ(Centimes(champ("P11")), 80000);
        EXPECT_EQ(Centimes(champ("ANE12")), 200000);
        EXPECT_EQ(texte(e, QStringLiteral("LblAA5")), QStringLiteral("1 500"));
        // Printing needs the open screen; the text is kept for the checks made after it closes.
        imprime = imprimer(e);
    });
    for (const char* t : {"Bilan synthétique", "Emprunts et dettes assimilées", "800", "2 000", "1 500", "Amort. & Prov.",
             "Autres comptes non rattachés", "Entreprise Ombrix Conseil", "N° page"})
        EXPECT_TRUE(imprime.contains(QString::fromUtf8(t))) << t << "\n" << imprime.toStdString();
}

TEST_F(Bilan, AccountsOfNoRubricAndFlaggedOnesCountOnceInOtherAccounts)
{
    // The flag takes the customer account out of its usual rubric, which is why LblAB9 is blank
    // below.
    compte(QStringLiteral("4110000000"), true);
    ecrire(QDate(2027, 7, 3), {{"4110000000", 1200, 0}, {"7060000000", 0, 1200}});
    ecrire(QDate(2027, 7, 4), {{"4710000000", 50, 0}, {"5121000000", 0, 50}});
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblAB9")), QString());
        // Both accounts have debit balances but the rubric is on the liabilities side, so they
        // count as negative: -1 200 - 50 = -1 250, in cents here.
        EXPECT_EQ(Centimes(champ("P141")), -125000);
        EXPECT_EQ(texte(e, QStringLiteral("LblAP141")), QStringLiteral("(1 250)"));
        // The bank account is overdrawn by 50, so it is not cash among the assets.
        EXPECT_EQ(texte(e, QStringLiteral("LblAB12")), QString());
        EXPECT_EQ(Centimes(champ("AN16")), Centimes(champ("P17")));
        EXPECT_EQ(texte(e, QStringLiteral("LblAN16")), texte(e, QStringLiteral("LblAP17")));
        // Queued before the click on the label, which opens the detail. Each account must be
        // listed once, with the sign it has in the rubric.
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d), (QStringList{QStringLiteral("4110000000|-1 200,00"), QStringLiteral("4710000000|- 50,00")}));
            EXPECT_EQ(texte(d, QStringLiteral("LblSoldeFiscal")), QStringLiteral("(1 250)"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblAP141"));
    });
}

TEST_F(Bilan, ADetailListsTheAccountsOfItsAmountOnly)
{
    compte(QStringLiteral("4110000001"));
    // This account is debited 90 here and credited 90 on the next line: its balance is zero and
    // the detail must leave it out.
    ecrire(QDate(2027, 7, 3), {{"4110000000", 90, 0}, {"7060000000", 0, 90}});
    ecrire(QDate(2027, 7, 4), {{"5121000000", 90, 0}, {"4110000000", 0, 90}});
    ecrire(QDate(2027, 7, 5), {{"4110000001", 150, 0}, {"7060000000", 0, 150}});
    ecrire(QDate(2026, 7, 5), {{"2070000000", 5000, 0}, {"2807000000", 0, 1000}, {"1010000000", 0, 4000}});
    afficher([](QWidget* e) {
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d), QStringList{QStringLiteral("4110000001|150,00")});
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral(" 150,00"));
            // The detail opens on its first line, so there is nothing to go back to.
            EXPECT_FALSE(Control<QWidget>(d, QStringLiteral("BtnFirst"))->isEnabled());
            EXPECT_FALSE(Control<QWidget>(d, QStringLiteral("BtnPrec"))->isEnabled());
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblAB9"));
        EXPECT_EQ(texte(e, QStringLiteral("LblANE1")), QStringLiteral("4 000"));
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            // The net amount of the previous year lists the asset and its depreciation together: 5
            // 000 - 1 000 = 4 000.
            EXPECT_EQ(lignesDetail(d), (QStringList{QStringLiteral("2070000000|5 000,00"), QStringLiteral("2807000000|-1 000,00")}));
            EXPECT_EQ(texte(d, QStringLiteral("LblSoldeFiscal")), QStringLiteral("4 000"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblANE1"));
        // July 2027 has no entry for this rubric. No detail window is expected, so no step is
        // queued, and the information message is checked after the screen closes.
        cliquer(e, QStringLiteral("LblAB1"));
    });
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune donnée pour cette rubrique")});
}

TEST_F(Bilan, ThePreviewSavesThePdfUnderThePeriodsDates)
{
    // A period across two calendar years, so that a name or heading built from a single year would
    // be noticed.
    const QDate debut(2024, 3, 1), fin(2025, 2, 28);
    TMdBilan m;
    // The module must be calculated before it is given to the preview, which here gets its figures
    // without a selection window.
    m.Calculer(debut, fin);
    QString imprime;
    // The call also fills imprime with the printed text, used by the two checks on the dates.
    EXPECT_EQ(enregistrerApercu(QStringLiteral("BI"), m, debut, fin, imprime), QStringLiteral("Bilan.pdf-01032024-28022025.pdf"));
    EXPECT_TRUE(imprime.contains(QStringLiteral("01/03/2024"))) << imprime.toStdString();
    EXPECT_TRUE(imprime.contains(QStringLiteral("28/02/2025"))) << imprime.toStdString();
}

} // namespace
