/*
 * Keeps the screen context on the monitor under the pointer and reports what a monitor change asks
 * for. Pointer positions come either from the global mouse hook or, after a screen is added,
 * removed or altered, from the cursor's current place. Each position goes through PointerAt, which
 * moves the context, gives the hook the quiet area for that point and compares a fresh view with
 * the last one seen. The hook stays off until FollowPointer asks for it, and it stays off while
 * there is only one monitor.
 */
#include "launcher/MonitorFollower.h"

#include "platform/mouse_hook.h"
#include "ui/ScreenContext.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

TMonitorFollower::TMonitorFollower(TScreenContext& screen, QObject* parent) : QObject(parent), screen_(screen) {
    // The first comparison is made against the monitor the context holds now, not against an empty
    // view.
    seen_ = View();
    // Each hook report takes the same path as a screen change, through PointerAt.
    hook_ = std::make_unique<platform::MouseHook>([this](int x, int y) { PointerAt(QPoint(x, y)); });
    // A new screen is watched for its own changes before the layout is read again, so later
    // resizes of that screen are caught too.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        ScreensChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &TMonitorFollower::ScreensChanged);
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
}

TMonitorFollower::~TMonitorFollower() = default;

void TMonitorFollower::WatchScreen(QScreen* screen) {
    // A monitor that changes its resolution, place, panels or dpi stays the
    // same screen.
    connect(screen, &QScreen::geometryChanged, this, &TMonitorFollower::ScreensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &TMonitorFollower::ScreensChanged);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TMonitorFollower::ScreensChanged);
}

void TMonitorFollower::FollowPointer(bool follow) {
    followWanted_ = follow;
    // ScreensChanged calls this again on every screen change. Adding a second monitor turns the
    // hook on if following was asked for, and going back to one monitor turns it off.
    hook_->SetActive(follow && QGuiApplication::screens().size() > 1);
}

void TMonitorFollower::ScreensChanged() {
    FollowPointer(followWanted_);
    // A change of screens does not move the pointer, so the cursor's current place is fed in as if
    // it had moved there: that place may now lie on another monitor or on a resized one.
    PointerAt(QCursor::pos());
}

TMonitorView TMonitorFollower::View() const {
    // With no current monitor, Identity, Geometry and WorkArea keep their defaults, but the dpi is
    // taken either way.
    TMonitorView view;
    if (const QScreen* monitor = screen_.CurrentMonitor()) {
        view.Identity = monitor;
        view.Geometry = monitor->geometry();
        view.WorkArea = monitor->availableGeometry();
    }
    view.PixelsPerInch = screen_.PixelsPerInch();
    return view;
}

void TMonitorFollower::PointerAt(const QPoint& point) {
    screen_.MoveTo(point);
    const QRect quiet = screen_.QuietArea(point);
    // The quiet area goes to the hook as inclusive corners: QRect's right and bottom, not its
    // width and height.
    hook_->SetQuietArea({quiet.left(), quiet.top(), quiet.right(), quiet.bottom()});
    const TMonitorView now = View();
    const TMonitorResponse response = RespondToMonitorChange(seen_, now);
    // seen_ is updated whether or not a signal goes out, so the same change is reported only once.
    seen_ = now;
    if (response.Any()) Q_EMIT MonitorChanged(response);
}
