/*
 * Checks where an edge panel sits and how big it may be. Its left edge is the free width times the
 * offset percent, its top depends on which edge the taskbar uses, and its size is clamped between
 * two pixels and the monitor.
 */
#include "edgepanel/EdgePanelPlacement.h"

#include <gtest/gtest.h>

TEST(EdgePanelPlacement, LeftFromTheOffsetInSinglePrecision) {
    struct Case {
        QRect monitor;
        int width, offset, left;
    };
    const QRect full(0, 0, 1920, 1080);
    // Each case expects the monitor's left plus (monitor width − panel width) × offset/100,
    // truncated: 1840 × 0.33 = 607.2 gives 607, and offsets below 0 or above 100 act as 0 and 100.
    for (const Case& c : {Case{full, 80, 50, 920}, Case{full, 80, 33, 607}, Case{full, 80, 0, 0},
                          Case{full, 80, 100, 1840},
                          // 2260 × 0.699999988 = 1581.99997…, not 1582.
                          Case{QRect(0, 0, 2560, 1440), 300, 70, 1581},
                          Case{QRect(1920, 0, 1280, 1024), 80, 50, 1920 + 600},
                          Case{QRect(-1280, 0, 1280, 1024), 80, 100, -80},
                          // Hand-edited offsets count as the nearer end.
                          Case{full, 80, -20, 0}, Case{full, 80, 150, 1840}})
        EXPECT_EQ(EdgePanelLeft(c.monitor, c.width, c.offset), c.left) << c.width << " at " << c.offset;
}

TEST(EdgePanelPlacement, TopAgainstTheEdgeAwayFromATopTaskbar) {
    const QRect monitor(1920, 200, 1280, 1024);
    // With the taskbar at the bottom or side, the panel hangs from the monitor's top.
    EXPECT_EQ(EdgePanelTop(monitor, 5, platform::ttpBottomOrSide), 200);
    // Flush with the bottom edge, inside a monitor whose top is not 0.
    EXPECT_EQ(EdgePanelTop(monitor, 5, platform::ttpTop), 200 + 1024 - 5);
}

TEST(EdgePanelPlacement, SizeStaysBetweenTwoPixelsAndTheMonitor) {
    const QSize monitor(1920, 1080);
    EXPECT_EQ(EdgePanelSize(80, 5, monitor), QSize(80, 5));
    EXPECT_EQ(EdgePanelSize(2, 2, monitor), QSize(2, 2));
    EXPECT_EQ(EdgePanelSize(5000, 5, monitor), QSize(1920, 5));
    EXPECT_EQ(EdgePanelSize(80, 5000, monitor), QSize(80, 1080));
    EXPECT_EQ(EdgePanelSize(0, -4, monitor), QSize(2, 2));
    EXPECT_EQ(EdgePanelSize(1, 1, monitor), QSize(2, 2));
    // A default QSize still yields 2×2, so the two-pixel floor wins over the monitor limit.
    EXPECT_EQ(EdgePanelSize(80, 5, QSize()), QSize(2, 2));
    // The widest panel then sits flush on its monitor at any offset.
    const QSize wide = EdgePanelSize(5000, 5, monitor);
    // At full monitor width no free width is left, so 70 percent of zero puts the panel at the
    // monitor's left.
    EXPECT_EQ(EdgePanelLeft(QRect(QPoint(0, 0), monitor), wide.width(), 70), 0);
}
