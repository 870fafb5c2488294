// The taskbar rule on given rectangles; Wine's own taskbar is a stand-in
// and proves nothing.
#include "platform/windows/taskbar_win.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskbarPosition, TopOnlyWhenTheRectangleHugsTheTopEdge) {
    struct Case { bool gotRect; long left, top, right; int screenWidth; platform::TTaskbarPosition expected; };
    const Case cases[] = {
        {true, 0, 0, 1920, 1920, platform::ttpTop},
        {true, -10, 10, 1930, 1920, platform::ttpTop},     // 10 pixels off counts
        {true, 10, -10, 1910, 1920, platform::ttpTop},
        {true, -11, 0, 1920, 1920, platform::ttpBottomOrSide},
        {true, 0, 11, 1920, 1920, platform::ttpBottomOrSide},
        {true, 0, 0, 1909, 1920, platform::ttpBottomOrSide},
        {true, 0, 1040, 1920, 1920, platform::ttpBottomOrSide},  // along the bottom
        {true, 0, 0, 62, 1920, platform::ttpBottomOrSide},       // down the left side
        {false, 0, 0, 1920, 1920, platform::ttpBottomOrSide},    // the shell gave nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::detail::TaskbarPositionFrom(c.gotRect, c.left, c.top, c.right, c.screenWidth), c.expected)
            << c.gotRect << " " << c.left << " " << c.top << " " << c.right;
}

}  // namespace
