#pragma once
// Folder routines of the Windows build that only it has.

#include <string>

namespace platform::detail {

// The Windows folder; throws SystemError with the system's text on failure.
std::wstring GetWindowsFolder();

// The drive part of a path: "C:" for "C:\Windows", "\\server\share" for a
// UNC path; empty when the path has none.
std::wstring ExtractFileDrive(const std::wstring& path);

}  // namespace platform::detail
