// On X11 a panel along the top of the primary screen shows as a work area
// that starts below the screen's top edge.
#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

TTaskbarPosition DetectTaskbarPosition() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return ttpBottomOrSide;
    return primary->availableGeometry().top() > primary->geometry().top() ? ttpTop : ttpBottomOrSide;
}

}  // namespace platform
