#pragma once
// The edge panel's picture: a coloured tab with a black outline and cut
// lower corners, as it hangs from the top edge of a screen. Pixels of the
// key colour are cut out of a shaped window.

#include "config/Settings.h"
#include "platform/taskbar.h"

#include <QImage>
#include <QRegion>
#include <QRgb>

// The key colour of the shaped windows (red 254, green 192, blue 203).
inline constexpr TColor TransparentColor = 0x00CBC0FE;

// How far the inner corner pixels are darkened towards black.
inline constexpr int BlendPercent = 50;

// $00BBGGRR as an opaque QRgb.
constexpr QRgb ColorToRgb(TColor color) {
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// Each of red, green and blue: color1 × percent/100 + color2 × (100 −
// percent)/100, rounded with halves to even. The bytes are taken as stored.
TColor BlendColors(TColor color1, TColor color2, int percent);

// Makes `image` a width × height RGB32 picture of the strip. Sizes below 1
// count as 1 and offsets outside 0 … 100 as the nearer end. With ttpTop the
// picture is mirrored top to bottom, for a strip standing on the bottom edge.
void DrawEdgePanelImage(QImage& image, int width, int height, TColor color, TColor key, int offset,
                        platform::TTaskbarPosition taskbar);

// The image's rectangle minus every run of `key` pixels, row by row.
QRegion ShapeFromKeyColor(const QImage& image, TColor key);
