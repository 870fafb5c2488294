/*
 * Pins the rounding of MulDiv, which multiplies then divides with halves going away from zero and
 * gives -1 for a zero divisor, and of RoundHalfEven, which sends halves to the even neighbour.
 */
#include "config/Scaling.h"

#include <gtest/gtest.h>

TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 144, 96), 8);    // 7.5
    EXPECT_EQ(MulDiv(-5, 144, 96), -8);
    EXPECT_EQ(MulDiv(100, 144, 96), 150);
    EXPECT_EQ(MulDiv(22, 120, 96), 28);  // 27.5
    EXPECT_EQ(MulDiv(7, 1, 3), 2);       // 2.33
    EXPECT_EQ(MulDiv(1000000000, 3, 4), 750000000);  // the product needs 64 bits
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Scaling, RoundSendsHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}
