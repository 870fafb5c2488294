// The pointer hook on a real X server. xdotool's moves go through XTest and
// count as input, as a real mouse's do.
// Each test ends its hook while the server holds a question for the next
// input: a hook that could not end then would hang the run.
#include "platform/mouse_hook.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include <vector>

namespace {

void Xdotool(const QStringList& arguments) { ASSERT_EQ(QProcess::execute("xdotool", arguments), 0); }

// Handles events until the condition holds or the time is up.
template <typename Condition>
void RunUntil(Condition condition, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
void RunFor(int milliseconds) {
    RunUntil([] { return false; }, milliseconds);
}

class MouseHookUnderX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under an X server";
        Xdotool({"mousemove", "200", "200"});
    }

    std::vector<QPoint> reports;
    platform::MouseHook hook{[this](int x, int y) { reports.emplace_back(x, y); }};
};

}  // namespace

TEST_F(MouseHookUnderX, MovesAreReportedWithTheNewestPositionWhileActive) {
    EXPECT_FALSE(hook.IsActive());
    hook.SetActive(true);
    EXPECT_TRUE(hook.IsActive());
    QStringList moves;
    for (int i = 0; i < 20; ++i) moves << "mousemove_relative" << "--" << "2" << "1";
    Xdotool(moves);

    const QPoint end = QCursor::pos();
    EXPECT_NE(end, QPoint(200, 200));
    RunUntil([&] { return !reports.empty() && reports.back() == end; });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), end);
}

TEST_F(MouseHookUnderX, NothingIsReportedWhileInactiveOrWhileThePointerRests) {
    hook.SetActive(true);
    Xdotool({"mousemove_relative", "--", "3", "3"});
    RunUntil([&] { return !reports.empty(); });
    ASSERT_FALSE(reports.empty()) << "the hook does not work at all";

    hook.SetActive(false);
    reports.clear();
    const QPoint before = QCursor::pos();
    Xdotool({"mousemove_relative", "--", "3", "3"});
    RunFor(300);
    EXPECT_NE(QCursor::pos(), before);
    EXPECT_TRUE(reports.empty());

    hook.SetActive(true);
    RunFor(300);
    EXPECT_TRUE(reports.empty());
}

TEST_F(MouseHookUnderX, PositionsInsideTheQuietAreaAreNotReported) {
    hook.SetQuietArea({100, 100, 299, 299});
    hook.SetActive(true);
    Xdotool({"mousemove_relative", "--", "20", "20"});
    RunFor(300);
    EXPECT_EQ(QCursor::pos(), QPoint(220, 220));
    EXPECT_TRUE(reports.empty());

    // Out of it, and the newest position arrives.
    Xdotool({"mousemove_relative", "--", "60", "0"});
    Xdotool({"mousemove_relative", "--", "60", "0"});
    RunUntil([&] { return !reports.empty() && reports.back() == QPoint(340, 220); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), QPoint(340, 220));
    for (const QPoint& report : reports) EXPECT_FALSE(QRect(100, 100, 200, 200).contains(report));

    // A new area applies at once; an empty one lets every position through.
    hook.SetQuietArea({0, 0, 999, 999});
    reports.clear();
    Xdotool({"mousemove_relative", "--", "5", "5"});
    RunFor(300);
    EXPECT_TRUE(reports.empty());
    hook.SetQuietArea({});
    Xdotool({"mousemove_relative", "--", "5", "5"});
    RunUntil([&] { return !reports.empty(); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), QPoint(350, 230));
}
