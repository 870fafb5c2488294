// Windows ends a session by sending the windows WM_QUERYENDSESSION and
// WM_ENDSESSION, which Qt turns into a normal quit of the event loop; there
// are no termination signals to listen for.
#include "platform/quit_signal.h"

namespace platform {

void QuitOnTerminationSignals(std::function<void()>) {}

}  // namespace platform
