#pragma once
// How the tab and the welcome balloon stand on the screen: borderless,
// above the other windows, never taking the keyboard, and in no taskbar,
// pager or window list.

#include <Qt>

// On X the two windows go past the window manager (override-redirect):
// managers put their own windows in taskbars and in frames (i3 hangs the
// tab 20 px below the edge), place them where they like (fluxbox at the
// screen's corner), and stack a fullscreen window over any window they
// manage. The windows then keep themselves on top (StayOnTop).
Qt::WindowFlags PanelWindowFlags();
