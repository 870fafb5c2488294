/*
 * Places the welcome balloon beside the panel, gives its outline for that size, and draws it over
 * the key colour so that Balloon.cpp can cut the window to shape.
 */
#include "edgepanel/BalloonShape.h"

#include "config/Scaling.h"
#include "ui/EdgePanelImage.h"

#include <QPainter>
#include <algorithm>

// At 192 ppi the margin is 26 pixels.
int BalloonMargin(int ppi) { return MulDiv(13, ppi, 96); }

TBalloonGeometry BalloonGeometry(const QRect& panel, platform::TTaskbarPosition taskbar, int margin,
                                 int msg1Height, const QSize& msg2Size) {
    const int p = margin;
    const int a = BalloonArrowHeight;
    TBalloonGeometry g;
    // The arrow tip sits 24 pixels in from the window's left edge, so it lands on the panel's
    // middle: panel left 100, width 40 gives a window left of 96.
    const int left = panel.left() + panel.width() / 2 - BalloonArrowTip;
    const int width = p + msg2Size.width() + p;
    if (taskbar == platform::ttpTop) {
        g.Msg1Pos = QPoint(p, p);
        g.Msg2Pos = QPoint(p, g.Msg1Pos.y() + msg1Height + BalloonLabelGap);
        const int height = g.Msg2Pos.y() + msg2Size.height() + p + a;
        g.Window = QRect(left, panel.top() - height, width, height);
    } else {
        // The arrow runs along the top here, so the labels move down by A minus one pixel.
        g.Msg1Pos = QPoint(p, p + a - 1);
        g.Msg2Pos = QPoint(p, g.Msg1Pos.y() + msg1Height + BalloonLabelGap);
        const int height = g.Msg2Pos.y() + msg2Size.height() + p;
        g.Window = QRect(left, panel.top() + panel.height() + 1, width, height);
    }
    return g;
}

std::array<QPoint, 7> BalloonPolygon(int width, int height, platform::TTaskbarPosition taskbar) {
    const int a = BalloonArrowHeight;
    const int r = width - 3;
    const int h = height;
    if (taskbar == platform::ttpTop)
        return {QPoint(24, h - 2), QPoint(24, h - a), QPoint(2, h - a), QPoint(2, 2), QPoint(r, 2), QPoint(r, h - a),
                QPoint(42, h - a)};
    return {QPoint(24, 1), QPoint(24, a), QPoint(2, a), QPoint(2, h - 3), QPoint(r, h - 3), QPoint(r, a),
            QPoint(43, a)};
}

void DrawBalloon(QImage& image, int width, int height, platform::TTaskbarPosition taskbar) {
    // Sizes below 1 still give a one-pixel image; a null image is left unpainted.
    image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    if (image.isNull()) return;
    image.fill(ColorToRgb(TransparentColor));
    const std::array<QPoint, 7> points = BalloonPolygon(width, height, taskbar);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Pen width 0 is Qt's cosmetic one-pixel line.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QColor::fromRgb(ColorToRgb(BalloonFillColor)));
    painter.drawPolygon(points.data(), int(points.size()));
}
