// On X the window manager decides: raising and asking for activation sends
// it _NET_ACTIVE_WINDOW with the time of the last event Qt saw. A window
// manager that prevents focus stealing refuses that when the request did
// not follow a user event, as after a second start's hand-over. Then the
// request is sent again, as a pager sends it, with the server's current
// time, which is later than any user event so far. Without a window manager
// Qt sets the input focus itself.
#include "platform/foreground.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// How long the window manager has to answer the first request.
constexpr int kActivationWaitMs = 150;

// The server's current time: the time stamp of a property change of a
// window of our own.
Time ServerTime(Display* display) {
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    const Atom property = XInternAtom(display, "_TABRINO_TIME", False);
    XChangeProperty(display, probe, property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, probe, PropertyChangeMask, &event);
    XDestroyWindow(display, probe);
    return event.xproperty.time;
}

// _NET_ACTIVE_WINDOW as a pager sends it on a user's request.
void RequestActivation(WindowHandle window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = long(ServerTime(display));
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace

void TakeForeground(WindowHandle handle) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Only windows that already have a native window: winId() would
        // create one for the others.
        if (!window->handle() || window->winId() != handle) continue;
        window->raise();
        window->requestActivate();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        QTimer::singleShot(kActivationWaitMs, window, [window = QPointer<QWindow>(window), handle] {
            if (window && window->isVisible() && !window->isActive()) RequestActivation(handle);
        });
        return;
    }
}

}  // namespace platform
