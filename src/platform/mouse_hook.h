#pragma once
// The global mouse-move hook: while active, every movement of the pointer
// anywhere on the desktop is reported in screen coordinates.

#include <QRect>

#include <functional>
#include <memory>

namespace platform {

// One per process. Reports arrive on the thread that made the hook, through
// its message loop; movements that come faster than they are handled are
// merged, and only the newest position is reported.
class MouseHook {
public:
    using MoveHandler = std::function<void(int x, int y)>;
    explicit MouseHook(MoveHandler onMove);
    ~MouseHook();
    MouseHook(const MouseHook&) = delete;
    MouseHook& operator=(const MouseHook&) = delete;

    // Starts inactive.
    void SetActive(bool active);
    bool IsActive() const;
    // Positions inside the area (screen coordinates) are not reported; an
    // empty area lets every position through. The owner sets it to where a
    // report would change nothing.
    void SetQuietArea(const QRect& area);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
