#pragma once
// Keeps one window above the others while the caller wants it there.

#include "platform/foreground.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// On Windows the window is raised every 200 ms. On X it is raised only when
// another window comes to lie over it, so nothing runs while the desktop is
// still.
class StayOnTop {
public:
    // wanted: whether the window should be on top right now; raise: raises
    // it through the toolkit (Windows; on X the request goes out on a
    // connection of our own, since the toolkit's would wait unsent until its
    // next flush). Both are called on the user-interface thread.
    StayOnTop(std::function<bool()> wanted, std::function<void()> raise);
    ~StayOnTop();
    StayOnTop(const StayOnTop&) = delete;
    StayOnTop& operator=(const StayOnTop&) = delete;

    // The window to keep on top, once it has a native window.
    void Watch(WindowHandle window);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Raises closer together than this are put off until it has passed, so that
// two programs that both want the top cannot pass it back and forth at full
// speed. The delay before the next raise, given the time since the last one
// (negative: none yet).
constexpr int kMinRaiseIntervalMs = 200;
constexpr int RaiseDelayMs(std::int64_t sinceLastRaiseMs) {
    if (sinceLastRaiseMs < 0 || sinceLastRaiseMs >= kMinRaiseIntervalMs) return 0;
    return kMinRaiseIntervalMs - int(sinceLastRaiseMs);
}

}  // namespace platform
