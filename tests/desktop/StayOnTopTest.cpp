// Keeping a window on top on a real X server without a window manager,
// where "stay on top" means nothing unless the window raises itself.
#include "platform/stay_on_top.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <gtest/gtest.h>

#include "RunUntil.h"

// Xlib's macros (None, Bool, Status…) must come after every Qt header.
#include <X11/Xlib.h>

namespace {

// The stacking order as the server has it, asked on a connection of the
// test's own.
bool IsAbove(WId upper, WId lower) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    int upperAt = -1, lowerAt = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {  // bottom first
            if (children[i] == upper) upperAt = int(i);
            if (children[i] == lower) lowerAt = int(i);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return upperAt > lowerAt && lowerAt >= 0;
}

// Raised by another program, as a click on a window does.
void RaiseFromOutside(const QWindow& window) {
    ASSERT_EQ(QProcess::execute("xdotool", {"windowraise", QString::number(window.winId())}), 0);
}

class StayOnTopUnderX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under an X server";
        tab.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        tab.setGeometry(100, 0, 80, 5);
        tab.show();
        keeper.Watch(tab.winId());
        ASSERT_TRUE(RunUntil([&] { return tab.isExposed(); }));
        // Beside the tab at first, so that it does not cover it.
        cover.setGeometry(300, 0, 200, 100);
        cover.show();
        ASSERT_TRUE(RunUntil([&] { return cover.isExposed(); }));
        RaiseFromOutside(cover);
        ASSERT_TRUE(RunUntil([&] { return IsAbove(cover.winId(), tab.winId()); }));
    }

    void LayTheCoverOverTheTab() {
        cover.setPosition(60, 0);
        RaiseFromOutside(cover);
    }

    QWindow tab;
    QWindow cover;
    bool wanted = true;
    platform::StayOnTop keeper{[this] { return wanted; }, nullptr};
};

}  // namespace

TEST_F(StayOnTopUnderX, AWindowLaidOverTheTabGoesUnderIt) {
    // Above the tab but beside it, the cover is left where it is.
    RunFor(300);
    EXPECT_TRUE(IsAbove(cover.winId(), tab.winId()));

    LayTheCoverOverTheTab();
    EXPECT_TRUE(RunUntil([&] { return IsAbove(tab.winId(), cover.winId()); }));
    // Once more, after the pause between raises.
    RunFor(300);
    RaiseFromOutside(cover);
    EXPECT_TRUE(RunUntil([&] { return IsAbove(tab.winId(), cover.winId()); }));
}

TEST_F(StayOnTopUnderX, NotRaisedWhileUnwanted) {
    wanted = false;
    LayTheCoverOverTheTab();
    RunFor(500);
    EXPECT_TRUE(IsAbove(cover.winId(), tab.winId()));
}

// A screen locker, or another program's menu, goes past any window manager
// and must stay over the tab while it shows.
TEST_F(StayOnTopUnderX, NotRaisedOverAnotherProgramsOverrideRedirectWindow) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window locker = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1280, 1024, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(display, locker);
    XSync(display, False);
    EXPECT_TRUE(RunUntil([&] { return IsAbove(locker, tab.winId()); }));
    RunFor(500);
    EXPECT_TRUE(IsAbove(locker, tab.winId()));
    // A managed window raised over the tab while the locker shows leaves
    // both where they are.
    LayTheCoverOverTheTab();
    RunFor(500);
    EXPECT_TRUE(IsAbove(locker, tab.winId()));
    // Unlocked, the window laid over the tab meanwhile goes under it.
    XUnmapWindow(display, locker);
    XSync(display, False);
    EXPECT_TRUE(RunUntil([&] { return IsAbove(tab.winId(), cover.winId()); }));
    XDestroyWindow(display, locker);
    XCloseDisplay(display);
}

TEST(RaisePacing, RaisesCloserThanTheIntervalArePutOff) {
    struct Case {
        std::int64_t since;
        int delay;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 200}, Case{1, 199}, Case{150, 50}, Case{199, 1}, Case{200, 0},
                          Case{5000, 0}})
        EXPECT_EQ(platform::RaiseDelayMs(c.since), c.delay) << c.since;
}
