/*
 * Tests the launcher's position on its monitor. LauncherLeft turns a horizontal offset into a left
 * edge for a launcher 443 pixels wide, and LauncherTop puts the launcher against the monitor edge
 * away from a top taskbar.
 */
#include "layout/Placement.h"

#include <gtest/gtest.h>

TEST(Placement, LauncherLeftFollowsTheOffsetAndStaysOnTheMonitor) {
    const QRect primary(0, 0, 1920, 1080);
    struct Case {
        int offset;
        QRect monitor;
        int left;
    };
    // The expected values fit left = monitor.left + width * offset / 100 - 443 / 2, with halves
    // rounded to even and the result clamped into the monitor. Offset 10 gives -29.5, clamped to
    // 0. Offset 0 on the right monitor gives 1698.5, clamped to 1920. Offset 90 rounds to 1506 and
    // is clamped to 1920 - 443 = 1477. Offset 70 on a 2560 monitor gives 1570.5, rounded to 1570.
    for (const Case& c : {Case{0, QRect(1920, 0, 1920, 1080), 1920}, Case{10, primary, 0},
                          Case{25, primary, 258},   // 258.5: the half goes to even
                          Case{50, primary, 738},   // 738.5
                          Case{90, primary, 1477},  // 1506.5 → 1506, then pulled inside
                          Case{100, primary, 1477}, Case{70, QRect(0, 0, 2560, 1440), 1570}})
        EXPECT_EQ(LauncherLeft(c.offset, c.monitor, 443), c.left) << c.offset;
}

// The monitor starts at y = 100. Without a top taskbar the launcher is at the top edge (100); with
// one it is at the bottom edge, 100 + 1080 - 300 = 880.
TEST(Placement, LauncherTopMeetsTheEdgeAwayFromATopTaskbar) {
    const QRect monitor(0, 100, 1920, 1080);
    EXPECT_EQ(LauncherTop(platform::ttpBottomOrSide, monitor, 300), 100);
    EXPECT_EQ(LauncherTop(platform::ttpTop, monitor, 300), 880);
}
