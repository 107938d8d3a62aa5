// The add-on's small helpers of its planning and its web-service replies.
#include "UPaiCom1Commun.h"

#include <gtest/gtest.h>

namespace {

// The wording depends on the value: exactly 3600 seconds gives "1h00", other whole hours give "2
// h", hours with minutes give "2 h et 1 min", and less than an hour gives "45min" without a space.
// A negative duration gives an empty text.
TEST(UtilitairesComplement, ConvIntHHWritesHoursAndMinutesThePlanningsWay)
{
    const struct {
        int secondes;
        const char* texte;
    } cas[] = {
        {3600, "1h00"},
        {3660, "1 h et 1 min"},
        {3719, "1 h et 1 min"}, // the seconds are dropped
        {7200, "2 h"},
        {7260, "2 h et 1 min"},
        {2700, "45min"},
        {59, "0min"},
        {0, "0min"},
        {36000 + 59 * 60, "10 h et 59 min"},
        {-3600, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ConvIntHH(c.secondes), QString::fromUtf8(c.texte)) << c.secondes;
}

// Takes the two times in seconds and returns hours as a decimal number. From 0 to 5460 seconds
// there are 91 minutes, that is 1.5166 hours, or 1.52 once rounded to two decimals.
TEST(UtilitairesComplement, DureeCountsWholeMinutesInHours)
{
    const struct {
        int debut;
        int fin;
        double heures;
    } cas[] = {
        {36000, 41400, 1.5}, // 10:00 to 11:30
        {0, 5400, 1.5},
        {0, 5430, 1.5}, // 30 seconds dropped
        {0, 5459, 1.5},
        {0, 5460, 1.52}, // 1 h 31 min, as the callers round it
        {3600, 3600, 0.0},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(arrondi(Duree(c.debut, c.fin), 2), c.heures) << c.debut << " " << c.fin;
    // Without arrondi: Duree itself keeps the full fraction, and the rounding is left to its
    // callers.
    EXPECT_DOUBLE_EQ(Duree(0, 5460), 1.0 + 31.0 / 60.0);
}

// The length is a minimum and never cuts. With "5", length 4 and filler "ab", the text grows to 3
// characters, still too short, then to 5, which ends the filling past the length asked.
TEST(UtilitairesComplement, PaddingTrimsThenFillsOnOneSide)
{
    const struct {
        const char* texte;
        int longueur;
        const char* car;
        const char* gauche;
        const char* droite;
    } cas[] = {
        {" 7", 2, "0", "07", "70"}, {"12", 5, "0", "00012", "12000"}, {"123456", 5, "0", "123456", "123456"}, // already longer: unchanged
        {"  9  ", 1, "0", "9", "9"}, {"", 3, "*", "***", "***"}, {" 4 ", 3, "", "4", "4"}, // no character to add: trimmed only
        {"5", 4, "ab", "abab5", "5abab"}, // added whole while shorter than the length
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        const QString car = QString::fromUtf8(c.car);
        EXPECT_EQ(StrFillCar(texte, c.longueur, car), QString::fromUtf8(c.gauche)) << c.texte;
        EXPECT_EQ(StrFillCarDroite(texte, c.longueur, car), QString::fromUtf8(c.droite)) << c.texte;
    }
    // StrFill takes no filler and pads on the left with zeros, after the same trimming.
    EXPECT_EQ(StrFill(" 7", 3), QStringLiteral("007"));
}

// Quotes go wherever they stand, not only at the ends, and apostrophes stay. A null QString equals
// an empty one, so the second check does not tell them apart.
TEST(UtilitairesComplement, SupprimerCotesChaineRemovesEveryDoubleQuote)
{
    EXPECT_EQ(SupprimerCotesChaine(QStringLiteral("\"ab\"c")), QStringLiteral("abc"));
    EXPECT_EQ(SupprimerCotesChaine(QStringLiteral("\"\"")), QString());
    EXPECT_EQ(SupprimerCotesChaine(QStringLiteral("l'été")), QStringLiteral("l'été"));
}

} // namespace
