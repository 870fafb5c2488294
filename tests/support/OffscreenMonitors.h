#pragma once
// The monitors of the offscreen platform, changed while the program runs as
// a monitor plugged in, pulled out or set to another resolution changes
// them: screens are added, removed and resized by name.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

struct TOffscreenMonitor {
    QString Name;
    QRect Geometry;
    int Dpi = 96;
};

// The first monitor keeps the platform's default name, so that it stays the
// same screen.
inline bool SetOffscreenMonitors(const std::vector<TOffscreenMonitor>& monitors) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto set = native ? reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration")) : nullptr;
    if (!set) return false;
    QJsonArray screens;
    for (const TOffscreenMonitor& m : monitors)
        screens.append(QJsonObject{{"name", m.Name},
                                   {"x", m.Geometry.x()},
                                   {"y", m.Geometry.y()},
                                   {"width", m.Geometry.width()},
                                   {"height", m.Geometry.height()},
                                   {"logicalDpi", m.Dpi},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1.0}});
    set(QJsonObject{{"screens", screens}}, native);
    QCoreApplication::processEvents();
    return true;
}

// The platform's own single monitor, as every other test has it.
inline void RestoreOffscreenMonitors() { SetOffscreenMonitors({{QString(), QRect(0, 0, 800, 800)}}); }
struct TOffscreenMonitorsRestored {
    ~TOffscreenMonitorsRestored() { RestoreOffscreenMonitors(); }
};

// A work area smaller than the monitor, as a panel that reserves space
// gives one.
inline void SetOffscreenWorkArea(QScreen* screen, const QRect& workArea) {
    QWindowSystemInterface::handleScreenGeometryChange(screen, screen->geometry(), workArea);
    QCoreApplication::processEvents();
}
