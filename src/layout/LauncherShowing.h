#pragma once
// A showing of the launcher, from the click on the tab until the launcher is
// the active window, and what ends it. The tab goes only once the launcher
// is active: a window manager that does not activate it (one that keeps it
// under a fullscreen window, or one that never gives it the keyboard) must
// not leave the user with neither the tab nor a launcher that can be
// closed.

enum class TShowingPhase {
    Hidden,     // the tab shows
    Waiting,    // the launcher shows, the tab too, until it is active
    Active,     // the launcher is active; the tab is hidden
    Unfocused,  // the launcher shows without the keyboard; the tab too
};

enum class TShowingEvent {
    Shown,              // the launcher was shown
    Activated,          // the launcher, or a window of ours over it, became active
    OtherWindowActive,  // the window manager made another program's window active
    TabAskedAgain,      // the tab was clicked while the launcher shows
    WaitOver,           // the window manager had its time to activate the launcher
    Hidden,             // the launcher was hidden (Esc, a button, a dialog)
};

struct TShowingStep {
    TShowingPhase Phase = TShowingPhase::Hidden;
    bool HideTab = false;       // the tab goes
    bool HideLauncher = false;  // the launcher goes and the tab comes back
};

// How long the window manager has to activate a launcher that was shown.
constexpr int kActivationWaitMs = 600;

// covered: at Activated and WaitOver, whether another program's window
// lies over the launcher, so that it cannot be seen. A covered launcher is
// not taken for active whatever the toolkit says (a manager may hand it
// the focus and take it back at once); one that is covered when the wait is
// over is hidden again. One that can be seen but is not active stays, with
// the tab, until a click on the tab or on another window.
TShowingStep NextShowingStep(TShowingPhase phase, TShowingEvent event, bool covered);
