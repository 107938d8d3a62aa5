/*
 * Checks the conversion between QString and Windows-1252 bytes in both directions, VersAnsi
 * towards bytes and DepuisAnsi back. A table covers the defined bytes from 80 to 9F, where the
 * code page differs from Latin-1, and separate tests cover its undefined bytes, the round trip of
 * the 256 values, French text, and characters that have no byte.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

namespace {

// A character and the single byte that must stand for it in both directions.
struct CaractereAnsi {
    char16_t caractere;
    unsigned char octet;
};

// The block where Windows-1252 leaves Latin-1: every defined byte with its character.
const CaractereAnsi Bloc80[] = {
    {u'€', 0x80},
    {u'‚', 0x82},
    {u'ƒ', 0x83},
    {u'„', 0x84},
    {u'…', 0x85},
    {u'†', 0x86},
    {u'‡', 0x87},
    {u'ˆ', 0x88},
    {u'‰', 0x89},
    {u'Š', 0x8A},
    {u'‹', 0x8B},
    {u'Œ', 0x8C},
    {u'Ž', 0x8E},
    {u'‘', 0x91},
    {u'’', 0x92},
    {u'“', 0x93},
    {u'”', 0x94},
    {u'•', 0x95},
    {u'–', 0x96},
    {u'—', 0x97},
    {u'˜', 0x98},
    {u'™', 0x99},
    {u'š', 0x9A},
    {u'›', 0x9B},
    {u'œ', 0x9C},
    {u'ž', 0x9E},
    {u'Ÿ', 0x9F},
};

// Uses the count and value constructor, which makes one byte whatever its value, zero included.
QByteArray Octet(unsigned char o)
{
    return QByteArray(1, static_cast<char>(o));
}

} // namespace

TEST(Windows1252, TheBlock80To9FFollowsWindowsBothWays)
{
    for (const auto& c : Bloc80) {
        SCOPED_TRACE(QString(QChar(c.caractere)).toStdString());
        EXPECT_EQ(VersAnsi(QString(QChar(c.caractere))), Octet(c.octet));
        EXPECT_EQ(DepuisAnsi(Octet(c.octet)), QString(QChar(c.caractere)));
    }
}

// These are the five values between 80 and 9F that the table above leaves out. Byte 81 becomes
// U+0081 and comes back as 81, so no data is lost on the way.
TEST(Windows1252, UndefinedBytesGiveTheCharacterOfTheSameValue)
{
    for (const unsigned char o : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(o);
        const QString texte = DepuisAnsi(Octet(o));
        // Stops here when the text is empty, since at(0) needs a character.
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte.at(0).unicode(), o);
        EXPECT_EQ(VersAnsi(texte), Octet(o));
    }
}

// The 256 values include the zero byte, which must not end the text early: 256 bytes give 256
// characters.
TEST(Windows1252, EveryByteMakesTheRoundTrip)
{
    QByteArray tous;
    for (int o = 0; o < 256; ++o)
        tous.append(static_cast<char>(o));
    const QString texte = DepuisAnsi(tous);
    EXPECT_EQ(texte.size(), 256);
    EXPECT_EQ(VersAnsi(texte), tous);
}

TEST(Windows1252, FrenchTextInLatin1)
{
    // The byte string is cut after \xE7 because a hexadecimal escape takes every hex digit that
    // follows, and the "a" of "ça" would be read as part of it.
    EXPECT_EQ(VersAnsi(QStringLiteral("Légère, ça coûte 5\u00A0€ à Noël ÿ")),
        QByteArray("L\xE9g\xE8re, \xE7"
                   "a co\xFBte 5\xA0\x80 \xE0 No\xEBl \xFF"));
    EXPECT_EQ(DepuisAnsi(QByteArray("\xC9t\xE9 \x96 \x93oui\x94")), QStringLiteral("Été – “oui”"));
}

TEST(Windows1252, ACharacterWithoutAByteBecomesAQuestionMark)
{
    // U+0080 is a control character that the code page gives to the euro sign's byte.
    EXPECT_EQ(VersAnsi(QStringLiteral("a\u0080b")), QByteArray("a?b"));
    // No nearest letter is tried: "Ā" gives a question mark, not "A".
    EXPECT_EQ(VersAnsi(QStringLiteral("ĀŁ日")), QByteArray("???"));
    // A character outside the 16-bit range is one character: one '?'.
    EXPECT_EQ(VersAnsi(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
}
