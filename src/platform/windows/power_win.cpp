// WM_POWERBROADCAST, whatever its parameters, reaching a hidden window.
#include "platform/power.h"

#include "platform/windows/hidden_window_win.h"

#include <memory>

namespace platform {

namespace {
std::unique_ptr<detail::HiddenWindow> powerWindow;
}  // namespace

void ListenForPowerEvents(std::function<void()> onPowerEvent) {
    powerWindow.reset();
    powerWindow = std::make_unique<detail::HiddenWindow>(
        L"TabrinoPowerEvents", [onPowerEvent = std::move(onPowerEvent)](UINT message, WPARAM, LPARAM) {
            if (message != WM_POWERBROADCAST) return false;
            if (onPowerEvent) onPowerEvent();
            return false;  // DefWindowProcW gives the usual answer
        });
}

void StopPowerEvents() { powerWindow.reset(); }

}  // namespace platform
