// The desktop conventions of Linux, and the choice of X: the launcher
// places its windows itself and tracks the pointer, which Wayland forbids.
#include "platform/desktop.h"

#include "platform/linux/qt_text.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>

namespace platform {

bool TrayClickShowsLauncher() { return true; }

Text StartAtLogOnCaption() { return u"Automatically launch when I log in"; }

Text ChooseWindowSystem() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        (qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // A window system the user chose is the user's business.
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb")) return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return u"Tabrino needs an X server, or XWayland on a Wayland desktop, and DISPLAY is not set.";
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return detail::T(QStringLiteral("Tabrino needs an X server, or XWayland on a Wayland desktop, and cannot "
                                        "reach the one at DISPLAY=%1.")
                             .arg(QString::fromLocal8Bit(display)));
    XCloseDisplay(connection);
    return {};
}

}  // namespace platform
