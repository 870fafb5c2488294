// WH_MOUSE_LL. The hook itself only notes the position and posts a message:
// Windows drops a low-level hook that keeps the input queue waiting, so the
// handler (which may lay out windows) runs from the message loop instead.
// The hook is called on the thread that set it, so nothing here is shared
// between threads.
#include "platform/mouse_hook.h"

#include "platform/windows/hidden_window_win.h"
#include "platform/windows/win_text.h"

namespace platform {

namespace {

constexpr UINT MovedMessage = WM_APP + 1;

HWND reportWindow = nullptr;
bool reportPending = false;
POINT latestPoint{};

LRESULT CALLBACK LowLevelMouse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) {
        latestPoint = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt;
        if (!reportPending) reportPending = PostMessageW(reportWindow, MovedMessage, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

struct MouseHook::State {
    MoveHandler onMove;
    HHOOK hook = nullptr;
    TArea quiet;
    detail::HiddenWindow window;

    explicit State(MoveHandler handler)
        : onMove(std::move(handler)), window(L"TabrinoMouseHook", [this](UINT message, WPARAM, LPARAM) {
              if (message != MovedMessage) return false;
              reportPending = false;
              // A report still queued when the hook went off is dropped.
              if (hook && onMove && !quiet.Contains(latestPoint.x, latestPoint.y))
                  onMove(latestPoint.x, latestPoint.y);
              return true;
          }) {}
};

MouseHook::MouseHook(MoveHandler onMove) : state_(std::make_unique<State>(std::move(onMove))) {
    reportWindow = state_->window.Handle();
}

MouseHook::~MouseHook() {
    SetActive(false);
    reportWindow = nullptr;
}

void MouseHook::SetActive(bool active) {
    if (active == IsActive()) return;
    if (active) {
        state_->hook = SetWindowsHookExW(WH_MOUSE_LL, LowLevelMouse, GetModuleHandleW(nullptr), 0);
        if (!state_->hook) throw detail::SystemError(GetLastError());
    } else {
        UnhookWindowsHookEx(state_->hook);
        state_->hook = nullptr;
    }
}

bool MouseHook::IsActive() const { return state_->hook != nullptr; }

void MouseHook::SetQuietArea(const TArea& area) { state_->quiet = area; }

}  // namespace platform
