#pragma once
// The monitor under the pointer, its dpi and the taskbar's side: what every
// window places and scales itself by. The launcher's pointer handler writes
// it; every other window reads it through a const reference.

#include "platform/taskbar.h"

#include <QRect>

class QPoint;
class QScreen;

class TScreenContext {
public:
    // The monitor nearest the screen's origin, until the pointer is seen.
    TScreenContext();

    // Null only without any monitor.
    QScreen* CurrentMonitor() const { return monitor_; }
    // The current monitor, else the primary one; null only without any.
    QScreen* MonitorOrPrimary() const;
    int PixelsPerInch() const { return PixelsPerInch(monitor_); }
    platform::TTaskbarPosition TaskbarPosition() const { return taskbar_; }

    // Writers.
    // Takes the monitor nearest the point.
    void MoveTo(const QPoint& point);
    // Where the pointer can go without MoveTo taking another monitor: the
    // current monitor, unless another one overlaps it; empty when the point
    // is not on it.
    QRect QuietArea(const QPoint& point) const;
    void DetectTaskbarPosition();

    // The dpi of a monitor, as the layout scales by it; 96 without one.
    static int PixelsPerInch(const QScreen* screen);
    // The monitor that holds the point, else the one nearest to it.
    static QScreen* ScreenNearest(const QPoint& point);

private:
    QScreen* monitor_ = nullptr;
    platform::TTaskbarPosition taskbar_ = platform::ttpBottomOrSide;
};
