// Windows gives the foreground to the launcher through the SendInput
// sequence, and the toolkit reports every loss of it: nothing to follow.
#include "platform/window_manager.h"

namespace platform {

struct WindowManagerEvents::State {};

WindowManagerEvents::WindowManagerEvents(std::function<void(WindowHandle)>, std::function<void()>)
    : state_(std::make_unique<State>()) {}

WindowManagerEvents::~WindowManagerEvents() = default;

bool ActivationBringsTheKeyboard() { return true; }

bool IsCoveredByAnotherProgram(WindowHandle) { return false; }

}  // namespace platform
