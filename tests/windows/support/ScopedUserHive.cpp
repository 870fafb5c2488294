/*
 * Gives each test a private registry key under the real HKEY_CURRENT_USER, named from the process
 * id and tick count, and redirects this process's HKEY_CURRENT_USER to it until destruction. The
 * static helpers all address HKEY_CURRENT_USER, so while an instance lives they read and write
 * inside that key.
 */
#include "ScopedUserHive.h"

#include <stdexcept>

ScopedUserHive::ScopedUserHive()
    : path_(L"Software\\TabrinoTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount())) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr) !=
        ERROR_SUCCESS) {
        root_ = nullptr;
        return;
    }
    // If the redirect fails, root_ is reset to null and Ok() reports false.
    if (RegOverridePredefKey(HKEY_CURRENT_USER, root_) != ERROR_SUCCESS) {
        RegCloseKey(root_);
        root_ = nullptr;
    }
}

ScopedUserHive::~ScopedUserHive() {
    if (!root_) return;
    // The override is lifted first, so the deletions below address the real HKEY_CURRENT_USER
    // rather than the test key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\TabrinoTests");  // only when no other run uses it
}

void ScopedUserHive::CreateKey(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create a test key");
    RegCloseKey(key);
}

bool ScopedUserHive::KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void ScopedUserHive::SetString(const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    if (RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), REG_SZ, value.c_str(), size) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a test value");
}

void ScopedUserHive::SetDword(const std::wstring& path, const std::wstring& name, DWORD value) {
    if (RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), REG_DWORD, &value, sizeof value) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a test value");
}

std::optional<ScopedUserHive::Value> ScopedUserHive::Get(const std::wstring& path, const std::wstring& name) {
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer, this call only reports the type and byte size; any failure, including a
    // missing value, yields nothing.
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    Value value{type, {}};
    // Only string values get their text; other types return just Type, with Text empty.
    if (type == REG_SZ) {
        // size is in bytes, and one extra wchar leaves room for a terminator: e.g. "ab" stored as
        // 6 bytes gives a 4-char buffer, which wcslen then trims to 2.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size);
        text.resize(wcslen(text.c_str()));
        value.Text = text;
    }
    return value;
}
