#pragma once
// The mouse wheel over the launcher: one line step of the scroll box per
// notch, and only while the pointer is strictly inside the scroll box.

#include <QPoint>
#include <QRect>

class TWheelSteps {
public:
    // The line steps for one wheel event (positive: down), given the scroll
    // box and the pointer in the window's client coordinates. Fine-grained
    // wheels add up until they make a notch.
    int Take(const QRect& scrollBox, const QPoint& pointer, int angleDelta);

private:
    int remainder_ = 0;
};
