/*
 * Checks the common helpers of UPaiCom1.h: rounding, required fields, codes and texts, durations,
 * and the tooltips of a form. Rounding is tested in three ways: chosen cases, long series compared
 * with integer arithmetic, and the limits where it gives up. ScriptedMessages records what would
 * be shown to the user, so the tests check the returned value together with the message, or with
 * the absence of one. The field tests work on a data set built in memory, and the tooltip test on
 * real widgets.
 */
#include "UPaiCom1.h"

#include "ClientDataSet.h"
#include "DbError.h"
#include "ScriptedMessages.h"
#include "UPaiCom1Fiche.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using Kind = ScriptedMessages::Kind;

// One rounding case: x taken to n decimals must give exactly attendu.
struct CasArrondi {
    double x;
    int n;
    double attendu;
};

TEST(UPaiCom1, ArrondiRoundsTheDecimalsTheValueIsWrittenWith)
{
    ScriptedMessages messages;
    const CasArrondi cas[] = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-12.535, 2, -12.54},
        {12.53, 2, 12.53},
        {2.9995, 3, 3.0},
        {2.9995, 2, 3.0},
        {7.0, 2, 7.0},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {0.0004, 3, 0.0},
        {0.285, 2, 0.29},
        {1.45, 1, 1.5},
        {-0.125, 2, -0.13},
        {1234567.895, 2, 1234567.9},
        {0.5, 0, 1.0},
        {0.49, 0, 0.0},
        {99.995, 2, 100.0},
        {123456789012.345, 2, 123456789012.35},
    };
    // Equality is exact, so the result must be the very double that the expected decimal is read
    // as, with no residue from the computation.
    for (const auto& c : cas)
        EXPECT_EQ(arrondi(c.x, c.n), c.attendu) << c.x << " to " << c.n;
    EXPECT_TRUE(messages.calls().empty());
}

// Every amount of thousandths in a wide range, rounded to cents, against integer arithmetic:
// the thousandths m written as m / 1000 round to (|m| + 5) / 10 cents.
TEST(UPaiCom1, ArrondiAgreesWithIntegerRoundingOfWrittenDecimals)
{
    // 7 has no common factor with 10, so the last digit of m takes every value in turn, including
    // the 5 that makes a half cent.
    for (long long m = -3000000; m <= 3000000; m += 7) {
        // For m = -12535, (12535 + 5) / 10 gives 1254 and the sign put back makes -12.54. Working
        // on the absolute value is what sends negative halves away from zero, since integer
        // division drops the remainder.
        const long long cents = (std::llabs(m) + 5) / 10;
        const double attendu = double(m < 0 ? -cents : cents) / 100.0;
        // ASSERT stops at the first wrong value; the loop runs over 850,000 times and a general
        // fault would flood the output.
        ASSERT_EQ(arrondi(double(m) / 1000.0, 2), attendu) << m;
    }
    // The same check one decimal further: ten-thousandths rounded to thousandths, again with a
    // step that reaches every last digit.
    for (long long m = -200000; m <= 200000; m += 3) {
        const long long milliemes = (std::llabs(m) + 5) / 10;
        ASSERT_EQ(arrondi(double(m) / 10000.0, 3), double(m < 0 ? -milliemes : milliemes) / 1000.0) << m;
    }
}

// Fifteen digits hide the binary noise: 0.1 + 0.2 is 0.30000000000000004 and must come out as 0.3.
// The last check uses signbit because -0.0 and 0.0 compare as equal.
TEST(UPaiCom1, ArrondiReadsFifteenSignificantDigits)
{
    // Just below 1.005 in binary, yet written 1.00500000000000 with 15 digits.
    EXPECT_EQ(arrondi(std::nextafter(1.005, 0.0), 2), 1.01);
    EXPECT_EQ(arrondi(0.1 + 0.2, 2), 0.3);
    // A negative value that rounds to nothing gives a plain zero, not "-0".
    EXPECT_FALSE(std::signbit(arrondi(-0.0004, 3)));
}

TEST(UPaiCom1, ArrondiThatCannotBeDoneSaysSoAndKeepsTheValue)
{
    ScriptedMessages messages;
    EXPECT_EQ(arrondi(12.5, 18), 12.5); // 1.25e19 units of 10^-18: beyond 64 bits
    EXPECT_EQ(arrondi(1.5, 19), 1.5); // 10^19 is no 64-bit unit
    EXPECT_TRUE(std::isnan(arrondi(std::numeric_limits<double>::quiet_NaN(), 2)));
    // One message for each of the three calls above, which is why the same text is expected three
    // times.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(3, QStringLiteral("Opération impossible, nombre trop grand")));

    messages.clear();
    // 18 decimals are not refused as such: 0.5 makes 5e17 units, which fits in 64 bits, while 12.5
    // above does not.
    EXPECT_EQ(arrondi(0.5, 18), 0.5);
    EXPECT_EQ(arrondi(1e300, 2), 1e300); // no fraction: unchanged
    EXPECT_EQ(arrondi(-std::numeric_limits<double>::infinity(), 2), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(messages.calls().empty());
}

// The list is indexed by month number, with an empty name at 0 and 13 for numbers out of range. -1
// cannot index it and is checked apart.
TEST(UPaiCom1, MonthNames)
{
    const QStringList noms = {QString(), "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre",
        "Décembre", QString()};
    for (int mois = 0; mois <= 13; ++mois)
        EXPECT_EQ(NomMois(mois), noms[mois]) << mois;
    EXPECT_EQ(NomMois(-1), QString());
    EXPECT_EQ(NomMoisDate(QDate(2024, 8, 15)), QStringLiteral("Aout"));
    EXPECT_EQ(NomMoisDate(QDate(2023, 2, 28)), QStringLiteral("Février"));
}

// Only what follows the "@" decides, as "@abcd.fr" is accepted. The cases ask for at least five
// characters there, with a "." that has two or more characters after it.
TEST(UPaiCom1, EmailValide)
{
    const struct {
        const char* texte;
        bool valide;
    } cas[] = {
        {"", false},
        {"jean@b.cd", false}, // four characters after the "@"
        {"jean@ab.cd", true}, // five, the third a "."
        {"jean.dupont@orange.fr", true},
        {"jean@orange", false}, // no "." after the "@"
        {"jean.dupont@orangefr", false}, // the only "." stands before the "@"
        {"jean@orangef.r", false}, // the "." is the next-to-last character
        {"jean@orangefr.", false}, // the "." is the last character
        {"@abcd.fr", true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EmailValide(QString::fromUtf8(c.texte)), c.valide) << c.texte;
}

// Outer blanks are removed before the zeros are added on the left, and a longer text is not cut.
// The minus sign counts as a character and stays next to its digits: -42 over 5 gives "00-42".
TEST(UPaiCom1, ZeroFilledCodes)
{
    EXPECT_EQ(StrFill(QStringLiteral("  42  "), 6), QStringLiteral("000042"));
    EXPECT_EQ(StrFill(QStringLiteral("ABCDEFG"), 6), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(StrFill(QStringLiteral("ABCDEF"), 6), QStringLiteral("ABCDEF"));
    EXPECT_EQ(StrFill(QString(), 3), QStringLiteral("000"));
    EXPECT_EQ(StrFillEntier(42, 7), QStringLiteral("0000042"));
    EXPECT_EQ(StrFillEntier(-42, 5), QStringLiteral("00-42"));
    EXPECT_EQ(StrFillEntier(1234567, 3), QStringLiteral("1234567"));
}

class ChampsObligatoires : public ::testing::Test {
protected:
    // The fields are declared before the data set is created. Append then opens a new row, so the
    // tests can write to the fields without posting anything.
    void SetUp() override
    {
        // The display label, not the field name, is what the error message quotes.
        cds.AddField(QStringLiteral("CLI_RAISOC"), ftString, 60).SetDisplayLabel(QStringLiteral("Raison sociale"));
        cds.AddField(QStringLiteral("ART_PRIX"), ftFloat).SetDisplayLabel(QStringLiteral("Prix unitaire"));
        cds.AddField(QStringLiteral("CODE"), ftString, 10).SetDisplayLabel(QStringLiteral("Code"));
        cds.CreateDataSet();
        cds.Append();
    }
    TField& champ(const char* nom) { return cds.FieldByName(QString::fromLatin1(nom)); }

    ScriptedMessages messages;
    TClientDataSet cds;
};

// Three blanks count as no text and the field is emptied. The blanks around " Dupont " stay, so a
// field that passes the check is not altered.
TEST_F(ChampsObligatoires, BlankTextIsReportedAndCleared)
{
    champ("CLI_RAISOC").SetAsString(QStringLiteral("   "));
    EXPECT_TRUE(ErreurChampAlphaNonRenseigne(champ("CLI_RAISOC")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Raison sociale</B>\" est obligatoire")});
    EXPECT_EQ(champ("CLI_RAISOC").AsString(), QString());

    messages.clear();
    champ("CLI_RAISOC").SetAsString(QStringLiteral(" Dupont "));
    EXPECT_FALSE(ErreurChampAlphaNonRenseigne(champ("CLI_RAISOC")));
    EXPECT_EQ(champ("CLI_RAISOC").AsString(), QStringLiteral(" Dupont "));
    EXPECT_TRUE(messages.calls().empty());
}

// Null and 0.0 are both reported, but -0.01 is accepted: the check is for zero, not for a positive
// amount.
TEST_F(ChampsObligatoires, ZeroAmountCountsAsMissing)
{
    EXPECT_TRUE(ErreurChampNumNonRenseigne(champ("ART_PRIX"))); // null
    champ("ART_PRIX").SetAsFloat(0.0);
    EXPECT_TRUE(ErreurChampNumNonRenseigne(champ("ART_PRIX")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(2, QStringLiteral("Le champ \"<B>Prix unitaire</B>\" est obligatoire")));

    messages.clear();
    champ("ART_PRIX").SetAsFloat(-0.01);
    EXPECT_FALSE(ErreurChampNumNonRenseigne(champ("ART_PRIX")));
    EXPECT_TRUE(messages.calls().empty());

    champ("CODE").SetAsString(QStringLiteral("abc"));
    // The check reads the field as a number, so a text that is not one raises the conversion error
    // to the caller.
    EXPECT_THROW(ErreurChampNumNonRenseigne(champ("CODE")), EConvertError);
}

// CODE holds 10 characters, so the tenth decides: nine digits are not enough, nor are nine and a
// blank, while eleven digits pass. The text is the one given as argument, not the field's value.
TEST_F(ChampsObligatoires, ChampPleinLooksAtTheCharacterOfTheFieldsSize)
{
    const TField& code = champ("CODE");
    EXPECT_FALSE(ChampPlein(code, QStringLiteral("123456789")));
    EXPECT_TRUE(ChampPlein(code, QStringLiteral("1234567890")));
    EXPECT_FALSE(ChampPlein(code, QStringLiteral("123456789 ")));
    EXPECT_TRUE(ChampPlein(code, QStringLiteral("12345678901")));
    EXPECT_FALSE(ChampPlein(code, QString()));
}

// Whether hovering the widget shows its tooltip. A hidden tooltip lingers a moment on screen, so
// each hover gives the widget a new text to look for.
bool BulleAffichee(QWidget* w)
{
    // Static, so the numbering goes on from one call to the next and no two hovers share a text.
    static int survols = 0;
    w->setToolTip(QStringLiteral("Bulle %1").arg(++survols));
    // The event is sent directly to the widget, which avoids moving the mouse and waiting for the
    // usual tooltip delay.
    QHelpEvent survol(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &survol);
    // Being visible is not enough, since the previous tooltip may still be on screen; its text
    // must be this widget's new one.
    return QToolTip::isVisible() && QToolTip::text() == w->toolTip();
}

TEST(UPaiCom1, AfficherHintSwitchesTheTooltipsOfTheWholeForm)
{
    // The form owns the widgets created below and deletes them when it goes out of scope.
    QWidget fiche;
    auto* edit = new QLineEdit(&fiche);
    auto* bouton = new QPushButton(QStringLiteral("Valider"), &fiche);
    auto* libelle = new QLabel(QStringLiteral("Code"), &fiche);
    auto* disposition = new QVBoxLayout(&fiche);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(bouton), static_cast<QWidget*>(libelle)})
        disposition->addWidget(w);
    fiche.show();

    // Shows first that tooltips do appear in this environment; without that, the "not shown"
    // checks below would prove nothing.
    ASSERT_TRUE(BulleAffichee(edit));
    AfficherHint(&fiche, false);
    EXPECT_FALSE(BulleAffichee(edit));
    EXPECT_FALSE(BulleAffichee(bouton));
    EXPECT_FALSE(BulleAffichee(libelle));
    // Switching back on must restore the tooltips of all three kinds of widget, not only of the
    // form.
    AfficherHint(&fiche, true);
    EXPECT_TRUE(BulleAffichee(edit));
    EXPECT_TRUE(BulleAffichee(bouton));
    EXPECT_TRUE(BulleAffichee(libelle));
}

// Inner blanks are removed as well as outer ones. Each comma becomes one blank and existing blanks
// are kept, so "12, rue" ends up with two.
TEST(UPaiCom1, SpacesAndCommas)
{
    EXPECT_EQ(SupprimerEspaces(QStringLiteral(" 1 234,50 ")), QStringLiteral("1234,50"));
    EXPECT_EQ(VirguleEnEspace(QStringLiteral("12, rue des Lilas,Paris")), QStringLiteral("12  rue des Lilas Paris"));
}

// Leftover seconds are dropped, not rounded: 150 s gives 2 minutes and 59 s gives "0 minutes".
// Minutes are left out when the hours are exact, each unit takes its plural on its own, and a
// negative duration gives an empty text.
TEST(UPaiCom1, ConvIntHeuresWritesTheDurationInWords)
{
    const struct {
        int secondes;
        const char* texte;
    } cas[] = {
        {3660, "1 heure et 1 minute"},
        {7320, "2 heures et 2 minutes"},
        {3600, "1 heure"},
        {7200, "2 heures"},
        {3720, "1 heure et 2 minutes"},
        {7260, "2 heures et 1 minute"},
        {60, "1 minute"},
        {150, "2 minutes"},
        {59, "0 minutes"},
        {0, "0 minutes"},
        {-3600, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ConvIntHeures(c.secondes), QString::fromUtf8(c.texte)) << c.secondes;
}

} // namespace
