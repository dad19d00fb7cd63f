// Limit and wrap arithmetic of the view steps, on plain numbers.
#include "ViewLimits.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double in;
    double out;
};

TEST(ViewLimits, WrapDegreeMakesAtMostOneCorrection)
{
    const Case cases[] = {
        {345.0 + 15.0, 0.0},     // 360 is past 359.999
        {0.0 - 15.0, 345.0},
        {350.0 + 15.0, 5.0},
        {300.0 + 90.0, 30.0},
        {359.999, 359.999},      // strict: exactly at the threshold stays
        {359.9995, 359.9995 - 360.0},
        {-0.001, -0.001},        // strict below as well
        {-0.0015, -0.0015 + 360.0},
        {0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WrapDegree(c.in), c.out) << c.in;
}

TEST(ViewLimits, DltDegreeWidensBothEndsByAThousandth)
{
    const Case cases[] = {
        {15.0 - 10.0, 5.0},
        {5.0 - 10.0, 0.0},
        {85.0 + 10.0, 90.0},
        {90.0 + 0.01, 90.0},
        {0.0 - 0.01, 0.0},
        {90.0005, 90.0005},
        {-0.0005, -0.0005},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LimitDltDegree(c.in), c.out) << c.in;
}

TEST(ViewLimits, HoldToLimitsIsTwoComparisons)
{
    EXPECT_DOUBLE_EQ(HoldToLimits(9500.0 + 1000.0, 1.0, 10000.0), 10000.0);
    EXPECT_DOUBLE_EQ(HoldToLimits(500.0 - 1000.0, 1.0, 10000.0), 1.0);
    EXPECT_DOUBLE_EQ(HoldToLimits(37.5 + 1.0, 1.0, 10000.0), 38.5);
    EXPECT_DOUBLE_EQ(HoldToLimits(29.5 + 1.0, MinCoefE, MaxCoefE), 30.0);
    EXPECT_DOUBLE_EQ(HoldToLimits(-2.5 - 1.0, MinCoefE, MaxCoefE), -3.0);
    EXPECT_DOUBLE_EQ(HoldToLimits(3.0 + 0.1, MinCoefYUV, MaxCoefYUV), 3.0);
}

} // namespace
