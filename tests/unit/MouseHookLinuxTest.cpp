#include "platform/mouse_hook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Off an X server (here: the offscreen platform) the hook takes its state
// but never reports.
TEST(MouseHookLinux, WithoutXNothingIsReported) {
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    int reports = 0;
    platform::MouseHook hook([&](int, int) { ++reports; });
    hook.SetActive(true);
    EXPECT_TRUE(hook.IsActive());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    hook.SetActive(false);
    EXPECT_FALSE(hook.IsActive());
    EXPECT_EQ(reports, 0);
}
