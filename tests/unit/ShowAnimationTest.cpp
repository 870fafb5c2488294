/*
 * Tests the part of the launcher window shown at each point of a show animation, given width,
 * height and progress from 0 to 1.
 */
#include "launcher/ShowAnimation.h"

#include <gtest/gtest.h>

TEST(ShowAnimation, DropDownGrowsFromThePanelsEdge) {
    EXPECT_EQ(DropDownReveal(443, 200, 0.0, platform::ttpBottomOrSide), QRect(0, 0, 443, 0));
    // Growing down from the top, the height is progress times the full height: 0.5 of 200 gives
    // 100.
    EXPECT_EQ(DropDownReveal(443, 200, 0.5, platform::ttpBottomOrSide), QRect(0, 0, 443, 100));
    EXPECT_EQ(DropDownReveal(443, 200, 1.0, platform::ttpBottomOrSide), QRect(0, 0, 443, 200));
    // Standing on the bottom edge, it grows upwards.
    EXPECT_EQ(DropDownReveal(443, 200, 0.25, platform::ttpTop), QRect(0, 150, 443, 50));
    // Progress past 1 gives the full rectangle and no more.
    EXPECT_EQ(DropDownReveal(443, 200, 2.0, platform::ttpTop), QRect(0, 0, 443, 200));
}

TEST(ShowAnimation, GrowStaysCentredAndEndsWhole) {
    const QRect start = GrowReveal(400, 200, 0.0);
    EXPECT_EQ(start.center(), QRect(0, 0, 400, 200).center());
    EXPECT_LT(start.width(), 400);
    EXPECT_EQ(GrowReveal(400, 200, 1.0), QRect(0, 0, 400, 200));
}
