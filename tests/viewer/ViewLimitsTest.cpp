// The thresholds of the angle wrap and the angle-step limit, on plain
// numbers: the buttons cannot land exactly on them.
#include "ViewLimits.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double in;
    double out;
};

TEST(ViewLimits, WrapDegreeMakesAtMostOneCorrection) {
    const Case cases[] = {
        {345.0 + 15.0, 0.0},  // 360 is past 359.999
        {0.0 - 15.0, 345.0},          {350.0 + 15.0, 5.0},
        {300.0 + 90.0, 30.0},         {359.999, 359.999},  // strict: exactly at the threshold stays
        {359.9995, 359.9995 - 360.0}, {-0.001, -0.001},    // strict below as well
        {-0.0015, -0.0015 + 360.0},   {0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WrapDegree(c.in), c.out) << c.in;
}

TEST(ViewLimits, DltDegreeWidensBothEndsByAThousandth) {
    const Case cases[] = {
        {15.0 - 10.0, 5.0}, {5.0 - 10.0, 0.0},  {85.0 + 10.0, 90.0}, {90.0 + 0.01, 90.0},
        {0.0 - 0.01, 0.0},  {90.0005, 90.0005}, {-0.0005, -0.0005},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LimitDltDegree(c.in), c.out) << c.in;
}

}  // namespace
