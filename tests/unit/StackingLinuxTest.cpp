/*
 * Checks the stacking rules in platform::detail on hand-built window stacks listed bottom to top.
 * MayRaiseOver and HeldBackBy decide whether our window may be raised over what lies above it.
 * CoveredByAnother decides whether another program's window covers it. A window counts as ours
 * when its id shares the bits above the client mask with our id.
 */
#include "platform/linux/stacking_linux.h"

#include <gtest/gtest.h>

using platform::detail::MayRaiseOver;
using platform::detail::TStackedWindow;

namespace {

// Masking off the low 21 bits leaves 0x0400000 for both kOurs and kOurMenu but 0x0600000 for
// kOther, so the first two count as one client.
constexpr std::uint32_t kMask = 0x1FFFFF;
constexpr std::uint32_t kOurs = 0x0400001;  // client 0x0400000
constexpr std::uint32_t kOurMenu = 0x0400007;
constexpr std::uint32_t kOther = 0x0600003;  // another program

// The tab is a viewable override-redirect window 80 by 5 at x 920, so it covers x 920 to 1000 and
// y 0 to 5.
TStackedWindow Tab() { return {kOurs, 920, 0, 80, 5, true, true, false}; }

TStackedWindow Window(std::uint32_t id, int x, int y, int w, int h, bool overrideRedirect, bool viewable = true,
                      bool holdsClient = false) {
    return {id, x, y, w, h, viewable, overrideRedirect, holdsClient};
}

}  // namespace

// Only a viewable override-redirect window of another program that overlaps the tab from above
// holds it back. A menu at x 1000 or at y 5 only touches the tab's edge, so it does not overlap.
// If our id is absent from the stack, the answer is false.
TEST(MayRaiseOver, OnlyOverWhatAWindowManagerStacks) {
    struct Case {
        const char* what;
        std::vector<TStackedWindow> stack;
        bool may;
    };
    const Case cases[] = {
        {"a managed fullscreen window over it", {Tab(), Window(kOther, 0, 0, 1920, 1080, false)}, true},
        {"a screen locker over it", {Tab(), Window(kOther, 0, 0, 1920, 1080, true)}, false},
        {"a locker over a managed window over it",
         {Tab(), Window(kOther, 0, 0, 1920, 1080, false), Window(kOther + 1, 0, 0, 1920, 1080, true)}, false},
        {"another program's menu across it", {Tab(), Window(kOther, 950, 2, 200, 300, true)}, false},
        {"a menu beside it", {Tab(), Window(kOther, 1000, 0, 200, 300, true)}, true},
        {"a menu just below it", {Tab(), Window(kOther, 900, 5, 200, 300, true)}, true},
        {"a locker below it", {Window(kOther, 0, 0, 1920, 1080, true), Tab()}, true},
        {"a locker that is not mapped", {Tab(), Window(kOther, 0, 0, 1920, 1080, true, false)}, true},
        {"a manager's override-redirect frame", {Tab(), Window(kOther, 0, 0, 1920, 1080, true, true, true)}, true},
        {"a window of our own", {Tab(), Window(kOurMenu, 900, 0, 300, 300, true)}, true},
        {"ours not in the stack", {Window(kOther, 0, 0, 1920, 1080, false)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayRaiseOver(c.stack, kOurs, kMask), c.may) << c.what;
}

// With mask 0, kOurMenu no longer matches kOurs, so it holds the tab back like another program's
// menu would.
TEST(MayRaiseOver, WithoutAClientMaskOnlyTheWindowItselfIsOurs) {
    EXPECT_FALSE(MayRaiseOver({Tab(), Window(kOurMenu, 900, 0, 300, 300, true)}, kOurs, 0));
}

// HeldBackBy returns the id of the topmost window that holds ours back, passing over managed
// windows above it. It returns 0 when nothing above holds it back or when our window is missing.
TEST(MayRaiseOver, TheHighestWindowThatHoldsItBackIsNamed) {
    using platform::detail::HeldBackBy;
    const TStackedWindow locker = Window(kOther, 0, 0, 1920, 1080, true);
    const TStackedWindow menu = Window(kOther + 5, 950, 2, 200, 300, true);
    const TStackedWindow managed = Window(kOther + 9, 0, 0, 1920, 1080, false);
    EXPECT_EQ(HeldBackBy({Tab(), locker, managed, menu}, kOurs, kMask), kOther + 5);
    EXPECT_EQ(HeldBackBy({Tab(), locker, managed}, kOurs, kMask), kOther);
    EXPECT_EQ(HeldBackBy({locker, Tab(), managed}, kOurs, kMask), 0u);
    EXPECT_EQ(HeldBackBy({locker, managed}, kOurs, kMask), 0u);
}

// The launcher spans x 738 to 1181 and y 0 to 300. The panel covers only y 280 to 320, so it
// reaches the launcher's edge but not its middle.
TEST(CoveredByAnother, AWindowOfAnotherProgramOverItsMiddle) {
    using platform::detail::CoveredByAnother;
    const TStackedWindow launcher{kOurs, 738, 0, 443, 300, true, false, false};
    struct Case {
        const char* what;
        std::vector<TStackedWindow> stack;
        bool covered;
    };
    const Case cases[] = {
        {"a fullscreen window over it", {launcher, Window(kOther, 0, 0, 1920, 1080, false)}, true},
        {"a fullscreen window under it", {Window(kOther, 0, 0, 1920, 1080, false), launcher}, false},
        {"a panel over its edge", {launcher, Window(kOther, 0, 280, 1920, 40, true)}, false},
        {"a window that is not mapped", {launcher, Window(kOther, 0, 0, 1920, 1080, false, false)}, false},
        {"our own tab over it", {launcher, Window(kOurMenu, 0, 0, 1920, 1080, true)}, false},
        {"ours not in the stack", {Window(kOther, 0, 0, 1920, 1080, false)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CoveredByAnother(c.stack, kOurs, kOurs, kMask), c.covered) << c.what;
    // In a manager's frame, whose id is the manager's: the manager's frame
    // around another program's window covers it all the same.
    constexpr std::uint32_t kFrame = 0x0200318, kOtherFrame = 0x0200400;
    const TStackedWindow framed{kFrame, 738, 0, 443, 300, true, false, false};
    // The second argument is the frame's id in the stack and the third is our own window's id.
    // kOtherFrame shares the manager's client bits with kFrame yet still covers it, while
    // kOurMenu, which matches kOurs, does not.
    EXPECT_TRUE(CoveredByAnother({framed, Window(kOtherFrame, 0, 0, 1920, 1080, false)}, kFrame, kOurs, kMask));
    EXPECT_FALSE(CoveredByAnother({framed, Window(kOurMenu, 0, 0, 1920, 1080, true)}, kFrame, kOurs, kMask));
}
