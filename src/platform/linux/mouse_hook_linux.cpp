// The pointer is followed on a thread and an X connection of its own, and
// the X server does the waiting: each question for the pointer's position
// is held back by SYNC awaits until some input has come (the server's idle
// time went back to zero) and then for one more step. So the thread wakes
// once for every movement, and at most once a step however fast the mouse
// reports; while the pointer rests nothing runs. An answer covers every
// movement up to it, so the position after a movement is known within a
// step. The thread wakes the user-interface thread only for positions
// outside the quiet area, which is where a report can change something;
// a wake-up of that thread's event loop costs ten times what one of this
// thread does.
#include "platform/mouse_hook.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace platform {

namespace {
constexpr int kStepMs = 50;

XSyncCounter FindSystemCounter(Display* display, const char* name) {
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
    XSyncCounter found = 0;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(counters[i].name, name) == 0) found = counters[i].counter;
    if (counters) XSyncFreeSystemCounterList(counters);
    return found;
}

XSyncWaitCondition Condition(XSyncCounter counter, XSyncValueType type, int value, XSyncTestType test) {
    XSyncWaitCondition condition{};
    condition.trigger.counter = counter;
    condition.trigger.value_type = type;
    XSyncIntToValue(&condition.trigger.wait_value, value);
    condition.trigger.test_type = test;
    // No notification: the answer that follows says all. A notification
    // goes out when the counter is at least this far past the value
    // (positive tests), or at most this far (negative ones).
    if (test == XSyncPositiveComparison || test == XSyncPositiveTransition)
        XSyncMaxValue(&condition.event_threshold);
    else
        XSyncMinValue(&condition.event_threshold);
    return condition;
}
}  // namespace

struct MouseHook::State {
    MoveHandler onMove;
    // Lives on the thread that made the hook; reports are queued to it.
    QObject receiver;
    Display* display = nullptr;
    XSyncCounter idleTime = 0;    // none without the SYNC extension
    XSyncCounter serverTime = 0;
    XSyncCounter cancel = 0;  // ours; set to 1, it releases every held question
    std::thread reader;
    // The X server went away: the reader stops, and the user-interface
    // thread's connections end the program.
    std::atomic<bool> lost = false;

    std::mutex mutex;  // guards the fields below
    std::condition_variable changed;
    bool active = false;
    bool quit = false;
    bool fresh = false;  // activated since the last answer
    std::optional<QPoint> lastAnswer;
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
        int event = 0, error = 0, major = 0, minor = 0;
        if (XSyncQueryExtension(display, &event, &error) && XSyncInitialize(display, &major, &minor)) {
            idleTime = FindSystemCounter(display, "IDLETIME");
            serverTime = FindSystemCounter(display, "SERVERTIME");
            XSyncValue zero;
            XSyncIntToValue(&zero, 0);
            cancel = XSyncCreateCounter(display, zero);
        }
        reader = std::thread([this] { Read(); });
    }

    ~State() {
        if (reader.joinable()) {
            {
                std::lock_guard lock(mutex);
                quit = true;
            }
            changed.notify_all();
            ReleaseHeldQuestion();
            reader.join();
        }
        if (display) XCloseDisplay(display);
    }

    // The reader may wait inside a question that the server holds until the
    // next input; our own connection is held with it, so another one sets
    // the counter that ends the wait.
    void ReleaseHeldQuestion() {
        if (!cancel || lost) return;
        Display* other = XOpenDisplay(DisplayString(display));
        if (!other) return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (XSyncQueryExtension(other, &event, &error) && XSyncInitialize(other, &major, &minor)) {
            XSyncValue one;
            XSyncIntToValue(&one, 1);
            XSyncSetCounter(other, cancel, one);
        }
        XCloseDisplay(other);
    }

    // The reader thread's loop.
    void Read() {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return quit || active; });
                if (quit) return;
            }
            HoldNextQuestion();
            const std::optional<QPoint> point = Ask();
            if (lost) return;
            if (point) Offer(*point);
        }
    }

    // Until some input comes, and then for a step; the cancel counter ends
    // either wait. Without SYNC each question waits a step on our side.
    void HoldNextQuestion() {
        if (!serverTime) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
            return;
        }
        const XSyncWaitCondition released = Condition(cancel, XSyncAbsolute, 1, XSyncPositiveComparison);
        if (idleTime) {
            // Zero only within the millisecond of an input: an input in that
            // same millisecond costs one more step, never a missed one.
            XSyncWaitCondition input[] = {Condition(idleTime, XSyncAbsolute, 0, XSyncNegativeComparison), released};
            XSyncAwait(display, input, 2);
        }
        XSyncWaitCondition step[] = {Condition(serverTime, XSyncRelative, kStepMs, XSyncPositiveComparison),
                                     released};
        XSyncAwait(display, step, 2);
    }

    std::optional<QPoint> Ask() {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                           &buttons))
            return std::nullopt;
        return QPoint(rootX, rootY);
    }

    // Queues a report for the user-interface thread, unless the pointer has
    // not moved or it is quiet there.
    void Offer(const QPoint& point) {
        std::lock_guard lock(mutex);
        if (!active) return;
        if (fresh) lastAnswer.reset();
        fresh = false;
        if (lastAnswer == point) return;  // not a movement: nothing to report
        lastAnswer = point;
        if (quiet.Contains(point.x(), point.y())) return;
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
        state_->fresh = active;
    }
    state_->changed.notify_all();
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
