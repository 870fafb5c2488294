/* Starts a file through the shell the way the program starts an installer:
   no verb, the desktop window as owner, show command normal, and the
   parameter text exactly as given, from TABRINO_START_FILE and
   TABRINO_START_PARAMETERS (the environment, so that no command line quoting
   comes between). Waits up to TABRINO_START_WAIT_MS for the started process;
   exits 0 when it was started and has ended in time, 2 when it was not
   started, 3 when it still runs. */
#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>

static const wchar_t* env(const wchar_t* name) {
    static wchar_t values[3][4096];
    static int next = 0;
    wchar_t* value = values[next++ % 3];
    DWORD n = GetEnvironmentVariableW(name, value, 4096);
    return n > 0 && n < 4096 ? value : L"";
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
    (void)instance; (void)previous; (void)line; (void)show;
    SHELLEXECUTEINFOW info = {0};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = GetDesktopWindow();
    info.lpFile = env(L"TABRINO_START_FILE");
    info.lpParameters = env(L"TABRINO_START_PARAMETERS");
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info) || (INT_PTR)info.hInstApp <= 32) return 2;
    if (!info.hProcess) return 0;
    DWORD wait = (DWORD)_wtoi(env(L"TABRINO_START_WAIT_MS"));
    DWORD result = WaitForSingleObject(info.hProcess, wait);
    CloseHandle(info.hProcess);
    return result == WAIT_OBJECT_0 ? 0 : 3;
}
