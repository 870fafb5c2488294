// Windows lets a program take the foreground only right after input that
// it received. So: topmost for a moment, ask for the foreground, inject one
// empty input event, and if that was not enough, click the window's
// top-left pixel and put the cursor back. A click that would land on
// anything else is not sent.
#include "platform/foreground.h"

#include "platform/windows/foreground_win.h"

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

namespace detail {

bool ClickLandsOn(HWND window, POINT point) {
    if (GetAncestor(WindowFromPoint(point), GA_ROOT) != window) return false;
    RECT place{};
    GetWindowRect(window, &place);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(window, region) != ERROR;
    const bool inside = !shaped || PtInRegion(region, point.x - place.left, point.y - place.top);
    DeleteObject(region);
    if (!inside) return false;
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED;
    return !(layered && GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) &&
             alpha == 0);
}

}  // namespace detail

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
    const POINT corner{place.left + 1, place.top + 1};
    if (!detail::ClickLandsOn(window, corner)) return;
    SetCursorPos(corner.x, corner.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SetCursorPos(cursor.x, cursor.y);
}

}  // namespace platform
