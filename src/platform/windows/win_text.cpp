/*
 * Helpers for Win32 strings: adding a folder's trailing backslash, and turning a system error code
 * into readable UTF-8 text.
 */
#include "platform/windows/win_text.h"

namespace platform::detail {

std::wstring WithBackslash(std::wstring folder) {
    // An empty text becomes a lone backslash.
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    return folder;
}

std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // When the system has no text for the code, a fallback such as "System error 5" is used
    // instead. Line breaks and spaces at the end are trimmed next.
    std::wstring text = length ? std::wstring(buffer, length) : L"System error " + std::to_wstring(error);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();

    // This call only measures the UTF-8 length. A size of 0, from empty text or a failed
    // conversion, leaves the result empty.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace platform::detail
