// Taking the foreground on a real X server without a window manager: Qt
// then sets the input focus itself.
#include "platform/foreground.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

bool RunUntilFocused(QWindow* window) {
    const QDeadlineTimer deadline(5000);
    while (QGuiApplication::focusWindow() != window && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QGuiApplication::focusWindow() == window;
}

}  // namespace

TEST(ForegroundUnderX, TheNamedWindowGetsTheKeyboard) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under an X server";
    QWindow first, second;
    first.setGeometry(10, 10, 100, 100);
    second.setGeometry(50, 50, 100, 100);
    first.show();
    second.show();
    second.requestActivate();
    ASSERT_TRUE(RunUntilFocused(&second));

    platform::TakeForeground(first.winId());
    EXPECT_TRUE(RunUntilFocused(&first));

    // A handle of no window of ours changes nothing.
    platform::TakeForeground(first.winId() + 12345);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(QGuiApplication::focusWindow(), &first);
}
