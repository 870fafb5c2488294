// The per-user key HKEY_CURRENT_USER\Software\Tabrino.
#include "platform/platform.h"
#include "platform/windows/registry_win.h"
#include "platform/windows/win_text.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const wchar_t* KeyPath = L"Software\\Tabrino";
constexpr const wchar_t* ValueName = L"CustomSettingsFolder";

// The first line, without blanks and control characters at both ends.
std::wstring Trimmed(const std::wstring& text) {
    size_t first = 0;
    size_t last = std::min(text.find_first_of(L"\r\n"), text.size());
    while (first < last && text[first] <= L' ') ++first;
    while (last > first && text[last - 1] <= L' ') --last;
    return text.substr(first, last - first);
}

}  // namespace

// A value that holds no text counts as no custom folder. Without the key,
// the key is created with an empty value, which the program never fills.
Text ReadCustomSettingsFolder(Text*) {
    detail::RegistryKey key;
    if (key.Open(KeyPath, KEY_READ)) return detail::T(Trimmed(key.ReadString(ValueName).value_or(L"")));
    if (key.Create(KeyPath, KEY_READ | KEY_WRITE) && !key.HasValue(ValueName)) key.WriteString(ValueName, L"");
    return {};
}

bool WriteCustomSettingsFolder(const Text& folder) {
    detail::RegistryKey key;
    return key.Create(KeyPath, KEY_READ | KEY_WRITE) && key.WriteString(ValueName, detail::W(folder));
}

}  // namespace platform
