#pragma once
// Where the primary taskbar runs. With it along the top of the screen, the
// edge panel, the launcher and the balloon stand on the bottom edge.

#include "platform/foreground.h"

#include <cstdint>

namespace platform {

enum TTaskbarPosition : std::uint8_t { ttpTop = 0, ttpBottomOrSide = 1 };

// ttpBottomOrSide also when the position cannot be found.
TTaskbarPosition DetectTaskbarPosition();

// Keeps a window that is about to show out of taskbars, pagers and window
// lists. Called before each showing: a window manager may drop the request
// when the window hides. On Windows a tool window has no taskbar button
// anyway.
void KeepOffTaskbar(WindowHandle window);

}  // namespace platform
