#pragma once
// Resolving application shortcuts (.lnk files on Windows, desktop entries on
// Linux) to the program they start.

#include "platform/platform.h"

#include <memory>

namespace platform {

// Holds what resolving needs for one batch on one thread (on Windows COM
// and a WMI connection), from construction to destruction.
class ShortcutResolver {
public:
    ShortcutResolver();
    ~ShortcutResolver();
    ShortcutResolver(const ShortcutResolver&) = delete;
    ShortcutResolver& operator=(const ShortcutResolver&) = delete;

    // The absolute path of the target, or the empty text.
    Text GetShortcutTarget(const Text& path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
