#pragma once
// The operating-system layer. Everything that differs between Windows and
// Linux lives behind these functions; CMake links exactly one implementation
// (platform/linux or platform/windows). The interface is plain C++ with
// UTF-16 texts so that the Windows side can be written against Win32 alone.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

using Text = std::u16string;

// The separator that paths are split and joined on.
char16_t PathSeparator();

// --- Folders -------------------------------------------------------------

// Per-user local application data folder, without a trailing separator.
// Falls back to the program folder when the system cannot give it.
Text GetLocalAppDataFolder();

// The temporary folder, always ending with the separator; empty on failure.
Text GetTempFolder();

// What belongs to this user on this machine alone, never to a settings
// folder that machines share: $XDG_STATE_HOME/Tabrino (~/.local/state/Tabrino)
// on Linux, the local application data folder's "Tabrino" on Windows.
// Without a trailing separator; empty when the system gives none. Not
// created here.
Text GetStateFolder();

// Where downloaded updates go, for this user alone (without a trailing
// separator): the temporary folder's "Tabrino" on Windows; on Linux the
// user's cache folder (or runtime folder), never a folder all users share.
// Empty when the system gives none.
Text GetUpdateFolder();

// The folder of the program file, ending with the separator.
Text GetProgramFolder();

// The full path of the program file.
Text GetProgramFile();

// The shell folders the program asks for. Without a trailing separator;
// empty when the system cannot give the folder.
enum class SpecialFolder {
    CommonAppData,  // machine-wide application data
    UserAppData,    // per-user (roaming) application data
};
Text GetSpecialFolder(SpecialFolder folder);

// Where installed applications are registered: the all-users folder first,
// then the per-user one (Start-menu Programs folders on Windows, the XDG
// application folders on Linux). Folders that do not exist are included;
// callers skip them.
std::vector<Text> GetApplicationFolders();

// The buttons a first start offers, in order: each only when its file
// exists. IsApp: Location is an application entry (a shortcut); otherwise
// it is a program file.
struct DefaultButton {
    Text Caption;
    Text Location;
    bool IsApp = false;
};
std::vector<DefaultButton> FindDefaultButtons();

// --- Files ---------------------------------------------------------------

// True when the path names an existing entry whose read-only flag is set.
bool IsFileReadOnly(const Text& path);

// Makes the renames inside a folder durable; true when that succeeded or the
// file system needs nothing for it.
bool SyncFolder(const Text& folder);

// Makes a file's written bytes durable; true when that succeeded.
bool SyncFile(const Text& path);

// Renames a file over another in one step: the other is replaced whole or
// not at all. True when that succeeded.
bool RenameOver(const Text& from, const Text& to);

// Deletes every file (never a folder) that the path or wildcard pattern in
// its last component names, without asking; true when that succeeded.
bool DeleteFileSilently(const Text& pathOrPattern);

// At most `limit` bytes from the start of a regular file. False, and no
// bytes, for anything else (a folder, a pipe, a device) and for a file that
// cannot be read; a pipe is never waited on.
bool ReadRegularFile(const Text& path, std::size_t limit, std::string& bytes);

// Shortcut files (desktop entries, Internet shortcuts) are small; of a
// larger file only this much is read, and it is no shortcut.
constexpr std::size_t ShortcutFileLimit = 64 * 1024;

// --- Per-user key --------------------------------------------------------

// Reads the per-user value "CustomSettingsFolder": its first line (up to a
// CR or LF), trimmed. Creates the key and an empty value when they are
// missing. When the value cannot be read at all (on Linux: its file is a
// pipe, a device or too long), it reads as empty and `unreadable`, when
// given, names what could not be read.
Text ReadCustomSettingsFolder(Text* unreadable = nullptr);

// A value file or entry longer than this names no folder.
constexpr std::size_t CustomSettingsFolderLimit = 64 * 1024;

// Writes the per-user value "CustomSettingsFolder" as it is; an empty value
// means the default folder. The value holds no line break. False when it
// cannot be written.
bool WriteCustomSettingsFolder(const Text& folder);

// Whether the program is registered to start at log-on, and registering it.
bool IsStartAtLogOn();
void SetStartAtLogOn(bool enabled);

// --- Text encoding -------------------------------------------------------

// The system's 8-bit code page, used for files without a byte-order mark.
// Encoding fails (returns false) when a character cannot be represented.
bool EncodeSystemCodePage(const Text& text, std::string& bytes);
Text DecodeSystemCodePage(const std::string& bytes);

}  // namespace platform
