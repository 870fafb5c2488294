/*
 * Checks the balloon shown beside an edge panel: its margin per monitor DPI, its window rectangle
 * and message positions next to a panel on the top or bottom edge, its seven-point outline with
 * the arrow, and the picture drawn from that outline, pixel by pixel. BalloonGeometry places the
 * window from the panel, margin, text height and text size. BalloonPolygon gives points relative
 * to that window, and DrawBalloon paints the same points.
 */
#include "edgepanel/BalloonShape.h"

#include "ui/EdgePanelImage.h"

#include <gtest/gtest.h>

#include <QPolygon>
#include <cstdlib>

namespace {

using platform::ttpBottomOrSide;
using platform::ttpTop;

// True when p lies on segment a–b. The cross product of b − a and p − a is zero only for collinear
// points; it is taken in 64 bits so large coordinates cannot overflow. p must also fall inside the
// segment's bounding box.
bool OnSegment(QPoint p, QPoint a, QPoint b) {
    const QPoint d = b - a;
    const QPoint e = p - a;
    if (qint64(d.x()) * e.y() != qint64(d.y()) * e.x()) return false;
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= p.y() &&
           p.y() <= std::max(a.y(), b.y());
}

}  // namespace

TEST(BalloonShape, MarginScalesWithTheMonitor) {
    // The margin is 13 × dpi / 96, rounded; 120 gives 16.25, so 16.
    EXPECT_EQ(BalloonMargin(96), 13);
    EXPECT_EQ(BalloonMargin(120), 16);
    EXPECT_EQ(BalloonMargin(144), 20);  // 19.5 rounds up
}

TEST(BalloonShape, HangsBelowAPanelOnTheTopEdge) {
    const QRect panel(920, 0, 80, 5);
    const TBalloonGeometry g = BalloonGeometry(panel, ttpBottomOrSide, 13, 18, QSize(240, 18));
    // Window left 936 is the panel's middle, 960, minus 24, which is the tip's x in the polygon.
    // The panel ends at row 4 and the window starts at row 6. Msg1Pos y 32 is margin 13 plus 20 −
    // 1, and Msg2Pos y 60 adds the 18 text height and a 10 gap.
    EXPECT_EQ(g.Window, QRect(936, 6, 13 + 240 + 13, 13 + 20 - 1 + 18 + 10 + 18 + 13));
    EXPECT_EQ(g.Msg1Pos, QPoint(13, 32));
    EXPECT_EQ(g.Msg2Pos, QPoint(13, 60));
    // The arrow tip lies under the middle of the panel, two empty rows below it.
    const QPoint tip = g.Window.topLeft() + BalloonPolygon(g.Window.width(), g.Window.height(), ttpBottomOrSide)[0];
    EXPECT_EQ(tip, QPoint(960, 7));
}

TEST(BalloonShape, StandsAboveAPanelOnTheBottomEdge) {
    const QRect panel(1921 + 920, 1075, 80, 5);
    // With the arrow at the bottom, the body starts right at the margin of 20. The height adds the
    // bottom margin and 20 arrow rows: 48 + 18 + 20 + 20 = 106.
    const TBalloonGeometry g = BalloonGeometry(panel, ttpTop, 20, 18, QSize(240, 18));
    EXPECT_EQ(g.Msg1Pos, QPoint(20, 20));
    EXPECT_EQ(g.Msg2Pos, QPoint(20, 48));
    EXPECT_EQ(g.Window.size(), QSize(20 + 240 + 20, 48 + 18 + 20 + 20));
    EXPECT_EQ(g.Window.left(), 1921 + 960 - 24);
    EXPECT_EQ(g.Window.bottom(), 1074);  // the row just above the panel
    const auto points = BalloonPolygon(g.Window.width(), g.Window.height(), ttpTop);
    EXPECT_EQ(g.Window.topLeft() + points[0], QPoint(1921 + 960, 1074 - 1));
}

TEST(BalloonShape, PolygonPointsForBothEdges) {
    using P = QPoint;
    // Pointing up, the tip is at (24, 1) and the arrow sides run down to row 20, where the body
    // begins. The body spans x 2 to w − 3 and y 20 to h − 3. Pointing down mirrors this: the tip
    // is at h − 2 and the body runs from row 2 to h − 20.
    const std::array<QPoint, 7> down{P(24, 1), P(24, 20), P(2, 20), P(2, 97), P(267, 97), P(267, 20), P(43, 20)};
    const std::array<QPoint, 7> up{P(24, 98), P(24, 80), P(2, 80), P(2, 2), P(267, 2), P(267, 80), P(42, 80)};
    EXPECT_EQ(BalloonPolygon(270, 100, ttpBottomOrSide), down);
    EXPECT_EQ(BalloonPolygon(270, 100, ttpTop), up);
}

// Every pixel: black on the outline, fill strictly inside, key outside.
TEST(BalloonShape, PictureIsTheOutlinedPolygonOnTheKey) {
    for (const auto taskbar : {ttpBottomOrSide, ttpTop}) {
        const int w = 120, h = 70;
        QImage image;
        DrawBalloon(image, w, h, taskbar);
        ASSERT_EQ(image.size(), QSize(w, h));
        const auto points = BalloonPolygon(w, h, taskbar);
        const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPoint p(x, y);
                bool outline = false;
                // An outline pixel is one that lies on any edge, including the closing edge from
                // the last point back to the first. Inside is decided by the odd-even rule.
                for (size_t i = 0; i < points.size(); ++i)
                    outline = outline || OnSegment(p, points[i], points[(i + 1) % points.size()]);
                const QRgb expected = outline                                       ? qRgb(0, 0, 0)
                                      : polygon.containsPoint(p, Qt::OddEvenFill) ? ColorToRgb(BalloonFillColor)
                                                                                  : ColorToRgb(TransparentColor);
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y << " taskbar " << int(taskbar);
            }
        // The arrow is open to the body: row A (or H − A) between its two sides is fill.
        const int baseRow = taskbar == ttpTop ? h - BalloonArrowHeight : BalloonArrowHeight;
        EXPECT_EQ(image.pixel(30, baseRow), ColorToRgb(BalloonFillColor));
    }
}
