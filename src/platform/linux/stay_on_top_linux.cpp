// The window asks for the "above" state through Qt, which a window manager
// honours. Over that, and without a window manager, the window is raised
// when the server reports it covered (VisibilityNotify), which happens only
// when another window is mapped, moved or raised over it.
#include "platform/stay_on_top.h"

#include "platform/linux/x_connection_linux.h"

#include <QElapsedTimer>
#include <QTimer>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>

namespace platform {

struct StayOnTop::State {
    std::function<bool()> wanted;
    Window watched = 0;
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
        sinceRaise.start();
        // A window manager gets this as a request and honours it within the
        // window's layer.
        XRaiseWindow(x.display(), watched);
        XFlush(x.display());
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
