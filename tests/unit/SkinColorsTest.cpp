#include "config/SkinColors.h"

#include <gtest/gtest.h>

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
