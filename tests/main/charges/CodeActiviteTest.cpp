// The activity code of the company from its activity letter and the detail of what it sells.
#include "ActiviteEntreprise.h"

#include <gtest/gtest.h>

namespace {

struct Cas {
    const char* caisse;
    TDetailActivite detail;
    std::optional<int> attendu;
};

} // namespace

TEST(CodeActivite, FollowsTheTableOfActivities)
{
    // Biens, Services, Liberal, OutreMer, Reglementee, SSI
    const Cas cas[] = {
        {"A", {true, false, false, false, false, false}, 0},
        {"A", {true, true, false, true, false, false}, 11},
        {"A", {true, false, true, false, false, false}, 2},
        {"A", {false, true, true, false, false, false}, 3}, // services, liberal or not
        {"A", {false, false, true, true, false, false}, 14},
        {"A", {true, true, true, false, false, false}, std::nullopt}, // unchanged
        {"A", {}, std::nullopt},
        {"T", {false, true, false, true, false, false}, 33},
        {"T", {false, true, false, false, false, false}, 23},
        {"T", {true, false, false, false, false, false}, 20},
        {"C", {true, false, false, false, false, true}, 5},
        {"C", {true, false, false, false, false, false}, 65},
        {"C", {true, false, false, true, true, false}, 55},
        {"C", {true, true, false, false, true, false}, 45}, // services play no part for liberal professions
        {"C", {true, false, true, true, false, false}, 16},
        {"C", {false, false, true, false, false, true}, 7},
        {"C", {false, false, true, false, false, false}, 67},
        {"C", {false, false, true, false, true, true}, 47},
        {"C", {}, std::nullopt},
        {"X", {true, false, false, false, false, false}, std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CodeActivite(QLatin1String(c.caisse), c.detail), c.attendu)
            << c.caisse << " " << c.detail.Biens << c.detail.Services << c.detail.Liberal << c.detail.OutreMer << c.detail.Reglementee
            << c.detail.SSI;
}

TEST(CodeActivite, ActivitiesOfASingleKind)
{
    for (int code : {0, 5, 10, 15, 20, 30, 45, 55, 65})
        EXPECT_TRUE(ActiviteBiensSeuls(code) && !ActiviteServicesSeuls(code)) << code;
    for (int code : {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67})
        EXPECT_TRUE(ActiviteServicesSeuls(code) && !ActiviteBiensSeuls(code)) << code;
    for (int code : {1, 2, 6, 11, 21, 46, 66, -1})
        EXPECT_FALSE(ActiviteBiensSeuls(code) || ActiviteServicesSeuls(code)) << code;
}
