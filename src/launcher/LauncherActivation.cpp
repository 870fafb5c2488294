#include "launcher/LauncherActivation.h"

#include "platform/foreground.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

TLauncherActivation::TLauncherActivation(QWidget& launcher) : QObject(&launcher), launcher_(launcher) {
    wait_.setSingleShot(true);
    wait_.setInterval(kActivationWaitMs);
    connect(&wait_, &QTimer::timeout, this, [this] {
        // A manager may raise the launcher only after it activated it: the
        // activation is weighed once more before the wait counts as over.
        if (launcher_.isActiveWindow() || QGuiApplication::applicationState() == Qt::ApplicationActive)
            Step(TShowingEvent::Activated);
        if (phase_ == TShowingPhase::Waiting) Step(TShowingEvent::WaitOver);
    });
    launcher_.installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // A dialog of ours active over the launcher counts as the launcher.
        // Losing it hides the launcher in any phase (TfrmMain), unless an
        // editing dialog is open.
        if (state == Qt::ApplicationActive && launcher_.isVisible()) Step(TShowingEvent::Activated);
    });
    windowManager_ = std::make_unique<platform::WindowManagerEvents>(
        [this](platform::WindowHandle active) { ActiveWindowChanged(active); }, [this] { Q_EMIT DesktopChanged(); });
}

TLauncherActivation::~TLauncherActivation() = default;

void TLauncherActivation::Shown() {
    Step(TShowingEvent::Shown);
    if (launcher_.isActiveWindow()) Step(TShowingEvent::Activated);
}

void TLauncherActivation::TakeForeground() {
    // Weighed once the event at hand is done: a dialog that gave its result
    // (and so a new layout) closes right after it.
    QTimer::singleShot(0, this, [this] {
        if (!launcher_.isVisible()) return;
        // A dialog still open over the launcher (Add, Edit, the settings)
        // stays over it, and keeps the keyboard.
        QWidget* dialog = QApplication::activeModalWidget();
        QWidget* front = dialog && dialog->isVisible() ? dialog : &launcher_;
        front->raise();
        platform::TakeForeground(front->winId());
        if (phase_ == TShowingPhase::Waiting) wait_.start();
    });
}

void TLauncherActivation::Hidden() {
    wait_.stop();
    Step(TShowingEvent::Hidden);
}

void TLauncherActivation::TabAskedAgain() { Step(TShowingEvent::TabAskedAgain); }

bool TLauncherActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &launcher_ && event->type() == QEvent::WindowActivate) Step(TShowingEvent::Activated);
    return QObject::eventFilter(watched, event);
}

void TLauncherActivation::ActiveWindowChanged(std::uintptr_t active) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && window->winId() == active) return;  // one of ours
    Step(TShowingEvent::OtherWindowActive);
}

void TLauncherActivation::Step(TShowingEvent event) {
    // Where an activation may come without the keyboard, the launcher is
    // never taken for active: it shows beside the tab, which hides it again.
    if (event == TShowingEvent::Activated && !platform::ActivationBringsTheKeyboard()) return;
    const bool asksCovered = (event == TShowingEvent::WaitOver || event == TShowingEvent::Activated) &&
                             phase_ != TShowingPhase::Active && phase_ != TShowingPhase::Hidden;
    const bool covered = asksCovered && platform::IsCoveredByAnotherProgram(launcher_.winId());
    const TShowingStep step = NextShowingStep(phase_, event, covered);
    phase_ = step.Phase;
    if (phase_ != TShowingPhase::Waiting) wait_.stop();
    if (step.HideTab) Q_EMIT HideTab();
    if (step.HideLauncher) Q_EMIT HideLauncher();
}
