// File routines on Windows.
#include "platform/platform.h"
#include "platform/windows/win_text.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

bool IsFileReadOnly(const Text& path) {
    const DWORD attributes = GetFileAttributesW(detail::W(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// NTFS journals a rename itself; there is nothing to flush for a folder.
bool SyncFolder(const Text&) { return true; }

// Through the shell, so that a wildcard in the last component works: files
// only, no question, no progress, no recycle bin. No error box either: the
// update download calls this from its own thread.
bool DeleteFileSilently(const Text& pathOrPattern) {
    std::wstring from = detail::W(pathOrPattern);
    from.push_back(L'\0');  // the list ends with two nulls
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_FILESONLY | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace platform
