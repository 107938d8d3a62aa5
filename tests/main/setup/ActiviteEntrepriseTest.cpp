// The activities of one kind only.
#include "ActiviteEntreprise.h"

#include <gtest/gtest.h>

// Checks two predicates that sort activity codes into goods only, services only, or neither; a
// code listed for one must fail the other, and -1 fails both.
TEST(CodeActivite, ActivitiesOfASingleKind)
{
    for (int code : {0, 5, 10, 15, 20, 30, 45, 55, 65})
        EXPECT_TRUE(ActiviteBiensSeuls(code) && !ActiviteServicesSeuls(code)) << code;
    for (int code : {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67})
        EXPECT_TRUE(ActiviteServicesSeuls(code) && !ActiviteBiensSeuls(code)) << code;
    for (int code : {1, 2, 6, 11, 21, 46, 66, -1})
        EXPECT_FALSE(ActiviteBiensSeuls(code) || ActiviteServicesSeuls(code)) << code;
}
