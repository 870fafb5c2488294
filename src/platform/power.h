#pragma once
// The system's power notifications (suspend, resume, a change of power
// source). The edge panel is drawn again after each, since a resume can
// leave the window without its picture.

#include <functional>

namespace platform {

// From now on, each notification calls onPowerEvent on the calling (UI)
// thread, through its message loop. A second call replaces the first.
void ListenForPowerEvents(std::function<void()> onPowerEvent);

// No more calls (at exit).
void StopPowerEvents();

}  // namespace platform
