// The end of the session reaches the windows as WM_QUERYENDSESSION and
// WM_ENDSESSION, which Qt already turns into a clean quit; Windows has no
// signals to watch besides.
#include "platform/quit_signal.h"

namespace platform {

void QuitOnTerminationSignals(std::function<void()> /*onQuit*/) {}

}  // namespace platform
