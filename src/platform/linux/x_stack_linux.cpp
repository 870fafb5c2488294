/*
 * Reads the X server's window tree for the stacking decisions. TopLevel climbs from a window to
 * the root's child that holds it, StackFrom lists the root's children from that one upward, and
 * ClientMask takes the id mask from Qt's connection. Callers wrap these reads in IgnoredXErrors,
 * because a window may vanish between queries.
 */
#include "platform/linux/x_stack_linux.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>

namespace platform::detail {

std::uint32_t ClientMask() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
    // resource_id_mask covers the id bits a client may vary; the remaining bits are the same in
    // every id that client makes.
    return setup ? setup->resource_id_mask : 0;
}

namespace {

// Returning 0 discards the error, where Xlib's default handler would end the program.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool HasWmState(Display* display, Window window, Atom wmState) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asking for zero length still reports the property's type, and a type of 0 means the window
    // has no WM_STATE.
    XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != 0;
}

bool HoldsClient(Display* display, Window window, Atom wmState) {
    if (HasWmState(display, window, wmState)) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    bool holds = false;
    // Only direct children are checked, since a manager's frame holds its client one level down.
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !holds; ++i) holds = HasWmState(display, children[i], wmState);
        if (children) XFree(children);
    }
    return holds;
}

}  // namespace

XWindowId TopLevel(Display* display, XWindowId window) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        // The root's parent is 0, so a window passed in as the root is returned as it is.
        if (parent == root || !parent) return window;
        window = parent;
    }
}

std::vector<TStackedWindow> StackFrom(Display* display, XWindowId ours) {
    std::vector<TStackedWindow> stack;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return stack;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool above = false;
    for (unsigned int i = 0; i < count; ++i) {
        // XQueryTree lists children bottom first, so every child after ours lies above it. A child
        // whose attributes cannot be read is left out.
        above = above || children[i] == ours;
        XWindowAttributes a;
        if (!above || !XGetWindowAttributes(display, children[i], &a)) continue;
        TStackedWindow w;
        w.Id = std::uint32_t(children[i]);
        w.X = a.x;
        w.Y = a.y;
        // x and y name the outer corner, border included, so twice the border is added: a 100-wide
        // window with a 2-pixel border spans 104.
        w.Width = a.width + 2 * a.border_width;
        w.Height = a.height + 2 * a.border_width;
        // An input-only window shows nothing: it neither covers ours nor
        // needs to be gone over.
        w.Viewable = a.map_state == IsViewable && a.c_class == InputOutput;
        w.OverrideRedirect = a.override_redirect;
        // This is looked up only for viewable override-redirect windows, the only ones the rule
        // tests it on, which spares a tree query for the rest.
        w.HoldsClient = w.Viewable && w.OverrideRedirect && HoldsClient(display, children[i], wmState);
        stack.push_back(w);
    }
    if (children) XFree(children);
    return stack;
}

IgnoredXErrors::IgnoredXErrors(Display* display) : display_(display) {
    // Syncing first sends errors from earlier requests to the handler that was there before this
    // one.
    XSync(display_, False);
    previous_ = reinterpret_cast<int (*)(Display*, void*)>(XSetErrorHandler(IgnoreError));
}

IgnoredXErrors::~IgnoredXErrors() {
    // Syncing again before restoring makes this scope's errors reach IgnoreError while it is still
    // installed.
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

}  // namespace platform::detail
