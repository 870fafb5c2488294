// On X the window manager decides: raising and asking for activation sends
// it _NET_ACTIVE_WINDOW, and without a window manager Qt sets the input
// focus itself.
#include "platform/foreground.h"

#include <QGuiApplication>
#include <QWindow>

namespace platform {

void TakeForeground(WindowHandle handle) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Only windows that already have a native window: winId() would
        // create one for the others.
        if (!window->handle() || window->winId() != handle) continue;
        window->raise();
        window->requestActivate();
        return;
    }
}

}  // namespace platform
