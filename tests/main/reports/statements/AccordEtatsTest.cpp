// The three statements agree with each other and with the books on a year of every kind of
// posting, validated and closed, and on the year before: the result of the profit and loss, of
// a period, of the intermediate balances and of the balance sheet's row 7 is class 7 − class 6
// and the closing entry's; the balance sheet balances.
#include "EtatsAnnuelsFixture.h"
#include "FSelEtatsAnnuels.h"
#include "Horloge.h"
#include "MBilan.h"
#include "MCloture.h"
#include "MCptResultat.h"
#include "MSIG.h"

namespace {

struct AccordEtats : EtatsAnnuelsFixture {
    void SetUp() override
    {
        EtatsAnnuelsFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The ground's 2026 holds a sale of services, its receipt, an expense with VAT and a
        // transfer; the year gets the rest, and last year's profit is carried to retained earnings.
        ecrire(QDate(2026, 4, 2), {{"4110000000", 600, 0}, {"7070000000", 0, 500}, {"4457110000", 0, 100}});
        ecrire(QDate(2026, 4, 3), {{"6260000000", 80, 0}, {"5121000000", 0, 80}});
        ecrire(QDate(2026, 4, 4), {{"5121000000", 5000, 0}, {"1010000000", 0, 5000}});
        ecrire(QDate(2026, 4, 5), {{"5121000000", 3000, 0}, {"1640000000", 0, 3000}});
        ecrire(QDate(2026, 4, 6), {{"4710000000", 50, 0}, {"5121000000", 0, 50}});
        ecrire(QDate(2026, 4, 7), {{"7091000000", 100, 0}, {"4110000000", 0, 100}});
        ecrire(QDate(2026, 4, 8), {{"6900000000", 40, 0}, {"5121000000", 0, 40}});
        ecrire(QDate(2026, 5, 2), {{"1200000000", 700, 0}, {"1100000000", 0, 700}});
        TMdCloture cloture;
        ASSERT_TRUE(cloture.Cloturer(2, QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2027, 1, 10)))
            << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    }

    qint64 somme(const char* Select, const QDate& Debut, const QDate& Fin)
    {
        return centimes(QString::fromLatin1(Select), {{QStringLiteral("D"), Debut.startOfDay()}, {QStringLiteral("F"), Fin.addDays(1).startOfDay()}});
    }
};

TEST_F(AccordEtats, TheThreeResultsAreTheClosingEntrysAndTheBalanceSheetBalances)
{
    const QDate debut(2026, 1, 1), fin(2026, 12, 31);
    TMdCptResultat cr;
    cr.Calculer(debut, fin);
    TMdSIG sig;
    sig.Calculer(debut, fin);
    TMdBilan bilan;
    bilan.Calculer(debut, fin);

    const struct {
        const char* Annee;
        QDate Debut, Fin;
        const char *Resultat, *Lig30, *Ligne7, *Actif, *Passif;
        qint64 Attendu;
    } colonnes[] = {
        {"N", debut, fin, "BENEF_PERTE_N", "LIG30", "P7", "AN16", "P17", 102875 + 50000 - 10000 - 8000 - 10000 - 4000},
        {"N-1", QDate(2025, 1, 1), QDate(2025, 12, 31), "BENEF_PERTE_N1", "LIG30N", "PE7", "ANE16", "PE17", 70000},
    };
    for (const auto& c : colonnes) {
        SCOPED_TRACE(c.Annee);
        const qint64 classes67 = somme("SELECT SUM(MONTANT_CREDIT - MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE DATE_PIECE >= :D AND DATE_PIECE < :F "
                                       "AND JOURNAL <> 'RP' AND (CODE_COMPTE STARTING WITH '6' OR CODE_COMPTE STARTING WITH '7')",
            c.Debut, c.Fin);
        const qint64 cloture = somme("SELECT SUM(MONTANT_CREDIT - MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE DATE_PIECE >= :D AND DATE_PIECE < :F "
                                     "AND JOURNAL = 'RP' AND CODE_COMPTE STARTING WITH '12'",
            c.Debut, c.Fin);
        EXPECT_EQ(classes67, c.Attendu);
        EXPECT_EQ(cloture, classes67);
        EXPECT_EQ(Centimes(cr.Valeur(QString::fromLatin1(c.Resultat))), classes67);
        EXPECT_EQ(Centimes(CalculResultatPeriode(true, c.Debut, c.Fin)), classes67);
        EXPECT_EQ(Centimes(sig.Valeur(QString::fromLatin1(c.Lig30))), classes67);
        EXPECT_EQ(Centimes(bilan.Valeur(QString::fromLatin1(c.Ligne7))), classes67);
        EXPECT_NE(Centimes(bilan.Valeur(QString::fromLatin1(c.Actif))), 0);
        EXPECT_EQ(Centimes(bilan.Valeur(QString::fromLatin1(c.Actif))), Centimes(bilan.Valeur(QString::fromLatin1(c.Passif))));
    }
}

// The ground's 2025 is closed with a profit of 700, which 2026's opening entry carries on 120 and
// which nothing allocates: 2026's statements show 2026's own result, the 700 brought forward apart.
struct AnneeApresCloture : EtatsAnnuelsFixture { };

TEST_F(AnneeApresCloture, TheYearAfterAClosingShowsItsOwnResultAndLastYearsBroughtForward)
{
    ecrire(QDate(2026, 6, 2), {{"4110000000", 216, 0}, {"7060000000", 0, 180}, {"4457110000", 0, 36}});
    const QDate debut(2026, 1, 1), fin(2026, 12, 31);
    const qint64 classes67 = centimes(QStringLiteral("SELECT SUM(MONTANT_CREDIT - MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 "
                                                     "AND (CODE_COMPTE STARTING WITH '6' OR CODE_COMPTE STARTING WITH '7')"));
    const qint64 reporte = centimes(QStringLiteral("SELECT SUM(MONTANT_CREDIT - MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 "
                                                   "AND JOURNAL = 'AN' AND CODE_COMPTE STARTING WITH '12'"));
    ASSERT_EQ(reporte, 70000);
    ASSERT_EQ(classes67, 102875 + 18000 - 10000);

    TMdCptResultat cr;
    cr.Calculer(debut, fin);
    TMdSIG sig;
    sig.Calculer(debut, fin);
    EXPECT_EQ(Centimes(cr.Valeur(QStringLiteral("BENEF_PERTE_N"))), classes67);
    EXPECT_EQ(Centimes(sig.Valeur(QStringLiteral("LIG30"))), classes67);
    // The balance sheet as its screen shows it.
    ouvrirEcran(QStringLiteral("FrmSelBilan"), QStringLiteral("FrmBilan"), AfficherSelBilan, debut, fin, [&](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LBlAP7")), QStringLiteral("1 109"));
        EXPECT_EQ(texte(e, QStringLiteral("LBlAP6")), QStringLiteral(" 700"));
        ASSERT_NE(MdBilan, nullptr);
        EXPECT_EQ(Centimes(MdBilan->Valeur(QStringLiteral("P7"))), classes67);
        EXPECT_EQ(Centimes(MdBilan->Valeur(QStringLiteral("P6"))), reporte);
        EXPECT_NE(Centimes(MdBilan->Valeur(QStringLiteral("AN16"))), 0);
        EXPECT_EQ(Centimes(MdBilan->Valeur(QStringLiteral("AN16"))), Centimes(MdBilan->Valeur(QStringLiteral("P17"))));
    });
}

} // namespace
