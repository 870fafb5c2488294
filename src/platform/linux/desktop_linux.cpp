#include "platform/desktop.h"

namespace platform {

bool TrayClickShowsLauncher() { return true; }

Text StartAtLogOnCaption() { return u"Automatically launch when I log in"; }

}  // namespace platform
