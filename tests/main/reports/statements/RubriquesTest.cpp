// The rubrics of the three statements over every account number: each account counts once, so
// that the balance sheet balances and the three results are class 7 − class 6.
#include "MBilan.h"
#include "MCptResultat.h"
#include "MSIG.h"

#include <gtest/gtest.h>

namespace {

// Rounding to whole cents lets sums of doubles be compared exactly.
qint64 Cents(double Montant)
{
    return qRound64(Montant * 100);
}

// Every four-digit prefix of the classes 1 to 7, as an account of ten digits.
QStringList Comptes()
{
    // 7000 accounts, from 1000000000 to 7999000000.
    QStringList comptes;
    for (int prefixe = 1000; prefixe <= 7999; ++prefixe)
        comptes << QString::number(prefixe) + QStringLiteral("000000");
    return comptes;
}

// A balanced pair of lines is tried for each account, on either side and with or without the flag.
// An account counted twice or left out would make the total of the assets, AN16, differ from that
// of the liabilities, P17.
TEST(RubriquesEtats, EveryAccountLandsOnceSoTheBalanceSheetBalances)
{
    for (const QString& compte : Comptes()) {
        // The other line goes to cash, 53, except when the account tested is itself in 53, so that
        // the two never share a rubric.
        const QString contrepartie = compte.startsWith(QLatin1String("53")) ? QStringLiteral("4010000000") : QStringLiteral("5300000000");
        for (const bool autre : {false, true})
            for (const double montant : {100.0, -100.0}) {
                // The signed amount is split into debit and credit: 100 gives 100 and 0 on the
                // account, then 0 and 100 on the other line. -100 swaps them.
                const TSoldesPeriode soldes = {{compte, std::max(montant, 0.0), std::max(-montant, 0.0), autre},
                    {contrepartie, std::max(-montant, 0.0), std::max(montant, 0.0), false}};
                const QHash<QString, double> v = ValeursBilan(soldes);
                ASSERT_EQ(Cents(v.value(QStringLiteral("AN16"))), Cents(v.value(QStringLiteral("P17"))))
                    << compte.toStdString() << (autre ? " flagged " : " ") << montant;
                // The flag overrides the number: the account goes to P141 whatever its class, with
                // a debit counted as negative. The assets then hold nothing but the cash of the
                // other line.
                if (autre) {
                    const double caisse = v.value(QStringLiteral("AB13"));
                    EXPECT_EQ(Cents(v.value(QStringLiteral("P141"))), Cents(-montant)) << compte.toStdString();
                    EXPECT_EQ(Cents(v.value(QStringLiteral("AN16"))), Cents(caisse)) << compte.toStdString();
                }
            }
    }
}

// A single debit of 100, without its other line, shows where the account counts. In class 6 or 7
// it lowers the result by 100, that is -10000 cents; elsewhere the three results stay at 0.
TEST(RubriquesEtats, EveryChargeAndProductCountsOnceInTheResults)
{
    for (const QString& compte : Comptes()) {
        const TSoldesPeriode soldes = {{compte, 100, 0, false}};
        const qint64 attendu = compte.startsWith(QLatin1Char('6')) || compte.startsWith(QLatin1Char('7')) ? -10000 : 0;
        EXPECT_EQ(Cents(ResultatSoldes(true, soldes)), attendu) << compte.toStdString();
        // Key 30 of these values holds the final result, which must agree with that of the profit
        // and loss.
        EXPECT_EQ(Cents(ValeursSIG(soldes).value(30)), attendu) << compte.toStdString();
        // Row 7 is the period's own result; one already on account 12, as the opening entry brings it,
        // is carried forward on row 6.
        EXPECT_EQ(Cents(ValeursBilan(soldes).value(QStringLiteral("P7"))), attendu) << compte.toStdString();
        if (compte.startsWith(QLatin1String("12"))) {
            EXPECT_EQ(Cents(ValeursBilan(soldes).value(QStringLiteral("P6"))), -10000) << compte.toStdString();
        }
    }
}

// Solde is debit less credit. Its sign can change the rubric of one account: 451 goes to AB10 at
// 40 and to P11 at -40.
TEST(RubriquesEtats, MixedAccountsGoToTheSideOfTheirBalance)
{
    const struct {
        const char* Compte;
        double Solde;
        const char* Rubrique;
    } cas[] = {
        {"4456610000", 300, "AB10"},
        {"4457110000", -500, "P14"},
        {"5121000000", 2000, "AB12"},
        {"5122000000", -800, "P11"},
        {"4510000000", 40, "AB10"},
        {"4510000000", -40, "P11"},
        {"4550000000", -70, "P11"},
        {"4550000000", 70, "P141"},
        {"5200000000", 90, "AB12"},
        {"5200000000", -90, "P141"},
        {"4090000000", 60, "P141"},
        {"4091000000", 60, "AB8"},
        {"5000000000", 10, "P141"},
        {"1062000000", -10, "P141"},
    };
    for (const auto& c : cas) {
        const TSoldesPeriode soldes = {{QString::fromLatin1(c.Compte), std::max(c.Solde, 0.0), std::max(-c.Solde, 0.0), false}};
        const QHash<QString, double> v = ValeursBilan(soldes);
        const QString rubrique = QString::fromLatin1(c.Rubrique);
        // Liabilities count credits as positive: -500 on 445711 is 500 in P14, and a debit of 70
        // on 455 is -70 in P141.
        const double attendu = rubrique.startsWith(QLatin1Char('P')) ? -c.Solde : c.Solde;
        EXPECT_EQ(Cents(v.value(rubrique)), Cents(attendu)) << c.Compte << " " << c.Solde;
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            // The totals repeat the amount by nature, and so does the net column of an asset row:
            // AB10 comes back in AN10. A non-zero value under another key means that the account
            // was counted twice.
            const bool total = QStringList{QStringLiteral("AB14"), QStringLiteral("AB16"), QStringLiteral("AN14"), QStringLiteral("AN16"),
                QStringLiteral("P15"), QStringLiteral("P17"), QStringLiteral("AN") + rubrique.mid(2)}
                                   .contains(it.key());
            if (it.key() != rubrique && !total && it.value() != 0)
                ADD_FAILURE() << c.Compte << " " << c.Solde << " also in " << it.key().toStdString();
        }
    }
}

} // namespace
