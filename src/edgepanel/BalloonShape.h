#pragma once
// The welcome balloon's geometry and picture: a speech balloon whose arrow
// points at the middle of the edge panel, hanging below a panel on the top
// edge or standing above a panel on the bottom edge.

#include "config/Settings.h"
#include "platform/taskbar.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

inline constexpr int BalloonArrowHeight = 20;  // A
inline constexpr int BalloonArrowTip = 24;     // from the balloon's left edge
inline constexpr int BalloonLabelGap = 10;
inline constexpr TColor BalloonFillColor = 0x00C8FAFF;

// P: 13 pixels at 96 dpi, scaled to the monitor.
int BalloonMargin(int ppi);

struct TBalloonGeometry {
    QRect Window;    // on the screen
    QPoint Msg1Pos;  // the labels, inside the window
    QPoint Msg2Pos;
};

// panel: the edge panel window's rectangle on the screen. The window is as
// wide as the second, longer text plus the margins.
TBalloonGeometry BalloonGeometry(const QRect& panel, platform::TTaskbarPosition taskbar, int margin,
                                 int msg1Height, const QSize& msg2Size);

// The outline's seven points in drawing order; the first two and the last
// form the arrow.
std::array<QPoint, 7> BalloonPolygon(int width, int height, platform::TTaskbarPosition taskbar);

// Makes `image` a width × height RGB32 picture: the polygon filled with
// BalloonFillColor inside a one-pixel black outline, TransparentColor
// around it. No antialiasing, so the key stays exact.
void DrawBalloon(QImage& image, int width, int height, platform::TTaskbarPosition taskbar);
