/*
 * Tests the two-way mapping between stored setting values and the item texts that choice lists
 * show. Each pair of functions turns a stored value into its item and an item back into a value,
 * and a value or text outside the list falls back to a fixed choice rather than failing.
 */
#include "settings/SettingsMapping.h"

#include <gtest/gtest.h>

TEST(SettingsMapping, DisplayAction) {
    EXPECT_EQ(DisplayActionItem(0), "Hover over edge panel");
    EXPECT_EQ(DisplayActionItem(1), "Button press on edge panel");
    // Only 0 maps to hover, so 5 shows as a button press.
    EXPECT_EQ(DisplayActionItem(5), "Button press on edge panel");
    EXPECT_EQ(DisplayActionFromItem("Hover over edge panel"), 0);
    EXPECT_EQ(DisplayActionFromItem("Button press on edge panel"), 1);
    // An item text that is not in the list, here empty, maps to 1, the button press.
    EXPECT_EQ(DisplayActionFromItem(""), 1);
}

TEST(SettingsMapping, Animation) {
    const char* items[] = {"Aero", "Drop down", "Fade in", "None"};
    for (int value = 0; value < 4; ++value) {
        EXPECT_EQ(AnimationItem(value), items[value]);
        EXPECT_EQ(AnimationFromItem(items[value]), value);
    }
    // Values outside 0 to 3 give an empty item instead of a new one, and an empty item reads back
    // as 3, None.
    EXPECT_EQ(AnimationItem(4), "");  // the list stays as it was
    EXPECT_EQ(AnimationItem(-1), "");
    EXPECT_EQ(AnimationFromItem(""), 3);
}

TEST(SettingsMapping, ImageSizeAndPosition) {
    EXPECT_EQ(ImageSizeItem(16), "Small");
    EXPECT_EQ(ImageSizeItem(32), "Large");
    // 24 is not a listed size, so it shows as Large, and taking that item back gives 32, not 24.
    EXPECT_EQ(ImageSizeItem(24), "Large");
    EXPECT_EQ(ImageSizeFromItem(ImageSizeItem(24)), 32);
    EXPECT_EQ(ImageSizeFromItem("Small"), 16);
    EXPECT_EQ(ImagePositionItem(0), "Top");
    EXPECT_EQ(ImagePositionItem(7), "Left");
    EXPECT_EQ(ImagePositionFromItem("Top"), 0);
    EXPECT_EQ(ImagePositionFromItem("Left"), 1);
    EXPECT_EQ(ImagePositionFromItem(""), 1);
}

TEST(SettingsMapping, FontStyleKeepsTheOtherStyles) {
    TFontSpec font;
    font.Bold = true;
    font.Italic = true;
    EXPECT_EQ(FontStyleItem(font), "Bold");
    // The list offers only Bold or None, so choosing None clears Bold and leaves Italic as it was.
    ApplyFontStyleItem(font, "None");
    EXPECT_FALSE(font.Bold);
    EXPECT_TRUE(font.Italic);
    EXPECT_EQ(FontStyleItem(font), "None");
    ApplyFontStyleItem(font, "Bold");
    EXPECT_TRUE(font.Bold);
    EXPECT_TRUE(font.Italic);
}

TEST(SettingsMapping, ButtonStyleOfTheCheckedChoice) {
    EXPECT_EQ(ButtonStyleFromChoice(4, 1), 4);
    EXPECT_EQ(ButtonStyleFromChoice(1, 3), 1);
    // The first argument is the checked choice and wins when it is not 0; a 0 keeps the current
    // style, here 7.
    EXPECT_EQ(ButtonStyleFromChoice(0, 7), 7);  // none checked keeps it
}
