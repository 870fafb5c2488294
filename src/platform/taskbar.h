#pragma once
// Where the primary taskbar runs. With it along the top of the screen, the
// edge panel, the launcher and the balloon stand on the bottom edge.

#include <cstdint>

namespace platform {

enum TTaskbarPosition : std::uint8_t { ttpTop = 0, ttpBottomOrSide = 1 };

// ttpBottomOrSide also when the position cannot be found.
TTaskbarPosition DetectTaskbarPosition();

}  // namespace platform
