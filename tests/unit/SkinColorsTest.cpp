/*
 * Covers ParseSkinColors and SkinPalette. ParseSkinColors reads name: #RRGGBB lines from a comment
 * block headed tabrino-skin into a TSkinColors map. SkinPalette lays those colours over a base
 * QPalette.
 */
#include "config/SkinColors.h"

#include <gtest/gtest.h>

// Names are lower-cased and the colon may have spaces on either side. A trailing semicolon is
// dropped, and CRLF line ends read like LF, so Window :#ffffff; yields window as white.
TEST(SkinColors, ReadsTheDeclaredColoursOfTheBlock) {
    const QString qss = QStringLiteral(
        "/* tabrino-skin\r\n"
        "   button-text: #1F1F1F\n"
        "   Window :#ffffff;\n"
        "   accent: #0078D7\n"
        "*/\n"
        "QWidget#frmMain { background: #FFFFFF; }\n");
    const TSkinColors colors = ParseSkinColors(qss);
    EXPECT_EQ(colors.size(), 3);
    EXPECT_EQ(colors.value(SkinButtonTextKey), QColor(0x1F, 0x1F, 0x1F));
    EXPECT_EQ(colors.value("window"), QColor(Qt::white));
    EXPECT_EQ(colors.value("accent"), QColor(0x00, 0x78, 0xD7));
}

// Each rejected line is skipped on its own without ending the block, so link still comes through.
// Both accent lines are refused, which leaves no accent entry at all.
TEST(SkinColors, MalformedLinesAreSkippedAndTheRestKept) {
    const QString qss = QStringLiteral(
        "/*tabrino-skin\n"
        "   button-text: #12345\n"      // too short
        "   window: 1F1F1F\n"           // no mark
        "   accent: #GG0000\n"          // not hexadecimal
        "   just words\n"
        "   accent: #102030 extra\n"
        "   link: #A0B0C0\n"
        "*/");
    const TSkinColors colors = ParseSkinColors(qss);
    EXPECT_EQ(colors.size(), 1);
    EXPECT_EQ(colors.value("link"), QColor(0xA0, 0xB0, 0xC0));
}

// The block must open with tabrino-skin as a whole word and must be closed. It need not be the
// first comment. Only the first such block is read, so the last case yields one colour, not two.
TEST(SkinColors, OnlyTheTabrinoBlockCounts) {
    struct Case {
        const char* qss;
        int count;
    };
    const Case cases[] = {
        {"", 0},
        {"QWidget { color: #000000; }", 0},
        {"/* button-text: #000000 */", 0},                                  // an ordinary comment
        {"/* tabrino-skinny\nbutton-text: #000000 */", 0},                  // another word
        {"/* tabrino-skin\nbutton-text: #000000", 0},                       // never closed
        {"/* licence */\n/* tabrino-skin\nbutton-text: #000000\n*/", 1},    // not the first comment
        {"/* tabrino-skin\nbutton-text: #000000\n*/ /* tabrino-skin\nwindow: #FFFFFF\n*/", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSkinColors(QString::fromUtf8(c.qss)).size(), c.count) << c.qss;
    }
}

// Declared roles replace the base colour in the active, inactive and disabled groups alike, while
// Link, never declared, keeps blue. disabled-text sets the disabled WindowText, Text and
// ButtonText together. An empty map returns the base unchanged.
TEST(SkinColors, PaletteTakesTheDeclaredRolesAndKeepsTheRest) {
    QPalette base;
    base.setColor(QPalette::Window, Qt::white);
    base.setColor(QPalette::Link, Qt::blue);
    base.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    const TSkinColors colors = ParseSkinColors(QStringLiteral(
        "/* tabrino-skin\n"
        "   window: #202020\n"
        "   window-text: #E0E0E0\n"
        "   text: #F0F0F0\n"
        "   button-text: #D0D0D0\n"
        "   disabled-text: #707070\n"
        "   accent: #FF8800\n"
        "*/"));
    const QPalette p = SkinPalette(colors, base);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(p.color(group, QPalette::Window), QColor(0x20, 0x20, 0x20)) << group;
        EXPECT_EQ(p.color(group, QPalette::Link), QColor(Qt::blue)) << group;
    }
    EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::ButtonText), QColor(0xD0, 0xD0, 0xD0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(p.color(QPalette::Disabled, role), QColor(0x70, 0x70, 0x70)) << role;
    EXPECT_EQ(SkinPalette({}, base), base);
}
