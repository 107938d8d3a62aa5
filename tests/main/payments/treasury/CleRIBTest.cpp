// The account number of a RIB as digits and the key's remainder.
#include "CleRIB.h"

#include <gtest/gtest.h>

TEST(CleRIB, TheAccountNumberBecomesElevenDigitsFromTheRight)
{
    const struct {
        const char* Compte;
        const char* Chiffres;
    } cas[] = {
        {"12345678901", "12345678901"},
        // Letters by their groups: A and J 1, B, K and S 2, I, R and Z 9.
        {"AJBKSIRZ", "00011222999"},
        {"0000000Z123", "00000009123"},
        // Characters other than digits and capitals take no place.
        {"12-34 5a", "00000012345"},
        {"", "00000000000"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CompteRIBEnChiffres(QString::fromLatin1(c.Compte)), QString::fromLatin1(c.Chiffres)) << c.Compte;
}

TEST(CleRIB, TheRemainderIsZeroForAMatchingKeyAndNothingForANonNumber)
{
    // 30002 00550 0000157845Z 02 is a published valid identifier.
    EXPECT_EQ(ResteCleRIB(QStringLiteral("30002"), QStringLiteral("00550"), QStringLiteral("0000157845Z"), QStringLiteral("02")), 0);
    EXPECT_EQ(ResteCleRIB(QStringLiteral("30002"), QStringLiteral("00550"), QStringLiteral("0000157845Z"), QStringLiteral("03")), 1);
    EXPECT_EQ(ResteCleRIB(QStringLiteral("3000A"), QStringLiteral("00550"), QStringLiteral("1"), QStringLiteral("02")), std::nullopt);
    EXPECT_EQ(ResteCleRIB(QStringLiteral("30002"), QString(), QStringLiteral("1"), QStringLiteral("02")), std::nullopt);
    EXPECT_EQ(ResteCleRIB(QStringLiteral("30002"), QStringLiteral("00550"), QStringLiteral("1"), QStringLiteral("0 ")), std::nullopt);
}
