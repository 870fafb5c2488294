/*
 * Checks the sample helpers of the appearance settings. They cover the built-in style presets,
 * which sample picture size is used for a given width, where an edge-panel strip sits in its
 * preview box, and the order in which preview backgrounds turn. Each test passes fixed values and
 * compares the results with figures worked out by hand.
 */
#include "settings/AppearanceSamples.h"

#include <gtest/gtest.h>

TEST(AppearanceSamples, StylePresets) {
    struct Case {
        int style;
        const char* size;
        const char* position;
        int width, height;
    } cases[] = {{1, "Large", "Top", 100, 80}, {2, "Large", "Left", 140, 52}, {3, "Small", "Left", 140, 52}};
    // Styles 1 to 3 are expected to have presets, and 4 and 7 to give an empty result.
    for (const Case& c : cases) {
        const auto preset = StylePreset(c.style);
        ASSERT_TRUE(preset) << c.style;
        EXPECT_EQ(preset->ImageSize, c.size);
        EXPECT_EQ(preset->ImagePosition, c.position);
        EXPECT_EQ(preset->Width, c.width);
        EXPECT_EQ(preset->Height, c.height);
    }
    EXPECT_FALSE(StylePreset(4));
    EXPECT_FALSE(StylePreset(7));
}

TEST(AppearanceSamples, SamplePictureSources) {
    // The large sample uses the 32 picture up to width 32 and the 48 picture above that. The small
    // sample steps through 16, 24, 32 and 48 at those same widths.
    const std::pair<int, int> large[] = {{16, 32}, {31, 32}, {32, 32}, {33, 48}, {40, 48}, {48, 48}, {64, 48}};
    for (auto [width, source] : large) EXPECT_EQ(LargeSampleSource(width), source) << width;
    const std::pair<int, int> small[] = {{12, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32}, {32, 32}, {33, 48}};
    for (auto [width, source] : small) EXPECT_EQ(SmallSampleSource(width), source) << width;
}

TEST(AppearanceSamples, EdgePanelSampleGeometry) {
    struct Case {
        int w, h, offset;
        QSize box;
        QPoint strip;
    } cases[] = {
        {80, 5, 50, {240, 40}, {80, 18}},     // 1 + trunc(158 × 0.5); 17.5 rounds to the even 18
        {80, 5, 0, {240, 40}, {1, 18}},       // just inside the frame
        {80, 5, 100, {240, 40}, {159, 18}},   // touching the frame on the right
        {300, 50, 50, {400, 70}, {50, 10}},
        {10, 2, 33, {240, 40}, {76, 19}},     // 1 + trunc(228 × 0.33f)
        {138, 5, 70, {240, 40}, {70, 18}},    // 100 × 0.7f is just below 70
    };
    // The box is 240 × 40 for small panels and 400 × 70 for the 300 × 50 one. Strip x is 1 +
    // trunc((box width − 2 − panel width) × offset / 100), and strip y is half of (box height −
    // panel height). For 300 × 50 at 50 that gives 1 + trunc(98 × 0.5) = 50 and (70 − 50) / 2 =
    // 10. For height 2 it gives (40 − 2) / 2 = 19.
    for (const Case& c : cases) {
        const TEdgePanelSampleGeometry g = EdgePanelSampleGeometry(c.w, c.h, c.offset);
        EXPECT_EQ(g.Box, c.box) << c.w << "x" << c.h << " @" << c.offset;
        EXPECT_EQ(g.Strip, c.strip) << c.w << "x" << c.h << " @" << c.offset;
    }
}

TEST(AppearanceSamples, ThreeBackgroundsInTurn) {
    // Backgrounds turn from the first to white, then to black, then back to the first. Any other
    // colour leads back to the first.
    TColor background = FirstSampleBackground;
    background = NextSampleBackground(background);
    EXPECT_EQ(background, 0x00FFFFFFu);
    background = NextSampleBackground(background);
    EXPECT_EQ(background, 0x00000000u);
    background = NextSampleBackground(background);
    EXPECT_EQ(background, FirstSampleBackground);
    EXPECT_EQ(NextSampleBackground(0x00123456), FirstSampleBackground);
}
