// The edge panel's keeper on Windows: the 200 ms timer raises the window
// while the caller wants it on top, and not otherwise.
#include "platform/stay_on_top.h"

#include "Processes.h"

#include <gtest/gtest.h>

TEST(StayOnTop, TheTimerRaisesOnlyWhileWanted) {
    bool wanted = true;
    int raises = 0;
    platform::StayOnTop keeper([&] { return wanted; }, [&] { ++raises; });
    ASSERT_TRUE(PumpUntil([&] { return raises >= 2; }, 10000)) << "the timer does not raise";

    wanted = false;
    PumpUntil([] { return false; }, 100);  // a tick already on its way
    const int before = raises;
    PumpUntil([] { return false; }, 700);
    EXPECT_EQ(raises, before);
}
