// What a window manager does that the toolkit does not report, on a real X
// server: the root's _NET_ACTIVE_WINDOW and _NET_CURRENT_DESKTOP as a
// manager sets them, and a window of ours left under another program's.
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <gtest/gtest.h>

#include "RunUntil.h"

namespace {

void SetRootProperty(const char* name, const char* type, const QString& value) {
    ASSERT_EQ(QProcess::execute("xprop", {"-root", "-f", name, type, "-set", name, value}), 0);
}

}  // namespace

TEST(WindowManagerEvents, ReportsAnotherActiveWindowAndAnotherDesktop) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under an X server";
    std::vector<platform::WindowHandle> active;
    int desktops = 0;
    platform::WindowManagerEvents events([&](platform::WindowHandle window) { active.push_back(window); },
                                         [&] { ++desktops; });
    SetRootProperty("_NET_ACTIVE_WINDOW", "32c", QString::number(0x1234567));
    EXPECT_TRUE(RunUntil([&] { return !active.empty(); }));
    EXPECT_EQ(active, std::vector<platform::WindowHandle>{0x1234567});
    EXPECT_EQ(desktops, 0);
    SetRootProperty("_NET_CURRENT_DESKTOP", "32c", "1");
    EXPECT_TRUE(RunUntil([&] { return desktops == 1; }));
    EXPECT_EQ(active.size(), 1u);
}

TEST(WindowManagerEvents, AWindowIsCoveredByAnotherProgramsWindowOverItsMiddle) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under an X server";
    QWindow launcher;
    launcher.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    launcher.setGeometry(300, 0, 400, 300);
    launcher.show();
    ASSERT_TRUE(RunUntil([&] { return launcher.isExposed(); }));
    EXPECT_FALSE(platform::IsCoveredByAnotherProgram(launcher.winId()));
    // Another program's window over it, as a fullscreen window a manager
    // keeps on top.
    QProcess other;
    other.start("xmessage", {"-geometry", "800x600+0+0", "other program"});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_TRUE(RunUntil([&] { return platform::IsCoveredByAnotherProgram(launcher.winId()); }));
    other.kill();
    other.waitForFinished();
    EXPECT_TRUE(RunUntil([&] { return !platform::IsCoveredByAnotherProgram(launcher.winId()); }));
}
