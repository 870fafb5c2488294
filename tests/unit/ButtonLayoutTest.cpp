/*
 * Checks ScaleMetrics, which scales the button settings to a monitor DPI, and LayoutButtons, which
 * places group headers and buttons in a grid and fits the window and its scroll box to the 1920 ×
 * 1040 work area. Also checks the bottom bar's placement and its HTML caption, and GroupAtHeight's
 * lookup of the group at a height. Expected figures come from the defaults at 96 dpi: button 100 ×
 * 80, spacing 5, indent 8, margin 10, four columns.
 */
#include "config/Settings.h"
#include "layout/BottomBarLayout.h"
#include "layout/ButtonLayout.h"
#include "layout/HtmlLabelText.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Expands (name, count) runs into one group name per button, in order.
QStringList Groups(std::initializer_list<std::pair<const char*, int>> runs) {
    QStringList groups;
    for (const auto& [name, count] : runs)
        for (int i = 0; i < count; ++i) groups << QString::fromUtf8(name);
    return groups;
}

std::vector<int> Lefts(const TButtonLayout& l) {
    std::vector<int> lefts;
    for (const auto& b : l.Buttons) lefts.push_back(b.Left);
    return lefts;
}

}  // namespace

TEST(ButtonLayout, DefaultsAt96Dpi) {
    // Width 443 = 4 × 100 + 3 × 5 + indent 8 + 2 × margin 10, and the scroll box is 20 narrower.
    // Lefts step by 105 (width plus spacing) from the indent of 8. The fifth button starts row two
    // at column 0.
    const TScaledMetrics m = ScaleMetrics(TSettings(), 96);
    const int h = 19;  // a header label's height
    const TButtonLayout l = LayoutButtons(m, Groups({{"G", 5}}), h, 1040, 22, 17, 1920);
    EXPECT_EQ(l.WindowWidth, 443);
    EXPECT_EQ(l.ScrollBoxWidth, 423);
    EXPECT_EQ(Lefts(l), (std::vector<int>{8, 113, 218, 323, 8}));
    ASSERT_EQ(l.Headers.size(), 1u);
    EXPECT_EQ(l.Headers[0].Top, -2);
    // Row two starts 85 (height plus spacing) below row one. The scroll box ends at row two's
    // bottom, h + 3 + 85 + 80 = h + 168. The window adds 63: 4 × margin, the 22 passed in, and one
    // pixel.
    EXPECT_EQ(l.Buttons[0].Top, h + 3);
    EXPECT_EQ(l.Buttons[4].Top, h + 88);
    EXPECT_EQ(l.Buttons[4].ColIndex, 0);
    EXPECT_EQ(l.Buttons[3].ColIndex, 3);
    EXPECT_EQ(l.ScrollBoxHeight, h + 168);
    EXPECT_EQ(l.WindowHeight, h + 231);
    EXPECT_FALSE(l.Scrolls);
}

TEST(ButtonLayout, ScaledAt144Dpi) {
    TSettings s;
    s.ButtonFont.Size = 10;
    const TScaledMetrics m = ScaleMetrics(s, 144);
    EXPECT_EQ(m.W, 150);
    EXPECT_EQ(m.H, 120);
    // 144 dpi scales by 1.5: 100 becomes 150, 80 becomes 120, 10 becomes 15. The window width is
    // therefore 4 × 150 + 3 × 8 + 30 + 12 = 666.
    EXPECT_EQ(m.S, 8);  // 7.5 rounds away from zero
    EXPECT_EQ(m.I, 12);
    EXPECT_EQ(m.M, 15);
    EXPECT_EQ(m.ButtonFontSize, 15);
    const TButtonLayout l = LayoutButtons(m, Groups({{"G", 2}}), 28, 1600, 33, 25, 2560);
    EXPECT_EQ(l.WindowWidth, 4 * 150 + 3 * 8 + 30 + 12);
    EXPECT_EQ(Lefts(l), (std::vector<int>{12, 170}));
}

TEST(ButtonLayout, GroupChangesAfterFullAndPartialRows) {
    const TScaledMetrics m = ScaleMetrics(TSettings(), 96);
    const int h = 20;
    // A: a full row of four, then B after it (col is 0): only 3 more.
    const TButtonLayout full = LayoutButtons(m, Groups({{"A", 4}, {"B", 1}}), h, 1040, 22, 17, 1920);
    ASSERT_EQ(full.Headers.size(), 2u);
    const int secondRow = h + 3 + 85;
    // After a full row, the next header sits 3 below where the next row starts, and its first
    // button sits h + 5 below the header.
    EXPECT_EQ(full.Headers[1].Top, secondRow + 3);
    EXPECT_EQ(full.Buttons[4].Top, secondRow + 3 + h + 5);
    // A partial row: H + S + 3.
    const TButtonLayout partial = LayoutButtons(m, Groups({{"A", 2}, {"B", 1}}), h, 1040, 22, 17, 1920);
    EXPECT_EQ(partial.Headers[1].Top, h + 3 + 80 + 5 + 3);
    EXPECT_EQ(partial.Buttons[2].Left, 8);
}

TEST(ButtonLayout, TheEmptyGroupHasAHeaderOnlyAfterAnotherGroup) {
    const TScaledMetrics m = ScaleMetrics(TSettings(), 96);
    // A leading unnamed group gets no header, and its first button starts at −5. An unnamed group
    // after a named one gets a header captioned "(No group)". HeaderCaption doubles "&" so that Qt
    // shows it as a character and not as a shortcut mark.
    const TButtonLayout first = LayoutButtons(m, Groups({{"", 2}, {"A", 1}}), 20, 1040, 22, 17, 1920);
    ASSERT_EQ(first.Headers.size(), 1u);
    EXPECT_EQ(first.Buttons[0].Top, -5);
    EXPECT_EQ(first.Headers[0].Group, "A");
    const TButtonLayout after = LayoutButtons(m, Groups({{"A", 1}, {"", 1}}), 20, 1040, 22, 17, 1920);
    ASSERT_EQ(after.Headers.size(), 2u);
    EXPECT_EQ(HeaderCaption(after.Headers[1].Group), "(No group)");
    EXPECT_EQ(HeaderCaption("R&D"), "R&&D");
}

TEST(ButtonLayout, ALongListKeepsTheWorkAreaHeightAndScrolls) {
    const TScaledMetrics m = ScaleMetrics(TSettings(), 96);
    // 500 buttons outgrow the 1040 work area. The window takes its full height, the scroll box is
    // that height less 22 and 4 × margin, and both widths grow by 17 + 10.
    const TButtonLayout l = LayoutButtons(m, Groups({{"A", 200}, {"B", 300}}), 20, 1040, 22, 17, 1920);
    EXPECT_TRUE(l.Scrolls);
    EXPECT_EQ(l.WindowHeight, 1040);
    EXPECT_EQ(l.ScrollBoxHeight, 1040 - 22 - 40);
    EXPECT_EQ(l.WindowWidth, 443 + 17 + 10);
    EXPECT_EQ(l.ScrollBoxWidth, 423 + 17 + 10);
    EXPECT_EQ(l.Buttons.size(), 500u);

    // Exactly filling the work area needs no scroll bar; one pixel more does.
    const TButtonLayout one = LayoutButtons(m, Groups({{"A", 1}}), 20, 1000, 22, 17, 1920);
    EXPECT_FALSE(LayoutButtons(m, Groups({{"A", 1}}), 20, one.WindowHeight, 22, 17, 1920).Scrolls);
    EXPECT_TRUE(LayoutButtons(m, Groups({{"A", 1}}), 20, one.WindowHeight - 1, 22, 17, 1920).Scrolls);
}

TEST(BottomBar, PlacesTheBarAndItsButtons) {
    TBottomBarInput in;
    in.WindowWidth = 443;
    in.WindowHeight = 250;
    in.Margin = 10;
    in.Update1Width = 120;
    in.Update2Width = 100;
    in.ProductLabelHeight = 29;
    in.CancelMoveWidth = 90;
    // The panel is the window widened by 2 × 20 (443 becomes 483), starting at x −20 and at height
    // 250 − 22 − 20. Setup's left is the panel width less 20, the margin 10 and its own 24, and
    // Add sits 5 left of Setup. Update1 and Update2 end the margin left of Add: 120 + 10 and 100 +
    // 10.
    const TBottomBarLayout b = LayoutBottomBar(in, "1.1.3");
    EXPECT_EQ(b.Panel, QRect(-20, 250 - 22 - 20, 483, 300));
    EXPECT_EQ(b.Setup, QRect(483 - 20 - 10 - 24, 11, 24, 22));
    EXPECT_EQ(b.Add, QRect(b.Setup.left() - 5 - 24, 11, 24, 22));
    EXPECT_EQ(b.CancelMove.right(), b.Setup.right());
    EXPECT_EQ(b.Update1, QPoint(b.Add.left() - 130, 7));
    EXPECT_EQ(b.Update2, QPoint(b.Add.left() - 110, 21));
    EXPECT_EQ(b.ProductLabel, QPoint(30, 7));  // Round(21 - 14.5) + 1: the half goes to even
    EXPECT_EQ(b.ProductCaption,
              "<FONT FACE=\"Open Sans\" SIZE=\"22\"><B>TABRINO</B> </FONT>"
              "<FONT FACE=\"Open Sans\" SIZE=\"15\">v1.1.3</FONT>");
    in.Ppi = 144;
    in.ProductLabelHeight = 45;
    const TBottomBarLayout big = LayoutBottomBar(in, "1.1.3");
    // At 144 dpi the 24 × 22 buttons become 36 × 33, and the caption sizes 22 and 15 become 33 and
    // 23.
    EXPECT_EQ(big.Setup.size(), QSize(36, 33));
    EXPECT_TRUE(big.ProductCaption.contains("SIZE=\"33\"") && big.ProductCaption.contains("SIZE=\"23\""));
    EXPECT_EQ(big.ProductLabel.y(), 5);  // Round(26.5 - 22.5) + 1
}

TEST(BottomBar, ProductLabelSubsetBecomesStyleSpans) {
    // The FONT tag's FACE and SIZE become a span style, with the size in px. The B tag and the
    // plain text are kept as they are.
    EXPECT_EQ(HtmlSubsetToRichText("<FONT FACE=\"Open Sans\" SIZE=\"22\"><B>TABRINO</B> </FONT>x"),
              "<span style=\"font-family:'Open Sans';font-size:22px;\"><B>TABRINO</B> </span>x");
}

TEST(ButtonLayout, AnyNumberReadFitsTheWorkArea) {
    // Sizes far out of the dialog's ranges, as a hand-edited file may hold
    // them: the window stays inside the 1920 × 1040 work area, buttons are
    // at least one pixel, and a grid wider than the screen scrolls sideways.
    struct Case {
        int width, height, spacing, indent, margin, columns;
        bool sideways;
    } cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, true},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, false},
        {0, 0, -5, -5, 0, 0, false},
        {100, 80, 5, 8, 10, 100000, true},
        {100, 80, 5, 8, 10, 50, true},
        {100, 80, 5, 8, 10, 1, false},
    };
    for (const Case& c : cases) {
        TSettings s;
        s.ButtonWidth = c.width;
        s.ButtonHeight = c.height;
        s.ButtonSpacing = c.spacing;
        s.ButtonLeftIndent = c.indent;
        s.ButtonMargin = c.margin;
        s.ColCount = c.columns;
        s.ButtonFont.Size = c.width;
        // Each extreme case is scaled at both DPIs and laid out with 3007 buttons.
        for (int ppi : {96, 144}) {
            const TScaledMetrics m = ScaleMetrics(s, ppi);
            EXPECT_GE(m.W, 1);
            EXPECT_GE(m.H, 1);
            EXPECT_GE(m.ButtonFontSize, 1);
            const TButtonLayout l = LayoutButtons(m, Groups({{"A", 3000}, {"B", 7}}), 20, 1040, 22, 17, 1920);
            SCOPED_TRACE(testing::Message() << c.width << " " << c.columns << " at " << ppi);
            EXPECT_LE(l.WindowWidth, 1920);
            EXPECT_LE(l.WindowHeight, 1040);
            EXPECT_GT(l.WindowWidth, 0);
            EXPECT_GE(l.ScrollBoxWidth, 0);
            EXPECT_GE(l.ScrollBoxHeight, 0);
            // Sideways scrolling follows the grid width. INT_MAX, 100000 and 50 columns exceed
            // 1920. One column, and zero or negative sizes, do not.
            EXPECT_EQ(l.ScrollsSideways, c.sideways);
            EXPECT_GE(l.ContentWidth, l.ScrollBoxWidth);
            // The bottom bar below the scroll box stays inside the window.
            EXPECT_LE(l.ScrollBoxHeight + 4 * m.M + 22, l.WindowHeight);
            // Buttons of a row step right, rows step down.
            for (size_t i = 1; i < l.Buttons.size(); ++i) {
                // A button at column 0 starts a new row, so it must sit lower than the button
                // before it. Any other button must sit to its right.
                if (l.Buttons[i].ColIndex > 0) EXPECT_GT(l.Buttons[i].Left, l.Buttons[i - 1].Left);
                else EXPECT_GT(l.Buttons[i].Top, l.Buttons[i - 1].Top);
            }
        }
    }
}

TEST(ButtonLayout, AGridWiderThanTheScreenScrollsSidewaysBelowItsContent) {
    TSettings s;
    s.ColCount = 50;  // 50 × 100 + 49 × 5 + 8 = 5253 wide
    const TScaledMetrics m = ScaleMetrics(s, 96);
    const TButtonLayout l = LayoutButtons(m, Groups({{"A", 10}}), 20, 1040, 22, 17, 1920);
    EXPECT_TRUE(l.ScrollsSideways);
    EXPECT_FALSE(l.Scrolls);
    EXPECT_EQ(l.WindowWidth, 1920);
    // The window is capped at the 1920 screen width and the scroll box is 20 narrower, while
    // ContentWidth keeps the full grid width.
    EXPECT_EQ(l.ScrollBoxWidth, 1900);
    EXPECT_EQ(l.ContentWidth, 5253);
    // One row under its header, and room for the sideways scroll bar.
    EXPECT_EQ(l.ScrollBoxHeight, 3 + 20 + 5 + 80 - 5 + 17);
    // The window is the scroll box plus 4 × margin, the 22 passed in, and one pixel, as in the
    // default layout.
    EXPECT_EQ(l.WindowHeight, l.ScrollBoxHeight + 40 + 22 + 1);
}

TEST(ButtonLayout, GroupAtHeightIsTheHeaderAtOrAbove) {
    // GroupAtHeight gives the group of the last header whose Top is at or above y. Above the first
    // header it gives the first header's group, and with no headers it gives a null string.
    const std::vector<THeaderPlace> headers{{"Work", -2}, {"", 60}, {"Games", 145}};
    const std::pair<int, QString> cases[] = {
        {-10, "Work"}, {-2, "Work"}, {59, "Work"}, {60, ""}, {144, ""}, {145, "Games"}, {5000, "Games"}};
    for (const auto& [y, group] : cases) EXPECT_EQ(GroupAtHeight(headers, y), group) << y;
    EXPECT_TRUE(GroupAtHeight({}, 10).isNull());
}
