#pragma once
// Conversions between the interface's UTF-16 texts and Win32's wide strings
// (both hold the same 16-bit code units), and the system's error texts.

#include "platform/platform.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace platform::detail {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring W(const Text& text) { return {text.begin(), text.end()}; }
inline Text T(const std::wstring& text) { return {text.begin(), text.end()}; }

// The text with a backslash at its end, added only when missing.
std::wstring WithBackslash(std::wstring folder);

// The system's message text for an error code, as UTF-8.
std::string SystemMessage(DWORD error);

// A failed system call, carrying the system's own message text.
class SystemError : public std::runtime_error {
public:
    explicit SystemError(DWORD error) : std::runtime_error(SystemMessage(error)), Code(error) {}
    DWORD Code;
};

}  // namespace platform::detail
