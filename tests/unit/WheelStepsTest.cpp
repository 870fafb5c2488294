/*
 * TWheelSteps::Take turns wheel deltas into whole lines: -120 is one line down, +120 one line up.
 * It counts only while the pointer is inside the box, adds up partial notches and drops them when
 * the pointer leaves.
 */
#include "layout/WheelSteps.h"

#include <gtest/gtest.h>

// x = 10 and y = 10 (the box's first column and row) give 0, while (109, 59), which is right() and
// bottom(), still scrolls.
TEST(WheelSteps, OneLinePerNotchStrictlyInsideTheScrollBoxOnly) {
    const QRect box(10, 10, 100, 50);  // left 10, top 10, right edge at 110, bottom edge at 60
    const struct {
        QPoint pointer;
        int delta;
        int steps;
    } cases[] = {
        {{50, 30}, -120, 1},  {{50, 30}, 120, -1}, {{50, 30}, -360, 3},
        {{10, 30}, -120, 0},  {{110, 30}, -120, 0}, {{50, 10}, -120, 0}, {{50, 60}, -120, 0},
        {{11, 11}, -120, 1},  {{109, 59}, 120, -1}, {{50, 80}, -120, 0},  // the bottom bar
    };
    for (const auto& c : cases) {
        TWheelSteps wheel;
        EXPECT_EQ(wheel.Take(box, c.pointer, c.delta), c.steps) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(WheelSteps, FineGrainedDeltasAddUpToANotch) {
    TWheelSteps wheel;
    const QRect box(0, 0, 100, 100);
    EXPECT_EQ(wheel.Take(box, {50, 50}, -60), 0);
    EXPECT_EQ(wheel.Take(box, {50, 50}, -60), 1);
    EXPECT_EQ(wheel.Take(box, {50, 50}, -60), 0);
    EXPECT_EQ(wheel.Take(box, {50, 200}, -60), 0);  // leaving the box drops the part notch
    EXPECT_EQ(wheel.Take(box, {50, 50}, -60), 0);
}
