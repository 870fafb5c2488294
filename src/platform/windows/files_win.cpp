// File routines on Windows.
#include "platform/platform.h"
#include "platform/windows/win_text.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

namespace platform {

bool IsFileReadOnly(const Text& path) {
    const DWORD attributes = GetFileAttributesW(detail::W(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// NTFS journals a rename itself; there is nothing to flush for a folder.
bool SyncFolder(const Text&) { return true; }

bool SyncFile(const Text& path) {
    const HANDLE file = CreateFileW(detail::W(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool synced = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return synced;
}

bool RenameOver(const Text& from, const Text& to) {
    return MoveFileExW(detail::W(from).c_str(), detail::W(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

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

// Only what the file system holds: a folder does not open without backup
// semantics, and pipes and devices are of another file type.
bool ReadRegularFile(const Text& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const HANDLE file = CreateFileW(detail::W(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileType(file) == FILE_TYPE_DISK;
    while (ok && bytes.size() < limit) {
        char buffer[16 * 1024];
        DWORD got = 0;
        if (!ReadFile(file, buffer, DWORD(std::min(sizeof buffer, limit - bytes.size())), &got, nullptr)) ok = false;
        if (!ok || got == 0) break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace platform
