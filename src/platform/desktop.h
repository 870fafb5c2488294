#pragma once
// Where the desktops' conventions differ in what the user sees: what a
// click on the tray icon means, and what starting at log-on is called.

#include "platform/platform.h"

namespace platform {

// True where one activation of the tray icon shows the launcher. The
// StatusNotifierItem trays of Linux desktops report a single click and
// never a double-click; on Windows a double-click shows it.
bool TrayClickShowsLauncher();

// The caption of the settings' start-at-log-on check box.
Text StartAtLogOnCaption();

// Called before the application object exists. The program places its
// windows itself and follows the pointer across the screen, which only X
// allows: on a Wayland session it asks for XWayland unless the user chose a
// window system. Returns why the program cannot run, or the empty text: no
// X server can be reached.
Text ChooseWindowSystem();

}  // namespace platform
