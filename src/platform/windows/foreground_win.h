#pragma once
// The last resort of taking the foreground clicks into the window; this
// says whether such a click would reach it.

#include <windows.h>

namespace platform::detail {

// True when a click on the screen point reaches the window: no other window
// lies above it there, the point is inside the window's region, and the
// window is not see-through.
bool ClickLandsOn(HWND window, POINT point);

}  // namespace platform::detail
