#pragma once
// Fonts at sizes the program scales itself. A point size here is a size at
// 96 dpi, already scaled for the monitor with MulDiv, so it is turned into
// pixels at 96 dpi and never scaled again by Qt.

#include "config/FontDescription.h"

#include <QFont>

QFont MakeFont(const TFontSpec& spec, int points);

// "Open Sans" at a pixel size, the face the windows are designed in.
QFont OpenSansPixels(int pixels);
