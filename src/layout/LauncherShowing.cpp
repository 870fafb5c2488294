#include "layout/LauncherShowing.h"

namespace {

TShowingStep Stay(TShowingPhase phase) { return {phase, false, false}; }
TShowingStep TakeBack() { return {TShowingPhase::Hidden, false, true}; }

}  // namespace

TShowingStep NextShowingStep(TShowingPhase phase, TShowingEvent event, bool covered) {
    using P = TShowingPhase;
    using E = TShowingEvent;
    if (event == E::Hidden) return Stay(P::Hidden);
    switch (phase) {
    case P::Hidden:
        return Stay(event == E::Shown ? P::Waiting : P::Hidden);
    case P::Waiting:
    case P::Unfocused:
        switch (event) {
        case E::Shown:
            return Stay(phase);
        case E::Activated:
            if (covered) return Stay(phase);
            return {P::Active, true, false};
        case E::WaitOver:
            if (phase == P::Unfocused) return Stay(phase);
            return covered ? TakeBack() : Stay(P::Unfocused);
        case E::OtherWindowActive:
            // While the activation is awaited a manager may shuffle its
            // own focus; the wait decides then.
            return phase == P::Unfocused ? TakeBack() : Stay(phase);
        case E::TabAskedAgain:
            return TakeBack();
        case E::Hidden:
            break;
        }
        break;
    case P::Active:
        // Losing the activation is the launcher's own to weigh (an editing
        // dialog keeps it); the tab cannot be clicked while it is hidden.
        return Stay(P::Active);
    }
    return Stay(phase);
}
