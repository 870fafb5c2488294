#pragma once
// Where the edge panel sits on its monitor: against the top edge, or the
// bottom edge when the taskbar runs along the top, at a percentage of the
// monitor's width.

#include "platform/taskbar.h"

#include <QRect>
#include <QSize>

// The panel's size from the settings, kept between 2 pixels and the
// monitor's own size, so that hand-edited values can neither push it off its
// monitor nor leave a picture that is all key colour (at 1 pixel a cut
// corner is the whole tab).
QSize EdgePanelSize(int width, int height, const QSize& monitor);

// offset: EdgePanelOffset, taken as 0 below 0 and as 100 above 100.
int EdgePanelLeft(const QRect& monitor, int panelWidth, int offset);
int EdgePanelTop(const QRect& monitor, int panelHeight, platform::TTaskbarPosition taskbar);
