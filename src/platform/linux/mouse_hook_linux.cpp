// XInput2 raw motion on the root window, read through an X connection of
// our own so that Qt's event handling is left alone. Raw events arrive for
// every movement wherever the pointer is, also while another program holds
// a grab, and nothing wakes us while the pointer rests. They carry no
// position, so each batch read is answered with one QCursor::pos().
// Without an X server (offscreen, Wayland) nothing is ever reported.
#include "platform/mouse_hook.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QSocketNotifier>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

struct MouseHook::State {
    MoveHandler onMove;
    bool active = false;
    Display* display = nullptr;
    int xinputOpcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    void Connect() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        display = XOpenDisplay(nullptr);
        if (!display) return;
        int event = 0, error = 0;
        int major = 2, minor = 2;  // raw events reach us during grabs from 2.1 on
        if (!XQueryExtension(display, "XInputExtension", &xinputOpcode, &event, &error) ||
            XIQueryVersion(display, &major, &minor) != Success) {
            XCloseDisplay(display);
            display = nullptr;
            return;
        }
        notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    }

    void Select(bool on) {
        if (!display) return;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        if (on) XISetMask(bits, XI_RawMotion);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
        XFlush(display);
    }

    // Reads everything the server has sent; Xlib may also have queued
    // events while flushing, which the socket would not announce again.
    void Drain() {
        bool moved = false;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const XGenericEventCookie& cookie = event.xcookie;
            if (cookie.type == GenericEvent && cookie.extension == xinputOpcode && cookie.evtype == XI_RawMotion)
                moved = true;
        }
        // Events already on their way when the hook went off are dropped.
        if (moved && active && onMove) {
            const QPoint point = QCursor::pos();
            onMove(point.x(), point.y());
        }
    }
};

MouseHook::MouseHook(MoveHandler onMove) : state_(std::make_unique<State>()) {
    state_->onMove = std::move(onMove);
    state_->Connect();
}

MouseHook::~MouseHook() {
    if (!state_->display) return;
    state_->notifier.reset();
    XCloseDisplay(state_->display);
}

void MouseHook::SetActive(bool active) {
    if (active == state_->active) return;
    state_->active = active;
    state_->Select(active);
}

bool MouseHook::IsActive() const { return state_->active; }

}  // namespace platform
