#include "layout/WheelSteps.h"

namespace {
constexpr int kNotch = 120;  // angle delta of one wheel notch, in eighths of a degree
}

int TWheelSteps::Take(const QRect& box, const QPoint& p, int angleDelta) {
    const bool inside = box.left() < p.x() && p.x() < box.left() + box.width() && box.top() < p.y() &&
                        p.y() < box.top() + box.height();
    if (!inside) {
        remainder_ = 0;
        return 0;
    }
    remainder_ += angleDelta;
    const int notches = remainder_ / kNotch;
    remainder_ -= notches * kNotch;
    return -notches;  // turning the wheel away from the user scrolls up
}
