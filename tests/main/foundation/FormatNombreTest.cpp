#include "FormatNombre.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct Cas {
    const char* format;
    double valeur;
    const char* texte;
};

// Patterns and values the screens and layouts show, with what the user reads.
const Cas cas[] = {
    // Dashboard amounts.
    {"### ##0.00 €;-### ##0.00 €;-", 0.0, "-"},
    {"### ##0.00 €;-### ##0.00 €;-", 1234.5, "1 234,50 €"},
    {"### ##0.00 €;-### ##0.00 €;-", -1234.5, "-1 234,50 €"},
    {"### ##0.00 €;-### ##0.00 €;-", 12.5, " 12,50 €"},
    {"### ##0.00 €;-### ##0.00 €;-", 0.004, "-"},
    {"### ##0.00 €;-### ##0.00 €;-", -0.004, "-"},
    {"### ##0.00 €;-### ##0.00 €;-", 0.005, " 0,01 €"},
    {"### ##0.00 €;-### ##0.00 €;-", 1234567.891, "1 234 567,89 €"},
    // Totals: the blank always stands before the last three integer digits.
    {"### ##0.00;-### ##0.00;0.00", 0.0, "0,00"},
    {"### ##0.00;-### ##0.00;0.00", 12.5, " 12,50"},
    {"### ##0.00;-### ##0.00;0.00", -12.5, "- 12,50"},
    {"### ##0.00;-### ##0.00;0.00", 1234.566, "1 234,57"},
    {"### ##0.00;-### ##0.00;0.00", 2.675, " 2,68"},
    {"### ##0.00;-### ##0.00;0.00", 1.005, " 1,01"},
    {"### ##0.00;-### ##0.00;0.00", -12.535, "- 12,54"},
    {"### ##0.00;-### ##0.00;0.00", 999.995, "1 000,00"},
    // Rates: printed as stored, not multiplied by 100.
    {"##0.00%", 5.5, "5,50%"},
    {"##0.00%", 20.0, "20,00%"},
    {"##0.00%", 100.0, "100,00%"},
    {"##0.00%", 0.0, "0,00%"},
    {"##0.00%", -5.5, "-5,50%"}, // one section: a leading minus
    {"#0.00%;-#0.00%;0.00%", 10.0, "10,00%"},
    {"#0.00%;-#0.00%;0.00%", 0.0, "0,00%"},
    {"##0.00 %;-##0.00 %;- %", 0.0, "- %"},
    // Whole units, negative section without a minus.
    {"### ##0;### ##0;-", -1234.5, "1 235"},
    {"### ##0;### ##0;-", 1234567.5, "1 234 568"},
    {"### ##0;### ##0;-", 0.4, "-"},
    {"### ##0;### ##0;-", -0.4, "-"},
    {"### ##0;### ##0;-", 999.5, "1 000"},
    {"### ##0.00 €;### ##0.00 €;0 €", -250.0, " 250,00 €"},
    {"### ##0.00 €;### ##0.00 €;0 €", 0.0, "0 €"},
    {"### ##0.00 €;-### ##0.00 €; - €", 0.0, " - €"},
    {"### ##0.00 €;-### ##0.00 €; 0 €", 0.0, " 0 €"},
    // Parentheses for a loss; a lone quote or an empty quoted text prints nothing.
    {"### ##0;(### ##0);'", -1234.0, "(1 234)"},
    {"### ##0;(### ##0);'", 12.0, " 12"},
    {"### ##0;(### ##0);'", 0.0, ""},
    {"### ##0.00;-### ##0.00;''", 0.0, ""},
    {"### ##0.00;-### ##0.00;''", -3.1, "- 3,10"},
    // One section.
    {"### ### ##0.00 €", 1234.5, " 1 234,50 €"},
    {"### ### ##0.00 €", -1234.5, "- 1 234,50 €"},
    {"### ##0.00 €", 0.0, " 0,00 €"},
    {"0.00", 0.005, "0,01"},
    {"0.00", -0.005, "-0,01"},
    {"0.00", -0.004, "0,00"},
    {"0.00", 1234.5, "1234,50"},
    {"#####0.00;-#####0.00", 1000000.0, "1000000,00"},
    {"#####0.00;-#####0.00", -12.3, "-12,30"},
    {"### ##0.000;-### ##0.000;0.000", 2.9995, " 3,000"},
    // Optional decimals, grouping flag, quoted text, empty sections.
    {"0.0#", 1.5, "1,5"},
    {"0.0#", 1.234, "1,23"},
    {"0.0#", 2.0, "2,0"},
    {"0.##", 1.5, "1,5"},
    {"0.##", 1.0, "1"},
    {"#,##0.00", 1234567.5, "1 234 567,50"},
    {"#,##0", 999.0, "999"},
    {"'Total : '0.00' €'", 12.5, "Total : 12,50 €"},
    {"'réf. '0.0", 1.5, "réf. 1,5"}, // a quoted point is no separator
    {"\"N° \"000", 7.0, "N° 007"},
    {"0.00;;", -2.0, "-2,00"},
    {"0.00;-0.00;", 0.0, "0,00"},
    {"00000", 42.0, "00042"},
    {"#.##", 0.5, ",5"},
};

TEST(FormatNombre, PatternsOfTheScreens)
{
    for (const auto& c : cas)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.valeur).toStdString(), c.texte) << c.format << " with " << c.valeur;
}

// Amounts of a million or more through the patterns of the books, the documents and the
// dashboards: every group of three gets the pattern's own blank (U+0020, as the thousands
// separator of the "," flag), not the last one only.
const Cas millions[] = {
    {"### ##0.00", 11730000.0, "11 730 000,00"},
    {"### ##0.00", 1000000.0, "1 000 000,00"},
    {"### ##0.00", 999999.994, "999 999,99"},
    {"### ##0.00", 999999.995, "1 000 000,00"},
    {"### ##0.00", 123456789.5, "123 456 789,50"},
    {"### ##0.00", 1234567890.12, "1 234 567 890,12"},
    {"### ##0.00", 12.5, " 12,50"},
    {"### ##0.00", 0.0, " 0,00"},
    {"### ##0.00", -11730000.0, "-11 730 000,00"},
    {"### ##0.00;-### ##0.00;0.00", -1234567890.0, "-1 234 567 890,00"},
    {"### ##0.00;-### ##0.00;0.00", 0.0, "0,00"},
    {"### ##0.00;-### ##0.00;0.00", -999.0, "- 999,00"},
    {"### ##0.00 €;-### ##0.00 €;0.00 €", 2500000.0, "2 500 000,00 €"},
    {"### ##0.00 €;-### ##0.00 €;0.00 €", -2500000.0, "-2 500 000,00 €"},
    {"### ##0;-### ##0;-", 11730000.0, "11 730 000"},
    {"### ##0;-### ##0;-", -45678901234.0, "-45 678 901 234"},
    {"### ##0 €;-### ##0 €;- €", 1000000.4, "1 000 000 €"},
    {"### ##0.000", 1234567.8915, "1 234 567,892"},
    {"### ### ##0.00 €", 1234567890.0, "1 234 567 890,00 €"},
    {"### ### ##0.00 €", 12345678.9, "12 345 678,90 €"},
    {"### ##0.00%;-### ##0.00;'", 1500000.0, "1 500 000,00%"},
    // Without a blank among the integer places nothing is grouped; a blank that is not between
    // groups of three is written alone.
    {"#####0.00", 11730000.0, "11730000,00"},
    {"### ##0.00 €", 1234567.0, "1 234 567,00 €"},
    {"## #0", 123456.0, "1234 56"},
    {"0 'k€'", 1234567.0, "1234567 k€"},
};

TEST(FormatNombre, MillionsGetEveryGroupOfThree)
{
    for (const auto& c : millions)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.valeur).toStdString(), c.texte) << c.format << " with " << c.valeur;
}

TEST(FormatNombre, ValuesWithoutDecimalText)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    EXPECT_EQ(FormatFloat(QString(), 1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(FormatFloat(QStringLiteral("### ##0"), 1e20), QStringLiteral("100 000 000 000 000 000 000"));
}

// The machine's locale changes nothing: the texts stay French.
TEST(FormatNombre, FrenchUnderAnyLocale)
{
    const QLocale avant;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(FormatFloat(QStringLiteral("### ##0.00 €"), 1234.5), QStringLiteral("1 234,50 €"));
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.5), QStringLiteral("1 234 567,50"));
        EXPECT_EQ(FormatFloat(QString(), 99.5), QStringLiteral("99,5"));
    }
    QLocale::setDefault(avant);
}

// The integer part as the "### ##0" patterns write it: a blank before the last three digits,
// standing first when there are no more than three.
std::string Groupe(long long entier)
{
    const std::string t = std::to_string(entier);
    if (t.size() <= 3)
        return " " + t;
    // Built from two pieces: an insert into the string misleads GCC's -O3 overlap warning.
    return t.substr(0, t.size() - 3) + " " + t.substr(t.size() - 3);
}

// Amounts of thousandths against integer arithmetic: the value m / 1000 rounds half away from
// zero to (|m| + 5) / 10 cents, or to (|m| + 500) / 1000 units.
TEST(FormatNombre, AgreesWithIntegerArithmeticOnWrittenDecimals)
{
    const QString totaux = QStringLiteral("### ##0.00;-### ##0.00;0.00");
    const QString tableauBord = QStringLiteral("### ##0.00 €;-### ##0.00 €;-");
    const QString unites = QStringLiteral("### ##0;### ##0;-");
    for (long long m = -12000000; m <= 12000000; m += 997) {
        const double valeur = double(m) / 1000.0;
        const long long cents = (std::llabs(m) + 5) / 10;
        std::string montant = Groupe(cents / 100) + "," + std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
        if (m < 0)
            montant = "-" + montant;
        ASSERT_EQ(FormatFloat(totaux, valeur).toStdString(), cents == 0 ? "0,00" : montant) << m;
        ASSERT_EQ(FormatFloat(tableauBord, valeur).toStdString(), cents == 0 ? "-" : montant + " €") << m;

        const long long entiers = (std::llabs(m) + 500) / 1000;
        ASSERT_EQ(FormatFloat(unites, valeur).toStdString(), entiers == 0 ? "-" : Groupe(entiers)) << m;
    }
}

} // namespace
