// Windows keeps no promise of "topmost" against other topmost windows such
// as the taskbar, so the window is raised on a 200 ms timer.
#include "platform/stay_on_top.h"

#include "platform/windows/hidden_window_win.h"

namespace platform {

namespace {
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kIntervalMs = 200;
}  // namespace

struct StayOnTop::State {
    std::function<bool()> wanted;
    std::function<void()> raise;
    detail::HiddenWindow window{L"TabrinoStayOnTop", [this](UINT message, WPARAM wParam, LPARAM) {
                                    if (message != WM_TIMER || wParam != kTimerId) return false;
                                    if (raise && (!wanted || wanted())) raise();
                                    return true;
                                }};
};

StayOnTop::StayOnTop(std::function<bool()> wanted, std::function<void()> raise) : state_(std::make_unique<State>()) {
    state_->wanted = std::move(wanted);
    state_->raise = std::move(raise);
    SetTimer(state_->window.Handle(), kTimerId, kIntervalMs, nullptr);
}

StayOnTop::~StayOnTop() { KillTimer(state_->window.Handle(), kTimerId); }

void StayOnTop::Watch(WindowHandle) {}

}  // namespace platform
