#pragma once
// Follows the monitor under the pointer and the monitors themselves: the
// pointer crossing to another monitor while the launcher is hidden (through
// the global pointer hook), and monitors added, removed, replaced, resized
// or given another work area or dpi at any time. Writes the screen context
// and says what the change asks for.

#include "layout/MonitorChange.h"

#include <QObject>
#include <memory>

class QPoint;
class QScreen;
class TScreenContext;

namespace platform {
class MouseHook;
}

class TMonitorFollower : public QObject {
    Q_OBJECT
public:
    TMonitorFollower(TScreenContext& screen, QObject* parent);
    ~TMonitorFollower() override;

    // Follows the pointer across monitors (while the launcher is hidden).
    // It serves only to see the pointer enter another monitor, so with one
    // monitor the hook stays off and costs nothing.
    void FollowPointer(bool follow);
    // The pointer is at a screen point.
    void PointerAt(const QPoint& point);

Q_SIGNALS:
    void MonitorChanged(const TMonitorResponse& response);

private:
    void WatchScreen(QScreen* screen);
    void ScreensChanged();
    TMonitorView View() const;

    TScreenContext& screen_;
    std::unique_ptr<platform::MouseHook> hook_;
    bool followWanted_ = false;
    TMonitorView seen_;
};
