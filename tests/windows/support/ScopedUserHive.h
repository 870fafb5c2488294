#pragma once
// Points HKEY_CURRENT_USER of this process at a fresh, empty key for one
// test, so that no test reads or writes the real user's registry.

#include <windows.h>

#include <optional>
#include <string>

class ScopedUserHive {
public:
    ScopedUserHive();
    ~ScopedUserHive();
    ScopedUserHive(const ScopedUserHive&) = delete;
    ScopedUserHive& operator=(const ScopedUserHive&) = delete;

    bool Ok() const { return root_ != nullptr; }

    // Raw access below HKEY_CURRENT_USER, for arranging and checking.
    static void CreateKey(const std::wstring& path);
    static bool KeyExists(const std::wstring& path);
    static void SetString(const std::wstring& path, const std::wstring& name, const std::wstring& value);
    static void SetDword(const std::wstring& path, const std::wstring& name, DWORD value);
    // The value's type and bytes; nothing when it is missing.
    struct Value {
        DWORD Type;
        std::wstring Text;  // for string values, without the terminating null
    };
    static std::optional<Value> Get(const std::wstring& path, const std::wstring& name);

private:
    std::wstring path_;
    HKEY root_ = nullptr;
};
