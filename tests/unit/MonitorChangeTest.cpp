/*
 * Checks RespondToMonitorChange, which compares a monitor view taken before a change with the one
 * taken after and answers which work to redo: place the tab, refit, or rescale. Each case changes
 * one aspect of the view, and the test expects Any() to agree with the three flags.
 */
#include "layout/MonitorChange.h"

#include <gtest/gtest.h>

TEST(MonitorChange, EachChangeAsksForWhatItMoves) {
    // Only the addresses of a and b are used, as monitor identities; their values play no part.
    const int a = 0, b = 0;
    // A 1920x1080 monitor at 96 dpi whose work area is 40 pixels shorter than its geometry.
    const TMonitorView before{&a, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96};
    struct Case {
        const char* change;
        TMonitorView after;
        bool placeTab, refit, rescale;
    };
    // A different monitor with identical geometry still asks for the tab to be placed, so identity
    // counts on its own; a change in dpi alone asks only for a rescale, and a change in the work
    // area alone asks only for a refit.
    const Case cases[] = {
        {"nothing (a monitor added or removed elsewhere)", before, false, false, false},
        {"another monitor of the same size", {&b, before.Geometry, before.WorkArea, 96}, true, true, false},
        {"resized", {&a, QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 680), 96}, true, true, false},
        {"moved", {&a, QRect(100, 0, 1920, 1080), QRect(100, 0, 1920, 1040), 96}, true, true, false},
        {"a panel reserves more", {&a, before.Geometry, QRect(0, 0, 1920, 1000), 96}, false, true, false},
        {"another dpi", {&a, before.Geometry, before.WorkArea, 144}, false, false, true},
        {"another monitor of another dpi", {&b, QRect(1920, 0, 2560, 1440), QRect(1920, 0, 2560, 1440), 144}, true,
         false, true},
    };
    for (const Case& c : cases) {
        const TMonitorResponse r = RespondToMonitorChange(before, c.after);
        EXPECT_EQ(r.PlaceTab, c.placeTab) << c.change;
        EXPECT_EQ(r.Refit, c.refit) << c.change;
        EXPECT_EQ(r.Rescale, c.rescale) << c.change;
        EXPECT_EQ(r.Any(), c.placeTab || c.refit || c.rescale) << c.change;
    }
}
