/*
 * Builds the flags the tab and the balloon share; override-redirect is added only on the xcb
 * platform.
 */
#include "edgepanel/PanelWindow.h"

#include <QGuiApplication>

Qt::WindowFlags PanelWindowFlags() {
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) flags |= Qt::BypassWindowManagerHint;
    return flags;
}
