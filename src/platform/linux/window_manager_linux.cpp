// The root window's properties that a window manager keeps (EWMH), followed
// on a connection of our own: a change of _NET_ACTIVE_WINDOW or of
// _NET_CURRENT_DESKTOP comes as a PropertyNotify on the root.
#include "platform/window_manager.h"

#include "platform/linux/stacking_linux.h"
#include "platform/linux/x_connection_linux.h"
#include "platform/linux/x_stack_linux.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>

namespace platform {

namespace {

// The result is 0 when the property is missing, has another format or is empty, so a cleared
// _NET_ACTIVE_WINDOW reports no active window.
WindowHandle ActiveWindow(Display* display, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    WindowHandle active = 0;
    // Xlib hands 32-bit items back as longs, so the value is read as unsigned long.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        active = WindowHandle(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return active;
}

}  // namespace

struct WindowManagerEvents::State {
    std::function<void(WindowHandle)> activeChanged;
    std::function<void()> desktopChanged;
    Atom activeWindow = 0;
    Atom currentDesktop = 0;
    detail::XConnection x{[this](XEvent& event) { OnEvent(event); }};

    // The active window is read afresh on each change rather than taken from the event, and only
    // the two atoms are acted on.
    void OnEvent(const XEvent& event) {
        if (event.type != PropertyNotify) return;
        if (event.xproperty.atom == activeWindow && activeChanged)
            activeChanged(ActiveWindow(x.display(), activeWindow));
        else if (event.xproperty.atom == currentDesktop && desktopChanged)
            desktopChanged();
    }
};

WindowManagerEvents::WindowManagerEvents(std::function<void(WindowHandle active)> activeChanged,
                                         std::function<void()> desktopChanged)
    : state_(std::make_unique<State>()) {
    state_->activeChanged = std::move(activeChanged);
    state_->desktopChanged = std::move(desktopChanged);
    Display* display = state_->x.display();
    // Without an X server the atoms stay 0 and no event ever arrives, so neither callback is ever
    // called.
    if (!display) return;
    state_->activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    state_->currentDesktop = XInternAtom(display, "_NET_CURRENT_DESKTOP", False);
    // Selecting PropertyChangeMask on the root makes the manager's updates of both properties
    // arrive as PropertyNotify.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XFlush(display);
}

WindowManagerEvents::~WindowManagerEvents() = default;

// This is false only when Qt talks X while WAYLAND_DISPLAY is set, that is, an X client in a
// Wayland session.
bool ActivationBringsTheKeyboard() {
    return !(QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
}

bool IsCoveredByAnotherProgram(WindowHandle window) {
    // The offscreen platform's windows are on no X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    // The connection is opened and closed on each call. The error guard's scope ends before
    // XCloseDisplay, so its closing sync still has a live connection.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    bool covered = false;
    {
        const detail::IgnoredXErrors ignored(display);
        // A window that is already gone gives a top of 0 and counts as not covered.
        if (const detail::XWindowId top = detail::TopLevel(display, window))
            covered = detail::CoveredByAnother(detail::StackFrom(display, top), std::uint32_t(top),
                                               std::uint32_t(window), detail::ClientMask());
    }
    XCloseDisplay(display);
    return covered;
}

}  // namespace platform
