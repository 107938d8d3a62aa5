// The activity code of the company from the settings' answers, and its fund letter.
#include "CodeActivite.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The nine answers in their order: letter, goods, services and liberal services of a craftsman or
// trader, goods and liberal activity of a liberal profession, overseas, regulated, SSI.
struct Cas {
    const char* caisse;
    bool biensRSI, servicesRSI, liberalRSI, biensCIPAV, liberalCIPAV, outreMer, reglementee, ssi;
    int attendu;
};

int code(const Cas& c)
{
    return CalculCodeActivite(
        QLatin1String(c.caisse), c.biensRSI, c.servicesRSI, c.liberalRSI, c.biensCIPAV, c.liberalCIPAV, c.outreMer, c.reglementee, c.ssi);
}

} // namespace

TEST(CodeActivite, FollowsTheTableOfActivities)
{
    const Cas cas[] = {
        {"A", true, false, false, false, false, false, false, false, 0},
        {"A", true, true, false, false, false, true, false, false, 11},
        {"A", true, false, true, false, false, false, false, false, 2},
        {"A", false, true, true, false, false, false, false, false, 3}, // services, liberal or not
        {"A", false, false, true, false, false, true, false, false, 14},
        {"A", true, true, true, false, false, false, false, false, -1},
        {"A", false, false, false, false, false, false, false, false, -1},
        {"T", false, true, false, false, false, true, false, false, 33},
        {"T", false, true, true, false, false, false, false, false, 23},
        {"T", true, false, false, false, false, false, false, false, 20},
        {"T", true, true, false, true, true, true, true, true, 31}, // the liberal profession's answers play no part
        {"C", false, false, false, true, false, false, false, true, 5},
        {"C", false, false, false, true, false, false, false, false, 65},
        {"C", false, false, false, true, false, true, true, false, 55},
        {"C", true, true, false, true, false, false, true, false, 45}, // the craftsman's answers play no part
        {"C", false, false, false, true, true, true, false, false, 16},
        // a liberal activity with goods gives the mixed code whether it is the main one or not
        {"C", false, false, false, true, true, false, false, true, 6},
        {"C", false, false, false, false, true, false, false, true, 7},
        {"C", false, false, false, false, true, false, false, false, 67},
        {"C", false, false, false, false, true, false, true, true, 47},
        {"C", false, false, false, false, true, true, true, false, 57},
        {"C", true, false, false, false, false, false, false, true, -1},
        {"C", false, false, false, false, false, false, false, false, -1},
        {"X", true, false, false, true, false, false, false, false, -1},
        {"", true, false, false, true, false, false, false, false, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(code(c), c.attendu) << c.caisse << " " << c.biensRSI << c.servicesRSI << c.liberalRSI << c.biensCIPAV << c.liberalCIPAV
                                      << c.outreMer << c.reglementee << c.ssi;
}

TEST(CodeActivite, EveryCodeGivesBackTheLetterItWasBuiltFrom)
{
    std::set<int> codes;
    for (const char* caisse : {"A", "T", "C"})
        for (int reponses = 0; reponses < 256; ++reponses) {
            const auto oui = [reponses](int i) { return (reponses >> i & 1) != 0; };
            const Cas c{caisse, oui(0), oui(1), oui(2), oui(3), oui(4), oui(5), oui(6), oui(7), 0};
            const int activite = code(c);
            if (activite < 0)
                continue;
            codes.insert(activite);
            QString lettre = QStringLiteral("?");
            LettreActivite(activite, lettre);
            EXPECT_EQ(lettre, QLatin1String(caisse)) << activite;
        }
    // and every code of the table is reached
    std::set<int> table;
    for (int dizaine : {0, 1, 2, 3})
        for (int unite = 0; unite <= 4; ++unite)
            table.insert(dizaine * 10 + unite);
    for (int dizaine : {0, 1, 4, 5, 6})
        for (int unite = 5; unite <= 7; ++unite)
            table.insert(dizaine * 10 + unite);
    EXPECT_EQ(codes, table);
    for (int inconnu : {-1, 8, 9, 25, 40, 44, 48, 54, 64, 68}) {
        QString lettre = QStringLiteral("T");
        LettreActivite(inconnu, lettre);
        EXPECT_EQ(lettre, QStringLiteral("T")) << inconnu;
    }
}
