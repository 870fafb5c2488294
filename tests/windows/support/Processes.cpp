/*
 * Runs this executable again as a child and pumps the calling thread's messages while waiting, so
 * windows on this thread keep answering what the child or the tested code sends them.
 * RunHelperMode is the child's side: it reads the command line and, for a known mode, does one job
 * and returns an exit code.
 */
#include "Processes.h"

#include "platform/single_instance.h"

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <vector>

std::wstring SelfPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::optional<DWORD> RunSelf(const std::wstring& arguments, DWORD timeoutMs) {
    std::wstring commandLine = L"\"" + SelfPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return std::nullopt;
    CloseHandle(process.hThread);
    // GetTickCount wraps, and the deadline may wrap with it; the signed difference below still
    // orders them, e.g. deadline 5 after a wrap and now 0xFFFFFFF0 gives 21 ms left, not a huge
    // wait.
    const DWORD deadline = GetTickCount() + timeoutMs;
    std::optional<DWORD> exitCode;
    for (;;) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0) break;
        // Returns on the child's exit or on any new message; a message falls through to the pump,
        // then the loop waits again with the remaining time.
        const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, deadline - now, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            exitCode = code;
            break;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // A child still running at the deadline is killed with code 1, and the caller gets nothing.
    if (!exitCode) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    return exitCode;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        // Waits at most 10 ms, so done() is polled even when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

namespace {

std::string Utf8(const std::wstring& text) {
    // The first call only measures the UTF-8 length, and the second fills a string of exactly that
    // size; empty text gives size 0 and an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace

bool RunHelperMode(int& exitCode) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args(argv, argv + count);
    LocalFree(argv);
    if (args.size() >= 2 && args[1] == L"--claim-single-instance") {
        const bool first = platform::ClaimSingleInstance();
        platform::ReleaseSingleInstance();
        // 10 when this process was the first to claim the instance, 0 when another holder already
        // had it.
        exitCode = first ? 10 : 0;
        return true;
    }
    if (args.size() >= 3 && args[1] == L"--record-launch") {
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        std::wstring record = L"folder=" + std::wstring(folder) + L"\n";
        for (size_t i = 3; i < args.size(); ++i) record += L"arg=" + args[i] + L"\n";
        // Written under another name and renamed, so a reader never sees half.
        const std::wstring part = args[2] + L".part";
        std::ofstream(std::filesystem::path(part), std::ios::binary) << Utf8(record);
        // MoveFileW fails when the target already exists, which gives exit 1.
        exitCode = MoveFileW(part.c_str(), args[2].c_str()) ? 0 : 1;
        return true;
    }
    return false;
}
