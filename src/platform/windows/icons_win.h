#pragma once
// Turning an icon handle into RGBA pixels.

#include "platform/icons.h"

#include <windows.h>

namespace platform::detail {

// The icon at its own size, with its transparency: the alpha channel when
// the icon has one, else the mask. False when the icon cannot be read.
bool IconToRgba(HICON icon, RgbaImage& image);

}  // namespace platform::detail
