/*
 * Opens an Xlib connection only under Qt's xcb platform and hands its events to the handler,
 * through a notifier on the connection's descriptor, on the event loop's thread. The destructor
 * drops the notifier before closing the display.
 */
#include "platform/linux/x_connection_linux.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace platform::detail {

XConnection::XConnection(Handler onEvent) : onEvent_(std::move(onEvent)) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
}

XConnection::~XConnection() {
    if (!display_) return;
    notifier_.reset();
    XCloseDisplay(display_);
}

void XConnection::Drain() {
    if (!display_) return;
    // XPending also reads whatever the socket holds, so one wake-up empties the whole queue.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (onEvent_) onEvent_(event);
    }
}

}  // namespace platform::detail
