/*
 * Tests the color name table: 23 names, from Red to White, that convert both ways. Values are
 * stored in blue-green-red byte order, and Silver is the fallback in both directions.
 */
#include "settings/ColorNames.h"

#include <gtest/gtest.h>

TEST(ColorNames, EveryNameRoundTrips) {
    ASSERT_EQ(ColorNames().size(), 23);
    EXPECT_EQ(ColorNames().first(), "Red");
    EXPECT_EQ(ColorNames().last(), "White");
    for (const QString& name : ColorNames()) EXPECT_EQ(ColorToName(NameToColor(name)), name) << name.toStdString();
}

// Red is 0x003030F0: the lowest byte, 0xF0, is the red part, and the blue part sits in the third
// byte.
TEST(ColorNames, ValuesAreBlueGreenRed) {
    struct Case {
        const char* name;
        TColor color;
    } cases[] = {{"Red", 0x003030F0},  {"Lavender", 0x00FFBEE6}, {"Beige", 0x00C8FAFF},
                 {"Navy", 0x00750000}, {"Black", 0x00000000},    {"White", 0x00FFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(NameToColor(c.name), c.color) << c.name;
        EXPECT_EQ(ColorToName(c.color), c.name) << c.name;
    }
}

// Names must match exactly, so "red" and " Red" fall back. Any value not in the table, including
// one with a high byte set, is named Silver.
TEST(ColorNames, SilverIsTheFallbackBothWays) {
    for (const char* name : {"Silver", "", "red", "Unknown", " Red"})
        EXPECT_EQ(NameToColor(name), FallbackColor) << name;
    for (TColor color : {FallbackColor, TColor(0x00123456), TColor(0x01000000)})
        EXPECT_EQ(ColorToName(color), "Silver") << color;
}
