/*
 * Wraps one key handle under HKEY_CURRENT_USER. Open or Create must succeed before the value
 * methods are used, because they all act on that handle. The destructor closes the handle only
 * when one was opened.
 */
#include "platform/windows/registry_win.h"

namespace platform::detail {

RegistryKey::~RegistryKey() {
    if (key_) RegCloseKey(key_);
}

bool RegistryKey::Open(const wchar_t* path, REGSAM access) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key_) == ERROR_SUCCESS;
}

bool RegistryKey::Create(const wchar_t* path, REGSAM access) {
    return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, access, nullptr, &key_, nullptr) == ERROR_SUCCESS;
}

bool RegistryKey::HasValue(const wchar_t* name) const {
    return RegQueryValueExW(key_, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Both string kinds count as text; an expandable one is read as stored.
std::optional<std::wstring> RegistryKey::ReadString(const wchar_t* name) const {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // The first query gave the size in bytes. One extra character leaves room for a terminator
    // when the stored value has none. For example, "abc" stored with its null is 8 bytes, which
    // gives a 5-character buffer.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Keeps only the bytes that the second query actually wrote.
    text.resize(size / sizeof(wchar_t));
    // The stored size may or may not count the terminating null.
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

bool RegistryKey::WriteString(const wchar_t* name, const std::wstring& text) const {
    // The size counts the terminating null, so "abc" is written as 8 bytes.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size) == ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(const wchar_t* name) const { return RegDeleteValueW(key_, name) == ERROR_SUCCESS; }

}  // namespace platform::detail
