#include "layout/LauncherShowing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using P = TShowingPhase;
using E = TShowingEvent;

// What the user sees, as the steps' orders leave it.
struct TScreenModel {
    P phase = P::Hidden;
    bool tab = true;
    bool launcher = false;

    void Apply(E event, bool covered) {
        if (event == E::Shown) launcher = true;
        if (event == E::Hidden) {
            launcher = false;
            tab = true;
        }
        const TShowingStep step = NextShowingStep(phase, event, covered);
        if (step.HideTab) tab = false;
        if (step.HideLauncher) {
            launcher = false;
            tab = true;
        }
        phase = step.Phase;
    }
};

const char* Name(E e) {
    static const char* const names[] = {"Shown", "Activated", "OtherWindowActive", "TabAskedAgain", "WaitOver",
                                        "Hidden"};
    return names[int(e)];
}

}  // namespace

TEST(LauncherShowing, TheTabGoesOnlyOnceTheLauncherIsActive) {
    struct Case {
        const char* manager;
        std::vector<E> events;
        bool covered;
        P phase;
        bool tab, launcher;
    };
    const Case cases[] = {
        {"activates it", {E::Shown, E::Activated}, false, P::Active, false, true},
        {"activates it late", {E::Shown, E::WaitOver, E::Activated}, false, P::Active, false, true},
        {"keeps it under a fullscreen window", {E::Shown, E::WaitOver}, true, P::Hidden, true, false},
        {"hands it the focus under a fullscreen window", {E::Shown, E::Activated}, true, P::Waiting, true, true},
        {"... and keeps it there", {E::Shown, E::Activated, E::WaitOver}, true, P::Hidden, true, false},
        {"shows it without the keyboard", {E::Shown, E::WaitOver}, false, P::Unfocused, true, true},
        {"... and the tab is clicked again", {E::Shown, E::WaitOver, E::TabAskedAgain}, false, P::Hidden, true, false},
        {"... and another window is clicked", {E::Shown, E::WaitOver, E::OtherWindowActive}, false, P::Hidden, true,
         false},
        // Its own focus shuffled while the activation is awaited: the wait decides.
        {"gives another window the focus at once", {E::Shown, E::OtherWindowActive}, false, P::Waiting, true, true},
        {"... and not the launcher", {E::Shown, E::OtherWindowActive, E::WaitOver}, true, P::Hidden, true, false},
        {"the tab clicked twice at once", {E::Shown, E::TabAskedAgain}, false, P::Hidden, true, false},
        {"active, then Esc", {E::Shown, E::Activated, E::Hidden}, false, P::Hidden, true, false},
        // An active launcher weighs its own deactivation (an editing dialog keeps it).
        {"active, another window later", {E::Shown, E::Activated, E::OtherWindowActive}, false, P::Active, false,
         true},
        {"a late wait after the activation", {E::Shown, E::Activated, E::WaitOver}, false, P::Active, false, true},
    };
    for (const Case& c : cases) {
        TScreenModel model;
        for (const E e : c.events) model.Apply(e, c.covered);
        EXPECT_EQ(model.phase, c.phase) << c.manager;
        EXPECT_EQ(model.tab, c.tab) << c.manager;
        EXPECT_EQ(model.launcher, c.launcher) << c.manager;
    }
}

// Any order of events that window managers, users and timers can bring:
// the tab is hidden only while the launcher shows and is active, so there is
// always something to click; a launcher that is covered and not active when
// its wait is over is gone.
TEST(LauncherShowing, NoOrderOfEventsLeavesNeitherTabNorActiveLauncher) {
    const unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    for (unsigned run = 0; run < 2000; ++run) {
        std::mt19937 random(seed + run);
        TScreenModel model;
        std::string trail;
        for (int i = 0; i < 30; ++i) {
            E e = E(random() % 6);
            // The launcher's own events come only while it shows.
            if (!model.launcher && e != E::Shown) e = E::Shown;
            const bool covered = random() % 2;
            const P before = model.phase;
            model.Apply(e, covered);
            trail += std::string(Name(e)) + (covered ? "(covered) " : " ");
            ASSERT_TRUE(model.tab || (model.launcher && model.phase == P::Active))
                << "seed " << seed + run << ": " << trail;
            ASSERT_EQ(model.phase == P::Hidden, !model.launcher) << "seed " << seed + run << ": " << trail;
            if (before == P::Waiting && e == E::WaitOver && covered) {
                ASSERT_FALSE(model.launcher) << "seed " << seed + run << ": " << trail;
            }
        }
    }
}
