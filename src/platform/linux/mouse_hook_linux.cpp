// XInput2 raw motion on the root window, read by a thread of its own on an
// X connection of its own. Raw events arrive for every movement wherever
// the pointer is, also while another program holds a grab, and nothing
// wakes us while the pointer rests. They carry no position, and a fast
// mouse sends a thousand a second, so the cost is bounded: the position is
// asked for at once when the last question is a step old. A movement
// within the step stops the listening, and the question for the step's end
// is sent at once, held back by the server (a SYNC await on its clock)
// until then: the thread sleeps until the answer, one wake-up for the
// rest of the step; while the answers keep changing, the next step's
// question follows at once, with no event needed. The thread wakes the user-interface thread only for
// positions outside the quiet area, which is where a report can change
// something; a wake-up of that thread's event loop costs ten times what
// one of this thread does.
#include "platform/mouse_hook.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/sync.h>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kStep = std::chrono::milliseconds(50);
}  // namespace

struct MouseHook::State {
    MoveHandler onMove;
    // Lives on the thread that made the hook; reports are queued to it.
    QObject receiver;
    Display* display = nullptr;
    int xinputOpcode = 0;
    XSyncCounter serverTime = 0;  // none without the SYNC extension
    Time motionTime = 0;          // the server's clock at the last movement
    std::optional<QPoint> lastAnswer;  // since the listening started
    int wake = -1;  // tells the reader that the fields below changed
    std::thread reader;
    // The X server went away: the reader stops, and the user-interface
    // thread's connections end the program.
    std::atomic<bool> lost = false;

    std::mutex mutex;  // guards the fields below
    bool active = false;
    bool quit = false;
    TArea quiet;
    QPoint latest;
    bool reportQueued = false;

    State() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        display = XOpenDisplay(nullptr);
        if (!display) return;
        // Xlib's default handler ends the process from whichever thread saw
        // the loss, and two threads ending it at once crash. The handler
        // only returns and each connection's exit handler decides: this one
        // stops the reader, the others end the program as before.
        XSetIOErrorHandler([](Display*) { return 0; });
        XSetIOErrorExitHandler(display, [](Display*, void* state) { static_cast<State*>(state)->lost = true; }, this);
        int event = 0, error = 0;
        int major = 2, minor = 2;  // raw events reach us during grabs from 2.1 on
        wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake < 0 || !XQueryExtension(display, "XInputExtension", &xinputOpcode, &event, &error) ||
            XIQueryVersion(display, &major, &minor) != Success)
            return;
        serverTime = FindServerTime();
        reader = std::thread([this] { Read(); });
    }

    ~State() {
        if (reader.joinable()) {
            {
                std::lock_guard lock(mutex);
                quit = true;
            }
            Wake();
            reader.join();
        }
        if (wake >= 0) close(wake);
        if (display) XCloseDisplay(display);
    }

    void Wake() {
        if (wake < 0) return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
    }

    XSyncCounter FindServerTime() {
        int event = 0, error = 0, major = 0, minor = 0, count = 0;
        if (!XSyncQueryExtension(display, &event, &error) || !XSyncInitialize(display, &major, &minor)) return 0;
        XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
        XSyncCounter found = 0;
        for (int i = 0; i < count; ++i)
            if (std::strcmp(counters[i].name, "SERVERTIME") == 0) found = counters[i].counter;
        if (counters) XSyncFreeSystemCounterList(counters);
        return found;
    }

    // The server holds our next requests back for this long.
    void HoldBack(std::chrono::milliseconds wait) {
        XSyncWaitCondition condition{};
        condition.trigger.counter = serverTime;
        condition.trigger.value_type = XSyncRelative;
        XSyncIntToValue(&condition.trigger.wait_value, int(wait.count()));
        condition.trigger.test_type = XSyncPositiveComparison;
        XSyncIntToValue(&condition.event_threshold, 0);
        XSyncAwait(display, &condition, 1);
    }

    // The reader thread's loop.
    void Read() {
        bool listening = false;
        bool moved = false;  // raw motion since the last question
        Clock::time_point nextQuestion;
        unsigned long questionSerial = 0;
        for (;;) {
            bool wanted = false;
            {
                std::lock_guard lock(mutex);
                if (quit || lost) return;
                wanted = active;
            }
            if (wanted != listening) {
                listening = wanted;
                moved = false;
                lastAnswer.reset();
                Listen(listening);
            }
            const Clock::time_point now = Clock::now();
            const bool due = now >= nextQuestion;
            if (!moved || due) moved = TakeMotion(listening, questionSerial) || moved;
            // The server's clock, in milliseconds, wraps every 49.7 days: near
            // that, a wait on it could last until the next wrap.
            const bool mayHoldBack = serverTime && motionTime < 0xFFFFFFFFul - 60000;
            const bool holdBack = moved && mayHoldBack && !due;
            if (holdBack) {
                Listen(false);
                HoldBack(std::chrono::ceil<std::chrono::milliseconds>(nextQuestion - now));
                Listen(true);
            }
            if (moved && (due || holdBack)) {
                questionSerial = NextRequest(display);
                // A pointer that moves faster than the steps is asked for
                // again at the next step's end without waiting for an event:
                // one wake-up a step while it keeps moving.
                moved = Ask() && holdBack;
                nextQuestion = Clock::now() + kStep;
                continue;  // the answer may have brought events
            }
            // While a step runs only the wake-up is watched; the events wait.
            pollfd fds[2] = {{wake, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
            int timeout = -1;
            if (moved)
                timeout = int(std::chrono::ceil<std::chrono::milliseconds>(nextQuestion - now).count());
            poll(fds, moved ? 1 : 2, timeout);
            if (fds[0].revents & POLLIN) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
            }
        }
    }

    void Listen(bool on) {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        if (on) XISetMask(bits, XI_RawMotion);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
        XFlush(display);
    }

    // Reads what has arrived without waiting; true when it holds a movement
    // after the last question (the events of the listening that stopped,
    // and those the last answer already covers, are dropped).
    bool TakeMotion(bool listening, unsigned long questionSerial) {
        bool motion = false;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const XGenericEventCookie& cookie = event.xcookie;
            if (!listening || cookie.type != GenericEvent || cookie.extension != xinputOpcode ||
                cookie.evtype != XI_RawMotion || cookie.serial < questionSerial)
                continue;
            motion = true;
            if (XGetEventData(display, &event.xcookie)) {
                motionTime = static_cast<const XIRawEvent*>(event.xcookie.data)->time;
                XFreeEventData(display, &event.xcookie);
            }
        }
        return motion;
    }

    // True when the pointer is elsewhere than at the last answer.
    bool Ask() {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                           &buttons))
            return false;
        const QPoint point(rootX, rootY);
        if (lastAnswer == point) return false;  // not a movement: nothing to report
        lastAnswer = point;
        Offer(point);
        return true;
    }

    // Queues a report for the user-interface thread, unless it is quiet there.
    void Offer(const QPoint& point) {
        std::lock_guard lock(mutex);
        if (!active || quiet.Contains(point.x(), point.y())) return;
        latest = point;
        if (reportQueued) return;  // the queued report takes the newest position
        reportQueued = true;
        QMetaObject::invokeMethod(&receiver, [this] { Deliver(); }, Qt::QueuedConnection);
    }

    // On the thread that made the hook.
    void Deliver() {
        QPoint point;
        {
            std::lock_guard lock(mutex);
            reportQueued = false;
            // A report still queued when the hook went off is dropped.
            if (!active) return;
            point = latest;
        }
        if (onMove) onMove(point.x(), point.y());
    }
};

MouseHook::MouseHook(MoveHandler onMove) : state_(std::make_unique<State>()) {
    state_->onMove = std::move(onMove);
}

MouseHook::~MouseHook() = default;

void MouseHook::SetActive(bool active) {
    {
        std::lock_guard lock(state_->mutex);
        if (active == state_->active) return;
        state_->active = active;
    }
    state_->Wake();
}

bool MouseHook::IsActive() const {
    std::lock_guard lock(state_->mutex);
    return state_->active;
}

void MouseHook::SetQuietArea(const TArea& area) {
    std::lock_guard lock(state_->mutex);
    state_->quiet = area;
}

}  // namespace platform
