#pragma once
// A hidden top-level window of a named class, whose messages go to a
// handler on the thread that created it. Top-level (not message-only), so
// that FindWindowW and broadcasts such as WM_POWERBROADCAST reach it.

#include <windows.h>

#include <functional>
#include <string>

namespace platform::detail {

class HiddenWindow {
public:
    // Returns true when it handled the message (the result is then 0).
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    HiddenWindow(const wchar_t* className, Handler handler);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring className_;
    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace platform::detail
