/*
 * Computes the launcher's left and top edges on a monitor from the offset percentage and the
 * taskbar's position.
 */
#include "layout/Placement.h"

#include "config/Scaling.h"

int LauncherLeft(int offset, const QRect& monitor, int formWidth) {
    const int l = monitor.left();
    const int wm = monitor.width();
    // 0, 100 and 50 are exact; for other offsets, e.g. width 1920, form 400, offset 25: 480 - 200
    // = 280, clamped inside the monitor.
    if (offset == 0) return l;
    if (offset == 100) return l + wm - formWidth;
    if (offset == 50) return l + RoundHalfEven(wm / 2.0 - formWidth / 2.0);
    // The ratio is held in single precision; the product is not.
    const float p = float(offset) / 100.0f;
    int left = l + RoundHalfEven(double(wm) * double(p) - formWidth / 2.0);
    if (left < l)
        left = l;
    else if (left + formWidth > l + wm)
        left = l + wm - formWidth;
    return left;
}

int LauncherTop(platform::TTaskbarPosition taskbar, const QRect& monitor, int formHeight) {
    // ttpBottomOrSide puts it at the monitor's top; otherwise against the bottom edge.
    return taskbar == platform::ttpBottomOrSide ? monitor.top() : monitor.top() + monitor.height() - formHeight;
}
