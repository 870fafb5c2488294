#pragma once
// What the window manager does to the program's windows that the toolkit
// does not report: another window made active while none of ours had the
// keyboard, another desktop shown, a window of ours left under another
// program's window.

#include "platform/foreground.h"

#include <functional>
#include <memory>

namespace platform {

// On X, the root window's _NET_ACTIVE_WINDOW and _NET_CURRENT_DESKTOP,
// read on a connection of our own; on Windows nothing is reported (taking
// the foreground there does not fail this way).
class WindowManagerEvents {
public:
    // activeChanged: the window manager made this window active (0: none).
    // desktopChanged: another desktop (workspace) shows. Both are called on
    // the user-interface thread.
    WindowManagerEvents(std::function<void(WindowHandle active)> activeChanged,
                        std::function<void()> desktopChanged);
    ~WindowManagerEvents();
    WindowManagerEvents(const WindowManagerEvents&) = delete;
    WindowManagerEvents& operator=(const WindowManagerEvents&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether an active window of ours surely has the keyboard. Not on XWayland
// under a Wayland compositor: the X server's focus may be ours while the
// compositor gives the keys elsewhere (weston), and no loss of it is
// reported then.
bool ActivationBringsTheKeyboard();

// Whether a window of another program lies over the window (or over the
// frame a window manager put around it), so that it is hidden from view.
bool IsCoveredByAnotherProgram(WindowHandle window);

}  // namespace platform
