#pragma once
// A little of the registry: a key that closes itself and its string values.

#include <windows.h>

#include <optional>
#include <string>

namespace platform::detail {

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key under HKEY_CURRENT_USER; false when it cannot.
    bool Open(const wchar_t* path, REGSAM access);
    // Opens the key, creating it first when it is missing.
    bool Create(const wchar_t* path, REGSAM access);

    bool HasValue(const wchar_t* name) const;
    // The value's text; nothing when it is missing or holds no text.
    std::optional<std::wstring> ReadString(const wchar_t* name) const;
    bool WriteString(const wchar_t* name, const std::wstring& text) const;
    bool DeleteValue(const wchar_t* name) const;

private:
    HKEY key_ = nullptr;
};

}  // namespace platform::detail
