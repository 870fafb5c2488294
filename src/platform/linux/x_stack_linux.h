#pragma once
// The stacking order of the root window's children as the X server has it,
// read for the decisions of stacking_linux.h.

#include "platform/linux/stacking_linux.h"

#include <cstdint>
#include <vector>

// Xlib's own names, declared without its header: its macros (None, Bool,
// Status…) must come after every Qt header of the file that includes this.
struct _XDisplay;

namespace platform::detail {

using XWindowId = unsigned long;

// The bits of a window id that tell which client made it, from Qt's
// connection: our own windows are Qt's. 0 without an X connection.
std::uint32_t ClientMask();

// While one lives, errors on the connection are ignored: a window may go
// while it is looked at; that is no fault. Synced at both ends.
class IgnoredXErrors {
public:
    explicit IgnoredXErrors(_XDisplay* display);
    ~IgnoredXErrors();
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    _XDisplay* display_;
    int (*previous_)(_XDisplay*, void*);
};

// The child of the root that holds the window: the window itself, or a
// window manager's frame around it; 0 when it is gone.
XWindowId TopLevel(_XDisplay* display, XWindowId window);

// The root's children from `ours` up, bottom first; what lies below ours is
// left unread.
std::vector<TStackedWindow> StackFrom(_XDisplay* display, XWindowId ours);

}  // namespace platform::detail
