#pragma once
// Ending the program cleanly when the system asks it to stop.

#include <functional>

namespace platform {

// Calls onQuit on the UI thread when the system asks the program to end
// (SIGTERM, SIGINT, SIGHUP on Linux). On Windows the session's end reaches
// the windows as messages that Qt already turns into a clean quit.
void QuitOnTerminationSignals(std::function<void()> onQuit);

}  // namespace platform
