// Folders on Windows: the shell's special folders, the program's own folder,
// the Windows folder and the temporary folder with its fallbacks.
#include "platform/platform.h"
#include "platform/windows/folders_win.h"
#include "platform/windows/win_text.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>

namespace platform {

using detail::T;
using detail::W;
using detail::WithBackslash;

namespace {

// The shell folder, without a trailing backslash; empty when the shell
// cannot give it. Never created here.
std::wstring ShellFolder(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    std::wstring folder = buffer;
    if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

bool FolderExistsOrCreated(const std::wstring& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const std::filesystem::path path(folder);
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

char16_t PathSeparator() { return u'\\'; }

Text GetProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return T(path);
        }
        path.resize(path.size() * 2);
    }
}

Text GetProgramFolder() {
    const Text file = GetProgramFile();
    return file.substr(0, file.find_last_of(u'\\') + 1);
}

// The fallback keeps the program folder's trailing backslash.
Text GetLocalAppDataFolder() {
    const std::wstring folder = ShellFolder(CSIDL_LOCAL_APPDATA);
    return folder.empty() ? GetProgramFolder() : T(folder);
}

Text GetStateFolder() {
    const std::wstring folder = ShellFolder(CSIDL_LOCAL_APPDATA);
    return folder.empty() ? Text() : T(folder + L"\\Tabrino");
}

Text GetSpecialFolder(SpecialFolder folder) {
    switch (folder) {
    case SpecialFolder::CommonAppData:
        return T(ShellFolder(CSIDL_COMMON_APPDATA));
    case SpecialFolder::UserAppData:
        return T(ShellFolder(CSIDL_APPDATA));
    }
    return {};
}

std::vector<Text> GetApplicationFolders() {
    std::vector<Text> folders;
    for (const SpecialFolder base : {SpecialFolder::CommonAppData, SpecialFolder::UserAppData}) {
        const Text folder = GetSpecialFolder(base);
        if (!folder.empty()) folders.push_back(folder + u"\\Microsoft\\Windows\\Start Menu\\Programs");
    }
    return folders;
}

// The system's folder if it exists or can be made, else Windows\TEMP, then
// \TEMP and \TMP on the Windows drive. Empty when none can be had.
Text GetTempFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length > 0 && length <= MAX_PATH && FolderExistsOrCreated(buffer)) return T(WithBackslash(buffer));
    try {
        const std::wstring windowsTemp = WithBackslash(detail::GetWindowsFolder()) + L"TEMP";
        const std::wstring drive = detail::ExtractFileDrive(windowsTemp);
        for (const std::wstring& folder : {windowsTemp, drive + L"\\TEMP", drive + L"\\TMP"}) {
            if (FolderExistsOrCreated(folder)) return T(WithBackslash(folder));
        }
    } catch (const detail::SystemError&) {
    }
    return {};
}

// The folder is checked and made private by the update code that uses it.
Text GetUpdateFolder() {
    const Text temp = GetTempFolder();
    return temp.empty() ? Text() : temp + u"Tabrino";
}

namespace detail {

std::wstring GetWindowsFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) throw SystemError(GetLastError());
    return buffer;
}

std::wstring ExtractFileDrive(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
    if (path.rfind(L"\\\\", 0) == 0) {
        // \\server\share: up to the backslash after the share name.
        const size_t server = path.find(L'\\', 2);
        if (server == std::wstring::npos) return path;
        const size_t share = path.find(L'\\', server + 1);
        return path.substr(0, share);
    }
    return {};
}

}  // namespace detail

}  // namespace platform
