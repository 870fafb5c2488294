#pragma once
// The rule that tells a taskbar along the top from the shell's rectangle.

#include "platform/taskbar.h"

namespace platform::detail {

// ttpTop when the shell gave the rectangle and its left, top and right lie
// within 10 pixels of the screen's left, top and right edges.
TTaskbarPosition TaskbarPositionFrom(bool gotRect, long left, long top, long right, int screenWidth);

}  // namespace platform::detail
