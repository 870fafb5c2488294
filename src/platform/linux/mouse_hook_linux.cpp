// The pointer is followed on a thread and an X connection of its own, and
// the X server does the waiting: each question for the pointer's position
// is held back by SYNC awaits until some input has come (the server's idle
// time went back to zero) and then for one more step. Questions are queued
// ahead, so the server goes from one to the next without us: the thread
// wakes once for every movement, and at most once a step however fast the
// mouse reports; while the pointer rests nothing runs. An answer covers
// every movement up to it, so the position after a movement is known
// within a step. The thread wakes the user-interface thread only for
// positions outside the quiet area, which is where a report can change
// something; a wake-up of that thread's event loop costs ten times what
// one of this thread does.
#include "platform/mouse_hook.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

namespace platform {

namespace {
constexpr int kStepMs = 50;
// Questions queued at the server; more are sent when half are answered.
constexpr size_t kQueued = 16;

xcb_sync_int64_t Int64(int64_t value) {
    return {int32_t(value >> 32), uint32_t(value & 0xFFFFFFFF)};
}

xcb_sync_waitcondition_t Condition(xcb_sync_counter_t counter, uint32_t type, int64_t value, uint32_t test) {
    // No notification: the answer that follows says all. One goes out when
    // the counter is at least this far past the value (positive tests), or
    // at most this far (negative ones).
    const bool positive =
        test == XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON || test == XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION;
    return {{counter, type, Int64(value), test}, Int64(positive ? INT64_MAX : INT64_MIN)};
}
}  // namespace

struct MouseHook::State {
    MoveHandler onMove;
    // Lives on the thread that made the hook; reports are queued to it.
    QObject receiver;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_sync_counter_t idleTime = 0;
    xcb_sync_counter_t serverTime = 0;
    int wake = -1;  // tells the reader that the fields below changed
    std::thread reader;

    std::mutex mutex;  // guards the fields below
    bool active = false;
    bool quit = false;
    TArea quiet;
    QPoint latest;
    bool reportQueued = false;

    State() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (xcb_connection_has_error(connection) || wake < 0) return;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem; ++i) xcb_screen_next(&screen);
        if (!screen.rem) return;
        root = screen.data->root;
        // Every X.org server has both counters; without them the hook
        // reports nothing, and the tab stays where it is.
        if (!FindCounters()) return;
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
        // Questions still held at the server go with the connection.
        if (connection) xcb_disconnect(connection);
    }

    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
    }

    bool FindCounters() {
        const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection, &xcb_sync_id);
        if (!sync || !sync->present) return false;
        std::free(xcb_sync_initialize_reply(
            connection, xcb_sync_initialize(connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
        xcb_sync_list_system_counters_reply_t* list =
            xcb_sync_list_system_counters_reply(connection, xcb_sync_list_system_counters(connection), nullptr);
        if (!list) return false;
        // Read by hand: libxcb's iterator takes the 14-byte head of each
        // entry for 16 and misreads every name.
        const auto* entry = reinterpret_cast<const uint8_t*>(list + 1);
        const uint8_t* end = entry + size_t(list->length) * 4;
        for (uint32_t i = 0; i < list->counters_len && end - entry >= 14; ++i) {
            xcb_sync_counter_t counter = 0;
            uint16_t length = 0;
            std::memcpy(&counter, entry, sizeof counter);
            std::memcpy(&length, entry + 12, sizeof length);
            if (end - entry < 14 + length) break;
            const std::string_view name(reinterpret_cast<const char*>(entry + 14), length);
            if (name == "IDLETIME") idleTime = counter;
            if (name == "SERVERTIME") serverTime = counter;
            entry += (14 + length + 3) & ~3;
        }
        std::free(list);
        return idleTime && serverTime;
    }

    // Held until some input comes, and then for a step.
    xcb_query_pointer_cookie_t QueueQuestion() {
        // Zero only within the millisecond of an input: an input in that
        // same millisecond costs one more step, never a missed one.
        const xcb_sync_waitcondition_t input =
            Condition(idleTime, XCB_SYNC_VALUETYPE_ABSOLUTE, 0, XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON);
        const xcb_sync_waitcondition_t step =
            Condition(serverTime, XCB_SYNC_VALUETYPE_RELATIVE, kStepMs, XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON);
        xcb_sync_await(connection, 1, &input);
        xcb_sync_await(connection, 1, &step);
        return xcb_query_pointer(connection, root);
    }

    // The reader thread's loop.
    void Read() {
        std::deque<xcb_query_pointer_cookie_t> pending;
        std::optional<QPoint> lastAnswer;
        bool wasActive = false;
        for (;;) {
            bool isActive = false;
            {
                std::lock_guard lock(mutex);
                if (quit) return;
                isActive = active;
            }
            // What was answered while the hook was off is old news; the
            // questions still held wait for input that is yet to come.
            const bool takeNews = isActive && wasActive;
            wasActive = isActive;
            std::optional<QPoint> newest;
            while (!pending.empty()) {
                xcb_query_pointer_reply_t* reply = nullptr;
                xcb_generic_error_t* error = nullptr;
                if (!xcb_poll_for_reply(connection, pending.front().sequence, reinterpret_cast<void**>(&reply),
                                        &error))
                    break;
                pending.pop_front();
                if (reply) newest = QPoint(reply->root_x, reply->root_y);
                std::free(reply);
                std::free(error);
            }
            // The X server went away: the user-interface thread's own
            // connection ends the program.
            if (xcb_connection_has_error(connection)) return;
            if (!isActive) lastAnswer.reset();
            if (takeNews && newest && newest != lastAnswer) {  // the same place is no movement
                lastAnswer = newest;
                Offer(*newest);
            }

            if (isActive && pending.size() <= kQueued / 2) {
                while (pending.size() < kQueued) pending.push_back(QueueQuestion());
                xcb_flush(connection);
            }
            // The answers wait while the hook is off.
            pollfd fds[2] = {{wake, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
            poll(fds, isActive ? 2 : 1, -1);
            if (fds[0].revents & POLLIN) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
            }
        }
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
    if (state_->wake >= 0) state_->Wake();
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
