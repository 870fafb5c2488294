// Linux implementation of the platform layer. The functions live in files
// named for their concept: folders, files, the per-user key, start at
// log-on and the system code page.
#include "platform/platform.h"

namespace platform {

char16_t PathSeparator() { return u'/'; }

}  // namespace platform
