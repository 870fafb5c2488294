// Opening targets through ShellExecuteW: "runas" for files started as
// administrator, "open" with parameters and working folder for other files,
// a plain "open" for the rest; "explorer" when the shell fails.
#include "platform/windows/launch_win.h"

#include "platform/windows/win_text.h"

#include <shellapi.h>

namespace platform {

namespace detail {

ShellCall ShellCallFor(const LaunchTarget& target) {
    ShellCall call;
    call.Verb = L"open";
    call.File = W(target.Location);
    if (target.Kind == TargetKind::File) {
        call.Folder = W(target.WorkingFolder);
        if (target.RunAsAdmin)
            call.Verb = L"runas";
        else
            call.Parameters = W(target.Parameters);
    }
    return call;
}

ShellCall ExplorerCallFor(const Text& location) {
    ShellCall call;
    call.DesktopOwner = false;
    call.File = L"explorer";
    call.Parameters = L"\"" + W(location) + L"\"";
    call.ShowCommand = SW_HIDE;
    return call;
}

INT_PTR RunShellCall(const ShellCall& call) {
    const auto text = [](const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); };
    const HWND owner = call.DesktopOwner ? GetDesktopWindow() : nullptr;
    return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, text(call.Verb), call.File.c_str(), text(call.Parameters),
                                                   text(call.Folder), call.ShowCommand));
}

bool OpenTargetWith(const LaunchTarget& target, const std::function<INT_PTR(const ShellCall&)>& run) {
    if (run(ShellCallFor(target)) > 32) return true;
    run(ExplorerCallFor(target.Location));
    return false;
}

}  // namespace detail

bool OpenTarget(const LaunchTarget& target) { return detail::OpenTargetWith(target, detail::RunShellCall); }

}  // namespace platform
