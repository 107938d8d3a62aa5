/*
 * Checks the hash used for passwords at three levels: the digest of raw bytes, its text form, and
 * the comparison of a typed password with a stored text. Hash works on bytes, while HashStr first
 * turns a QString into Windows-1252 bytes. HashToString writes the first four words of the digest
 * as 32 hexadecimal digits, and StringToHash reads them back with the other words at zero.
 * SameHash therefore compares those four words alone, so a freshly computed digest can match one
 * rebuilt from its text.
 */
#include "Lea.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Takes unsigned char because values such as 0xC9 do not fit a signed char, and a braced list
// refuses narrowing.
QByteArray Octets(std::initializer_list<unsigned char> valeurs)
{
    QByteArray octets;
    for (const unsigned char v : valeurs)
        octets.append(static_cast<char>(v));
    return octets;
}

// Bytes 0, 1, ..., 255 in turn.
QByteArray TousLesOctets()
{
    QByteArray octets;
    // The counter is an int: an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int v = 0; v < 256; ++v)
        octets.append(static_cast<char>(v));
    return octets;
}

TLEADigest HashOctets(const QByteArray& octets)
{
    // The length is passed explicitly, so zero bytes inside a message count like the others.
    return Hash(octets.constData(), static_cast<std::size_t>(octets.size()));
}

// "Été€" in Windows-1252.
const QByteArray EteEuroAnsi = Octets({0xC9, 0x74, 0xE9, 0x80});

} // namespace

TEST(Lea, TheDigestsFixedForBothProgramsAreFound)
{
    // Worked out by a separate implementation of the algorithm and its constants: a change to the
    // initial state, to T (every entry is reached by the 256 bytes) or to the mixing shows here,
    // and would turn away every password already stored.
    struct Cas {
        QByteArray message;
        const char* texte;
    };
    // The lengths 63, 64, 65 and 128 surround the 64-byte block, where a padding mistake would
    // show. The 64 zero bytes check that zeros are hashed as content and not taken for padding.
    const Cas cas[] = {
        {QByteArray(), "A995C974BCFF6CA38B40E2427AACAFEC"},
        {EteEuroAnsi, "2B33C723151EF1D6DBA6302FFC4AAD9B"},
        {QByteArray("motdepasse"), "F375536907EFEF763E60ACF9C48C39E1"},
        {QByteArray(63, 'a'), "F58C48E2A6FC3B986F84BD2588B3FBF2"},
        {QByteArray(64, 'a'), "46FBD5B859F6B36D8358EDB31812BC30"},
        {QByteArray(65, 'a'), "CB1B7071F2EDC119948E57449C3256E9"},
        {QByteArray(128, 'a'), "11A33DDF322E3607011B2E32E2BA2457"},
        {QByteArray(64, '\0'), "FBE0BF11A1755F0DCB3CFDA8CCF7A589"},
        {TousLesOctets(), "E5CCDE4238FCB8CCEF90F192B6E3C4BA"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(HashToString(HashOctets(c.message)), QString::fromLatin1(c.texte));
    }
}

TEST(Lea, TheMessageIsCutIntoBlocksTheLastOneCarryingThe0x80Mark)
{
    // Distinct non-zero bytes, so that a byte out of place changes the blocks.
    QByteArray message;
    for (int i = 0; i < 65; ++i)
        message.append(static_cast<char>(i + 1));
    // Starts from a block of zeros and copies the bytes over its beginning, so what follows the
    // mark is zero. The copy checks no bounds: debut must not be longer than the block.
    const auto bloc = [](const QByteArray& debut) {
        TLEABlock b{};
        std::copy(debut.cbegin(), debut.cend(), b.begin());
        return b;
    };
    const QByteArray marque = Octets({0x80});
    struct Cas {
        int taille;
        std::vector<TLEABlock> blocs;
    };
    // With 63 bytes the mark takes the 64th place and one block is enough. With 64 the block is
    // full, so the mark opens a second one. With 65 the second block holds byte 65, then the mark.
    // No block carries the message length.
    const Cas cas[] = {
        {0, {bloc(marque)}},
        {1, {bloc(message.left(1) + marque)}},
        {63, {bloc(message.left(63) + marque)}},
        {64, {bloc(message.left(64)), bloc(marque)}},
        {65, {bloc(message.left(64)), bloc(message.mid(64, 1) + marque)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.taille);
        // LEAInternal updates the digest in place, so each block is mixed into the result of the
        // one before and their order matters.
        TLEADigest attendu = LEAInitialState;
        for (const auto& b : c.blocs)
            LEAInternal(attendu, b);
        EXPECT_EQ(HashOctets(message.left(c.taille)), attendu);
    }
}

TEST(Lea, AnEmptyMessageIsHashedWithoutABuffer)
{
    // A null pointer is accepted when the length is zero, and gives the digest of the empty
    // message.
    EXPECT_EQ(Hash(nullptr, 0), HashOctets(QByteArray()));
    EXPECT_EQ(HashStr(QString()), HashOctets(QByteArray()));
}

TEST(Lea, DistinctMessagesOfTheBoundaryLengthsHaveDistinctDigests)
{
    std::vector<QByteArray> messages = {QByteArray()};
    for (const int n : {1, 62, 63, 64, 65, 127, 128, 129}) {
        messages.push_back(QByteArray(n, 'a'));
        messages.push_back(QByteArray(n, '\0'));
    }
    // Bytes that look like the padding, and a change in the very last byte.
    for (const int n : {63, 64}) {
        // 63 'a' and a real 0x80 fill a block with the same bytes as the padded message of 63 'a'.
        // The digests differ because the 64-byte message is followed by one more block holding its
        // own mark.
        messages.push_back(QByteArray(n, 'a') + Octets({0x80}));
        messages.push_back(QByteArray(n, 'a') + Octets({0x80, 0x00}));
    }
    for (const int n : {62, 63, 64})
        messages.push_back(QByteArray(n, 'a') + 'b');

    // The set drops duplicates, so its size equals the number of messages only if no two texts
    // coincide.
    QSet<QString> textes;
    for (const auto& m : messages)
        textes.insert(HashToString(HashOctets(m)));
    EXPECT_EQ(textes.size(), static_cast<qsizetype>(messages.size()));
}

TEST(Lea, TheSameInputAlwaysGivesTheSameDigest)
{
    const QString motDePasse = QStringLiteral("Mon mot de passe");
    EXPECT_EQ(HashStr(motDePasse), HashStr(motDePasse));
    // Latin-1 gives the same bytes as Windows-1252 here because the text is plain ASCII.
    EXPECT_EQ(HashStr(motDePasse), HashOctets(motDePasse.toLatin1()));
}

TEST(Lea, AnAccentedPasswordIsHashedOnItsWindows1252Bytes)
{
    const QString texte = QStringLiteral("Été€");
    EXPECT_EQ(HashStr(texte), HashOctets(EteEuroAnsi));
    EXPECT_EQ(HashToString(HashStr(texte)), QStringLiteral("2B33C723151EF1D6DBA6302FFC4AAD9B"));
    // UTF-8 would give 8 bytes (2 + 1 + 2 + 3) instead of 4, hence another digest.
    EXPECT_NE(HashStr(texte), HashOctets(texte.toUtf8()));
}

TEST(Lea, TheTextGivesTheFirstFourWordsAsEightCapitalDigits)
{
    TLEADigest d{};
    d[0] = 0x1;
    d[1] = 0xABCDEF;
    d[2] = 0;
    d[3] = 0xFFFFFFFF;
    // Words past the fourth are set to show that they leave no trace in the text.
    d[4] = 0x12345678;
    d[15] = 0x9ABCDEF0;
    EXPECT_EQ(HashToString(d), QStringLiteral("0000000100ABCDEF00000000FFFFFFFF"));
}

TEST(Lea, ADigestTextHasThirtyTwoHexadecimalDigits)
{
    struct Cas {
        QString texte;
        bool attendu;
    };
    // Apart from the texts of 31 and 33 characters and the empty one, the refused texts have the
    // right length, so it is a single character that rules them out.
    const Cas cas[] = {
        {QStringLiteral("0123456789abcdefABCDEF0123456789"), true},
        {QStringLiteral("00000000000000000000000000000000"), true},
        {QStringLiteral("0123456789abcdefABCDEF012345678"), false},
        {QStringLiteral("0123456789abcdefABCDEF01234567890"), false},
        {QString(), false},
        {QStringLiteral("0123456789abcdefABCDEF012345678g"), false},
        {QStringLiteral("0123456789abcdef ABCDEF012345678"), false},
        {QStringLiteral("0123456789abcdefABCDEF01234567É8"), false},
        // Digits of other scripts are not hexadecimal digits here.
        {QStringLiteral("0123456789abcdefABCDEF012345678١"), false},
        {QStringLiteral("0123456789abcdefABCDEF012345678０"), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(IsHashString(c.texte), c.attendu);
    }
}

TEST(Lea, ADigestTextIsReadBackWordByWordInCapitalsOrSmallLetters)
{
    TLEADigest attendu{};
    attendu[0] = 0x01234567;
    attendu[1] = 0x89ABCDEF;
    attendu[2] = 0xFEDCBA98;
    attendu[3] = 0x76543210;
    const QString majuscules = QStringLiteral("0123456789ABCDEFFEDCBA9876543210");
    // The whole digest is compared, so words 4 to 15 must come back as zero.
    EXPECT_EQ(StringToHash(majuscules), attendu);
    EXPECT_EQ(StringToHash(majuscules.toLower()), attendu);
    EXPECT_EQ(HashToString(StringToHash(majuscules.toLower())), majuscules);
}

TEST(Lea, ATextThatIsNoDigestReadsBackAsZeros)
{
    const TLEADigest zeros{};
    // In turn: empty, one digit short, one digit too many, and the right length with a letter that
    // is no digit.
    for (const QString& texte : {QString(), QStringLiteral("0123456789ABCDEFFEDCBA987654321"), QStringLiteral("0123456789ABCDEFFEDCBA98765432100"),
             QStringLiteral("0123456789ABCDEFFEDCBA987654321G")}) {
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(StringToHash(texte), zeros);
    }
}

TEST(Lea, TwoDigestsCompareOnTheirFirstFourWords)
{
    const TLEADigest base = HashStr(QStringLiteral("motdepasse"));
    for (std::size_t i = 0; i < base.size(); ++i) {
        SCOPED_TRACE(i);
        TLEADigest autre = base;
        // Flips the top bit of a single word. A difference in words 0 to 3 must be seen, and one
        // in words 4 to 15 ignored, since the stored text does not hold them.
        autre[i] ^= 0x80000000;
        EXPECT_EQ(SameHash(base, autre), i >= 4);
        EXPECT_EQ(SameHash(autre, base), i >= 4);
    }
}

TEST(Lea, ThePasswordIsCheckedAgainstItsStoredText)
{
    const QString stocke = HashToString(HashStr(QStringLiteral("Secret€1")));
    EXPECT_TRUE(SameHash(HashStr(QStringLiteral("Secret€1")), StringToHash(stocke)));
    EXPECT_FALSE(SameHash(HashStr(QStringLiteral("secret€1")), StringToHash(stocke)));
    // A damaged stored text reads back as zeros and lets no password in.
    EXPECT_FALSE(SameHash(HashStr(QStringLiteral("Secret€1")), StringToHash(stocke.left(31))));
}
