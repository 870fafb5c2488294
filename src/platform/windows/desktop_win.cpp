/*
 * Fixed Windows answers: a tray click shows no launcher, and the window-system choice is empty.
 */
#include "platform/desktop.h"

namespace platform {

bool TrayClickShowsLauncher() { return false; }

Text StartAtLogOnCaption() { return u"Automatically launch on Windows startup"; }

Text ChooseWindowSystem() { return {}; }

}  // namespace platform
