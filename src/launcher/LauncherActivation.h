#pragma once
// Taking the foreground for a launcher that was shown, and following the
// showing until the launcher is active (layout/LauncherShowing.h): the tab
// is hidden only then. A window manager that does not activate the launcher
// gets it back: hidden again when another window covers it, otherwise left
// showing beside the tab until the tab or another window is clicked. Also
// reports a switch of desktops, after which some managers leave the tab
// undrawn.

#include "layout/LauncherShowing.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QWidget;

namespace platform {
class WindowManagerEvents;
}

class TLauncherActivation : public QObject {
    Q_OBJECT
public:
    explicit TLauncherActivation(QWidget& launcher);
    ~TLauncherActivation() override;

    // The launcher was shown; then, once all of it shows, the foreground is
    // asked for: for the launcher, or for a dialog of ours open over it.
    void Shown();
    void TakeForeground();
    // The launcher was hidden.
    void Hidden();
    // The tab was clicked (or pointed at) while the launcher shows.
    void TabAskedAgain();

    TShowingPhase Phase() const { return phase_; }

Q_SIGNALS:
    void HideTab();
    void HideLauncher();
    void DesktopChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(TShowingEvent event);
    void ActiveWindowChanged(std::uintptr_t active);

    QWidget& launcher_;
    TShowingPhase phase_ = TShowingPhase::Hidden;
    QTimer wait_;
    std::unique_ptr<platform::WindowManagerEvents> windowManager_;
};
