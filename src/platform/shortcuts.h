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

// What the desktop shows of a shortcut: its name, whether it is meant to be
// listed among the applications at all, and what starting it does.
struct ShortcutEntry {
    Text Name;          // the shortcut's file name without extension on Windows,
                        // the entry's localised Name on Linux; empty when unreadable
    bool Listed = true; // false for entries marked NoDisplay or Hidden, meant for
                        // other desktops (OnlyShowIn, NotShowIn), or unreadable
    bool Startable = true; // false on Linux for an entry that starts no installed
                           // program: another Type, a missing program, unreadable
    Text Address;       // what a link entry (Linux: Type=Link) opens in place of a
                        // program; empty for every other shortcut
};
ShortcutEntry ReadShortcutEntry(const Text& path);

// The file-name pattern of shortcut files ("*.lnk" on Windows, "*.desktop"
// on Linux).
Text ShortcutFilePattern();

// True where the folder above each application folder holds shortcuts of
// its own: the Start Menu above its Programs folder on Windows.
bool ShortcutsAboveApplicationFolders();

// True for a program that its file's permissions mark as one: a regular
// file with execute permission on Linux. Never on Windows, where only the
// extension says what is a program.
bool HasExecutePermission(const Text& path);

// True where a file's extension says what is a program (Windows). False
// where it does not (Linux): there a program is a file with execute
// permission that the system can load.
bool ProgramsKnownByExtension();

}  // namespace platform
