#pragma once
// File, folder and application icons, delivered as plain RGBA pixels.

#include "platform/platform.h"

#include <cstdint>
#include <vector>

namespace platform {

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // row-major, 4 bytes a pixel: R, G, B, A
};

// Prepares the icon theme; called once at start-up, after the application
// object exists. Nothing to do where the system draws the icons.
void InitIconTheme();

// The system's large and small icon edge lengths on a monitor of that dpi.
int LargeIconSize(int ppi);
int SmallIconSize(int ppi);

// The edge length of the system image list that serves icons of `size`
// (small: the small-icon class is asked for). Icons of another length are
// resized by the caller.
int SystemImageListSize(bool small, int size);

// The file whose icon stands for a button: the shortcut's target, or the
// application entry itself where the desktop names the icon there.
Text IconSource(const Text& location, const Text& realLocation, bool isApp);

// The icon of a file, folder or application entry at the list's size.
// False (and the image untouched) when the system gives none.
bool GetFileIcon(const Text& path, int listSize, RgbaImage& image);

}  // namespace platform
