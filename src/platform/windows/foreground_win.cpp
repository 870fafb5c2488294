// Windows lets a program take the foreground only right after input that
// it received. So: topmost for a moment, ask for the foreground, inject one
// empty input event, and if that was not enough, click the window's
// top-left pixel and put the cursor back.
#include "platform/foreground.h"

#include <windows.h>

namespace platform {

namespace {

void SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

}  // namespace

void TakeForeground(WindowHandle handle) {
    const HWND window = reinterpret_cast<HWND>(handle);
    constexpr UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keepPlace);
    SetActiveWindow(window);
    SetForegroundWindow(window);
    BringWindowToTop(window);
    SendMouse(0);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keepPlace);

    if (GetForegroundWindow() == window) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT place{};
    GetWindowRect(window, &place);
    SetCursorPos(place.left + 1, place.top + 1);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SetCursorPos(cursor.x, cursor.y);
}

}  // namespace platform
