// One running instance: a named mutex, and a hidden window of class
// "Tabrino" through which a later start asks for the launcher (message 1025).
#include "platform/single_instance.h"

#include "platform/windows/hidden_window_win.h"
#include "platform/windows/win_text.h"

#include <memory>

namespace platform {

namespace {

constexpr const wchar_t* WindowClass = L"Tabrino";
constexpr UINT ShowRequest = WM_USER + 1;

HANDLE instanceMutex = nullptr;
std::unique_ptr<detail::HiddenWindow> requestWindow;

}  // namespace

// A mutex that cannot be made at all throws SystemError.
bool ClaimSingleInstance() {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, reinterpret_cast<const wchar_t*>(kInstanceGuid));
    if (!mutex) throw detail::SystemError(GetLastError());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        // Waits until the running instance has handled it. Without its
        // window (it is still starting) the request is dropped.
        if (HWND running = FindWindowW(WindowClass, nullptr)) SendMessageW(running, ShowRequest, 0, 0);
        return false;
    }
    instanceMutex = mutex;
    return true;
}

void ListenForShowRequests(std::function<void()> onShow) {
    requestWindow.reset();
    requestWindow = std::make_unique<detail::HiddenWindow>(
        WindowClass, [onShow = std::move(onShow)](UINT message, WPARAM, LPARAM) {
            if (message != ShowRequest) return false;
            if (onShow) onShow();
            return true;
        });
}

void ReleaseSingleInstance() {
    requestWindow.reset();
    if (instanceMutex) {
        ReleaseMutex(instanceMutex);
        CloseHandle(instanceMutex);
        instanceMutex = nullptr;
    }
}

}  // namespace platform
