#pragma once
// How a button's target is handed to ShellExecuteW.

#include "platform/launch.h"

#include <windows.h>

#include <functional>
#include <string>

namespace platform::detail {

struct ShellCall {
    bool DesktopOwner = true;  // the desktop window owns the launch, else none
    std::wstring Verb;         // empty: the default verb
    std::wstring File;
    std::wstring Parameters;
    std::wstring Folder;
    int ShowCommand = SW_SHOWNORMAL;
    bool operator==(const ShellCall&) const = default;
};

// The row of the launch table that fits the target.
ShellCall ShellCallFor(const LaunchTarget& target);

// After a failed launch: the file browser, given the quoted location.
ShellCall ExplorerCallFor(const Text& location);

// Runs one call; ShellExecuteW's result, success above 32.
INT_PTR RunShellCall(const ShellCall& call);

// OpenTarget with the shell replaced, for tests.
bool OpenTargetWith(const LaunchTarget& target, const std::function<INT_PTR(const ShellCall&)>& run);

}  // namespace platform::detail
