#pragma once
// Whether a window kept on top may be raised over what covers it. It goes
// over the windows a window manager stacks, never over a screen locker or
// another program's menu or tooltip: those go past the manager
// (override-redirect) and must stay on top while they show.

#include <cstdint>
#include <vector>

namespace platform::detail {

struct TStackedWindow {
    std::uint32_t Id = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;  // outer edges, borders included
    bool Viewable = true;
    bool OverrideRedirect = false;
    // The window or one of its children is a managed client (WM_STATE):
    // a window manager's frame, which some managers make override-redirect.
    bool HoldsClient = false;
};

// stack: the children of the root window, bottom first. ours: the one kept
// on top. Windows of our own program (same client id, under clientMask)
// never hold it back. False also when ours is not in the stack.
bool MayRaiseOver(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t clientMask);
// The highest of the windows that keep ours from being raised, to be
// watched until it goes; 0 when none does.
std::uint32_t HeldBackBy(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t clientMask);

// Whether a window of another client lies over the middle of ours, as a
// fullscreen window that a window manager keeps over it does. ours: the
// root's child that holds our window (a manager's frame, whose id is the
// manager's); ourWindow: the window itself, which names our client. False
// also when ours is not in the stack.
bool CoveredByAnother(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t ourWindow,
                      std::uint32_t clientMask);

}  // namespace platform::detail
