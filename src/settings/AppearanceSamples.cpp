/*
 * Values for the appearance samples: the style presets, the icon size each sample is drawn from,
 * an edge panel sample's box and strip position, and the cycle of sample backgrounds.
 */
#include "settings/AppearanceSamples.h"

#include "config/Scaling.h"
#include "settings/SettingsMapping.h"

#include <algorithm>

std::optional<TStylePreset> StylePreset(int style) {
    switch (style) {
        case 1: return TStylePreset{ImageSizeItems().at(1), ImagePositionItems().at(0), 100, 80};
        case 2: return TStylePreset{ImageSizeItems().at(1), ImagePositionItems().at(1), 140, 52};
        case 3: return TStylePreset{ImageSizeItems().at(0), ImagePositionItems().at(1), 140, 52};
        // Only styles 1 to 3 have a preset.
        default: return std::nullopt;
    }
}

int LargeSampleSource(int largeIconWidth) {
    return largeIconWidth <= 32 ? 32 : 48;
}

int SmallSampleSource(int smallIconWidth) {
    if (smallIconWidth <= 16) return 16;
    if (smallIconWidth <= 24) return 24;
    if (smallIconWidth <= 32) return 32;
    return 48;
}

// For width 40, height 100 and offset 50, the box is 240 by 120. The strip's x is int(198 * 0.5) +
// 1 = 100, and its y is 60 - 50 = 10.
TEdgePanelSampleGeometry EdgePanelSampleGeometry(int width, int height, int offset) {
    TEdgePanelSampleGeometry g;
    g.Box = QSize(std::max(width + 100, 240), std::max(height + 20, 40));
    if (offset > 0 && offset < 100) {
        // The ratio is held in single precision, the product in double.
        const float ratio = float(offset) / 100.0f;
        g.Strip.setX(int(double(g.Box.width() - 2 - width) * double(ratio)) + 1);
    } else if (offset == 0) {
        g.Strip.setX(1);
    } else {
        // An offset of 100 or more, or a negative one, puts the strip at the right edge.
        g.Strip.setX(g.Box.width() - width - 1);
    }
    g.Strip.setY(RoundHalfEven(g.Box.height() / 2.0 - height / 2.0));
    return g;
}

// The cycle runs from the first background to white, then black, then back to the first. Any other
// value restarts the cycle.
TColor NextSampleBackground(TColor background) {
    if (background == FirstSampleBackground) return 0x00FFFFFF;
    if (background == 0x00FFFFFF) return 0x00000000;
    return FirstSampleBackground;
}
