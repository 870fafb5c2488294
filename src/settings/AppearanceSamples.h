#pragma once
// The samples of the settings dialog: the ready-made button styles, the
// picture sizes of the sample buttons and the edge panel's sample.

#include "config/Settings.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// What choosing a ready-made style (1 to 3) puts into the custom controls.
struct TStylePreset {
    QString ImageSize;      // an item of ImageSizeItems()
    QString ImagePosition;  // an item of ImagePositionItems()
    int Width = 0;
    int Height = 0;
};
// None for "Custom style" and any other number.
std::optional<TStylePreset> StylePreset(int style);

// Which of the four sample pictures (16, 24, 32, 48) makes a sample image
// of `size` pixels; it is resized when it is not that size already.
int LargeSampleSource(int largeIconWidth);
int SmallSampleSource(int smallIconWidth);

// Where the edge panel's sample is drawn: the box and the strip's place in
// it, for the width, height and offset shown in the dialog.
struct TEdgePanelSampleGeometry {
    QSize Box;
    QPoint Strip;
};
TEdgePanelSampleGeometry EdgePanelSampleGeometry(int width, int height, int offset);

// The sample's first background, and the one after `background`.
inline constexpr TColor FirstSampleBackground = 0x00707070;
TColor NextSampleBackground(TColor background);
