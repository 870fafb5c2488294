#pragma once
// The global mouse-move hook: while active, every movement of the pointer
// anywhere on the desktop is reported in screen coordinates.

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
    // Positions inside the area are not reported; an empty area lets every
    // position through. The owner sets it to where a report would change
    // nothing.
    struct TArea {
        // Screen coordinates, edges included; empty by default.
        int Left = 0, Top = 0, Right = -1, Bottom = -1;
        bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    };
    void SetQuietArea(const TArea& area);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
