#pragma once
// Start at log-on on Windows: the value "Tabrino" under the per-user Run key.

#include <string>

namespace platform::detail {

// The path with its ASCII letters lowered; every other character stays.
std::wstring LowerAsciiLetters(std::wstring path);

// What the Run value holds for the program at the path: the path, lowered,
// in double quotes.
std::wstring RunValueFor(const std::wstring& program);

}  // namespace platform::detail
