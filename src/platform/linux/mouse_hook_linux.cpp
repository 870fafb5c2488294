// XInput2 raw motion on the root window, on an X connection of our own.
// Raw events arrive for every movement wherever the pointer is, also while
// another program holds a grab, and nothing wakes us while the pointer
// rests. They carry no position, and a fast mouse sends a thousand a
// second, so the cost is bounded: the first event of a step stops the
// listening, and one step later the listening starts again and the pointer
// position is asked for once. A pointer that keeps moving is thus reported
// once a step, and the newest position always arrives.
#include "platform/mouse_hook.h"

#include "platform/linux/x_connection_linux.h"

#include <QTimer>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

namespace {
constexpr int kStepMs = 50;
}  // namespace

struct MouseHook::State {
    MoveHandler onMove;
    bool active = false;
    bool listening = false;
    int xinputOpcode = 0;
    QTimer step;
    detail::XConnection x{[this](XEvent& event) { OnEvent(event); }};

    State() {
        Display* display = x.display();
        int event = 0, error = 0;
        int major = 2, minor = 2;  // raw events reach us during grabs from 2.1 on
        if (!display || !XQueryExtension(display, "XInputExtension", &xinputOpcode, &event, &error) ||
            XIQueryVersion(display, &major, &minor) != Success)
            xinputOpcode = 0;
        step.setSingleShot(true);
        step.setInterval(kStepMs);
        step.setTimerType(Qt::PreciseTimer);
        QObject::connect(&step, &QTimer::timeout, [this] { EndStep(); });
    }

    void Listen(bool on) {
        if (!xinputOpcode || on == listening) return;
        listening = on;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        if (on) XISetMask(bits, XI_RawMotion);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISelectEvents(x.display(), DefaultRootWindow(x.display()), &mask, 1);
        XFlush(x.display());
    }

    // Events still on their way after the listening stopped are dropped.
    void OnEvent(const XEvent& event) {
        const XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != xinputOpcode || cookie.evtype != XI_RawMotion) return;
        if (!listening || !active) return;
        Listen(false);
        step.start();
    }

    void EndStep() {
        if (!active) return;
        // Listening again before asking: the server answers in order, so a
        // movement after the answer is sure to raise a new event.
        Listen(true);
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        const bool known = XQueryPointer(x.display(), DefaultRootWindow(x.display()), &root, &child, &rootX, &rootY,
                                         &windowX, &windowY, &buttons);
        if (known && onMove) onMove(rootX, rootY);
        x.Drain();
    }

    void SetActive(bool on) {
        active = on;
        step.stop();
        Listen(on);
    }
};

MouseHook::MouseHook(MoveHandler onMove) : state_(std::make_unique<State>()) {
    state_->onMove = std::move(onMove);
}

MouseHook::~MouseHook() = default;

void MouseHook::SetActive(bool active) {
    if (active == state_->active) return;
    state_->SetActive(active);
}

bool MouseHook::IsActive() const { return state_->active; }

}  // namespace platform
