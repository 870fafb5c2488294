#pragma once
// Where the launcher drops down: against the monitor's top edge (its bottom
// edge when a taskbar runs along the top), centred at a percentage of the
// monitor's width and kept inside it.

#include "platform/taskbar.h"

#include <QRect>

// offset: EdgePanelOffset, 0 to 100.
int LauncherLeft(int offset, const QRect& monitor, int formWidth);
int LauncherTop(platform::TTaskbarPosition taskbar, const QRect& monitor, int formHeight);
