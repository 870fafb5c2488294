/*
 * Passes the messages of an invisible popup tool window to a handler. The constructor sends the
 * object's address as the creation parameter. The procedure keeps it in the window's user data
 * from WM_NCCREATE on, returns 0 for messages the handler takes, and gives the rest default
 * processing.
 */
#include "platform/windows/hidden_window_win.h"

#include "platform/windows/win_text.h"

namespace platform::detail {

HiddenWindow::HiddenWindow(const wchar_t* className, Handler handler)
    : className_(className), handler_(std::move(handler)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className_.c_str();
    // A class left registered by an earlier window of this process is reused.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) throw SystemError(GetLastError());
    // Without WS_VISIBLE the window is never shown; `this` reaches Procedure through
    // lpCreateParams.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, className_.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              windowClass.hInstance, this);
    if (!window_) throw SystemError(GetLastError());
}

HiddenWindow::~HiddenWindow() {
    DestroyWindow(window_);
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
}

LRESULT CALLBACK HiddenWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages that arrive before WM_NCCREATE find no stored pointer and get default processing.
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->handler_ && self->handler_(message, wParam, lParam)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform::detail
