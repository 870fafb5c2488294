// The window asks for the "above" state through Qt, which a window manager
// honours. Over that, and without a window manager, the window is raised
// when the server reports it covered (VisibilityNotify), which happens only
// when another window is mapped, moved or raised over it. It is raised only
// over the windows a manager stacks (MayRaiseOver).
#include "platform/stay_on_top.h"

#include "platform/linux/stacking_linux.h"
#include "platform/linux/x_connection_linux.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <xcb/xcb.h>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// The bits of a window id that tell which client made it, from Qt's
// connection: our own windows are Qt's.
std::uint32_t ClientMask() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
    return setup ? setup->resource_id_mask : 0;
}

// A window may go while it is looked at; that is no fault.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool HasWmState(Display* display, Window window, Atom wmState) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != 0;
}

bool HoldsClient(Display* display, Window window, Atom wmState) {
    if (HasWmState(display, window, wmState)) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    bool holds = false;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !holds; ++i) holds = HasWmState(display, children[i], wmState);
        if (children) XFree(children);
    }
    return holds;
}

// The child of the root that holds the window: the window itself, or a
// window manager's frame around it.
Window TopLevel(Display* display, Window window) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || !parent) return window;
        window = parent;
    }
}

// The root's children, bottom first; what lies below ours is left unread.
std::vector<detail::TStackedWindow> StackFrom(Display* display, Window ours) {
    std::vector<detail::TStackedWindow> stack;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return stack;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool above = false;
    for (unsigned int i = 0; i < count; ++i) {
        above = above || children[i] == ours;
        XWindowAttributes a;
        if (!above || !XGetWindowAttributes(display, children[i], &a)) continue;
        detail::TStackedWindow w;
        w.Id = std::uint32_t(children[i]);
        w.X = a.x;
        w.Y = a.y;
        w.Width = a.width + 2 * a.border_width;
        w.Height = a.height + 2 * a.border_width;
        w.Viewable = a.map_state == IsViewable;
        w.OverrideRedirect = a.override_redirect;
        w.HoldsClient = w.Viewable && w.OverrideRedirect && HoldsClient(display, children[i], wmState);
        stack.push_back(w);
    }
    if (children) XFree(children);
    return stack;
}

bool MayRaise(Display* display, Window watched, std::uint32_t clientMask) {
    XSync(display, False);
    auto* previous = XSetErrorHandler(IgnoreError);
    const Window top = TopLevel(display, watched);
    const bool may = top && detail::MayRaiseOver(StackFrom(display, top), std::uint32_t(top), clientMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    return may;
}

}  // namespace

struct StayOnTop::State {
    std::function<bool()> wanted;
    Window watched = 0;
    std::uint32_t clientMask = ClientMask();
    QElapsedTimer sinceRaise;
    QTimer later;
    detail::XConnection x{[this](XEvent& event) { OnEvent(event); }};

    State() {
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [this] { Raise(); });
    }

    void OnEvent(const XEvent& event) {
        if (event.type != VisibilityNotify || event.xvisibility.window != watched) return;
        if (event.xvisibility.state == VisibilityUnobscured || later.isActive()) return;
        const int delay = RaiseDelayMs(sinceRaise.isValid() ? sinceRaise.elapsed() : -1);
        if (delay > 0)
            later.start(delay);
        else
            Raise();
    }

    void Raise() {
        if (!watched || (wanted && !wanted())) return;
        // Counted when held back too, so that a locker that keeps covering
        // the window is looked at no more often than a raise is made.
        sinceRaise.start();
        if (MayRaise(x.display(), watched, clientMask)) {
            // A window manager gets this as a request and honours it within
            // the window's layer.
            XRaiseWindow(x.display(), watched);
            XFlush(x.display());
        }
        x.Drain();  // what arrived while the stack was read
    }
};

StayOnTop::StayOnTop(std::function<bool()> wanted, std::function<void()> /*raise*/)
    : state_(std::make_unique<State>()) {
    state_->wanted = std::move(wanted);
}

StayOnTop::~StayOnTop() = default;

void StayOnTop::Watch(WindowHandle window) {
    Display* display = state_->x.display();
    if (!display || Window(window) == state_->watched) return;
    if (state_->watched) XSelectInput(display, state_->watched, NoEventMask);
    state_->watched = Window(window);
    XSelectInput(display, state_->watched, VisibilityChangeMask);
    XFlush(display);
}

}  // namespace platform
