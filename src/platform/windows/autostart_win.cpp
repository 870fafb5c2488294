#include "platform/windows/autostart_win.h"

#include "platform/platform.h"
#include "platform/windows/registry_win.h"
#include "platform/windows/win_text.h"

namespace platform {

namespace {
constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* ValueName = L"Tabrino";
}  // namespace

namespace detail {

std::wstring LowerAsciiLetters(std::wstring path) {
    for (wchar_t& c : path) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return path;
}

std::wstring RunValueFor(const std::wstring& program) { return L"\"" + LowerAsciiLetters(program) + L"\""; }

}  // namespace detail

// Only a value naming this program file exactly, as written, counts.
bool IsStartAtLogOn() {
    detail::RegistryKey key;
    if (!key.Open(RunKey, KEY_READ)) return false;
    const auto value = key.ReadString(ValueName);
    return value && *value == detail::RunValueFor(detail::W(GetProgramFile()));
}

// The Run key is never created; without it nothing happens.
void SetStartAtLogOn(bool enabled) {
    detail::RegistryKey key;
    if (!key.Open(RunKey, KEY_SET_VALUE)) return;
    if (enabled)
        key.WriteString(ValueName, detail::RunValueFor(detail::W(GetProgramFile())));
    else
        key.DeleteValue(ValueName);
}

}  // namespace platform
