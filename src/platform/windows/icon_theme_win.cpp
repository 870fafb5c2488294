// The shell draws file icons itself: there is no icon theme to prepare.
#include "platform/icons.h"

namespace platform {

void InitIconTheme() {}

}  // namespace platform
