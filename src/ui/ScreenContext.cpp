/*
 * Tracks one current monitor and the taskbar side. MoveTo picks the monitor nearest a point, and
 * QuietArea tells the caller how far the pointer may go before MoveTo needs calling again.
 */
#include "ui/ScreenContext.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <algorithm>

TScreenContext::TScreenContext()
    : monitor_(ScreenNearest(QPoint(0, 0))), taskbar_(platform::DetectTaskbarPosition()) {}

QScreen* TScreenContext::MonitorOrPrimary() const {
    return monitor_ ? monitor_ : QGuiApplication::primaryScreen();
}

void TScreenContext::MoveTo(const QPoint& point) { monitor_ = ScreenNearest(point); }

QRect TScreenContext::QuietArea(const QPoint& point) const {
    if (!monitor_ || !monitor_->geometry().contains(point)) return {};
    for (const QScreen* other : QGuiApplication::screens())
        if (other != monitor_ && other->geometry().intersects(monitor_->geometry())) return {};
    return monitor_->geometry();
}

void TScreenContext::DetectTaskbarPosition() { taskbar_ = platform::DetectTaskbarPosition(); }

int TScreenContext::PixelsPerInch(const QScreen* screen) {
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QScreen* TScreenContext::ScreenNearest(const QPoint& point) {
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // This is the distance to the rectangle, 0 inside it; QRect's right() and bottom() are its
        // last pixel. For example, point x 2000 against 0 to 1919 gives dx 81.
        const qint64 dx = point.x() < g.left() ? g.left() - point.x() : std::max(0, point.x() - g.right());
        const qint64 dy = point.y() < g.top() ? g.top() - point.y() : std::max(0, point.y() - g.bottom());
        const qint64 distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}
