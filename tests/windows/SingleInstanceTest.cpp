// One running instance: a later start (a child process) asks the running
// one to show its launcher and ends.
#include "platform/power.h"
#include "platform/single_instance.h"

#include "Processes.h"

#include <gtest/gtest.h>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    // Releasing after each test lets the next test claim the instance afresh.
    void TearDown() override { platform::ReleaseSingleInstance(); }
};

// RunSelf gives no value when the child did not end. Exit code 0 means the child found this
// instance, and the listener must run exactly once for it.
TEST_F(SingleInstance, LaterStartIsShownByTheRunningOneExactlyOnce) {
    ASSERT_TRUE(platform::ClaimSingleInstance());
    int shows = 0;
    platform::ListenForShowRequests([&] { ++shows; });

    const auto exitCode = RunSelf(L"--claim-single-instance");
    ASSERT_TRUE(exitCode) << "the later start did not end";
    EXPECT_EQ(*exitCode, 0u) << "the later start did not see the running instance";
    EXPECT_EQ(shows, 1);
}

TEST_F(SingleInstance, LaterStartWithoutTheWindowEndsQuietly) {
    ASSERT_TRUE(platform::ClaimSingleInstance());
    const auto exitCode = RunSelf(L"--claim-single-instance");
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0u);
}

TEST_F(SingleInstance, ReleasedInstanceLeavesTheNextStartFirst) {
    ASSERT_TRUE(platform::ClaimSingleInstance());
    platform::ListenForShowRequests([] {});
    platform::ReleaseSingleInstance();
    const auto exitCode = RunSelf(L"--claim-single-instance");
    ASSERT_TRUE(exitCode);
    // With the claim released, the child is the first instance and ends with 10.
    EXPECT_EQ(*exitCode, 10u);
}

TEST(PowerEvents, EachBroadcastIsReportedUntilStopped) {
    int events = 0;
    platform::ListenForPowerEvents([&] { ++events; });
    const auto broadcast = [](WPARAM event) {
        // SendMessageTimeoutW waits until the windows have handled the broadcast, so the count can
        // be checked right after each call.
        SendMessageTimeoutW(HWND_BROADCAST, WM_POWERBROADCAST, event, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    };
    broadcast(PBT_APMSUSPEND);
    broadcast(PBT_APMRESUMEAUTOMATIC);
    EXPECT_EQ(events, 2);
    platform::StopPowerEvents();
    broadcast(PBT_APMRESUMEAUTOMATIC);
    EXPECT_EQ(events, 2);
}

}  // namespace
