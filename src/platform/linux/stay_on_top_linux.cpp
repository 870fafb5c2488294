// The window asks for the "above" state through Qt, which a window manager
// honours. Over that, and without a window manager, the window is raised
// when the server reports it covered (VisibilityNotify), which happens only
// when another window is mapped, moved or raised over it. It is raised only
// over the windows a manager stacks (MayRaiseOver).
#include "platform/stay_on_top.h"

#include "platform/linux/stacking_linux.h"
#include "platform/linux/x_stack_linux.h"
#include "platform/linux/x_connection_linux.h"

#include <QElapsedTimer>
#include <QTimer>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Whether the window may be raised now; if not, the window that holds it
// back, when there is one.
bool MayRaise(Display* display, Window watched, std::uint32_t clientMask, Window& heldBackBy) {
    const detail::IgnoredXErrors ignored(display);
    const Window top = detail::TopLevel(display, watched);
    bool may = false;
    heldBackBy = 0;
    if (top) {
        const std::vector<detail::TStackedWindow> stack = detail::StackFrom(display, top);
        may = detail::MayRaiseOver(stack, std::uint32_t(top), clientMask);
        if (!may) heldBackBy = detail::HeldBackBy(stack, std::uint32_t(top), clientMask);
    }
    return may;
}

}  // namespace

struct StayOnTop::State {
    std::function<bool()> wanted;
    Window watched = 0;
    std::uint32_t clientMask = detail::ClientMask();
    QElapsedTimer sinceRaise;
    QTimer later;
    detail::XConnection x{[this](XEvent& event) { OnEvent(event); }};

    State() {
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [this] { Raise(); });
    }

    // A locker or menu that held a raise back: when it goes, moves or
    // changes, the raise is tried again; the window laid over ours
    // meanwhile would otherwise keep it covered, with nothing left to tell.
    Window heldBackBy = 0;

    void OnEvent(const XEvent& event) {
        if (heldBackBy && event.xany.window == heldBackBy &&
            (event.type == UnmapNotify || event.type == DestroyNotify || event.type == ConfigureNotify)) {
            StopWatchingHolder(event.type == DestroyNotify);
            RaiseSoon();
            return;
        }
        if (event.type != VisibilityNotify || event.xvisibility.window != watched) return;
        if (event.xvisibility.state == VisibilityUnobscured) return;
        RaiseSoon();
    }

    void RaiseSoon() {
        if (later.isActive()) return;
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
        Window holder = 0;
        if (MayRaise(x.display(), watched, clientMask, holder)) {
            // A window manager gets this as a request and honours it within
            // the window's layer.
            XRaiseWindow(x.display(), watched);
            XFlush(x.display());
        } else if (holder && holder != heldBackBy) {
            StopWatchingHolder(false);
            heldBackBy = holder;
            const detail::IgnoredXErrors ignored(x.display());
            XSelectInput(x.display(), heldBackBy, StructureNotifyMask);
        }
        x.Drain();  // what arrived while the stack was read
    }

    void StopWatchingHolder(bool gone) {
        if (!heldBackBy) return;
        if (!gone) {
            const detail::IgnoredXErrors ignored(x.display());
            XSelectInput(x.display(), heldBackBy, NoEventMask);
        }
        heldBackBy = 0;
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
