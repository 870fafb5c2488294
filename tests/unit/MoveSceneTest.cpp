/*
 * Tests the launcher's move mode. Scene lays out groups the way the launcher does. EnterMoveScene
 * closes up the group of the selected button and adds spacer cells and an end-marker option.
 * PreviewOnButton shifts buttons to show where a drop would land, and WithdrawButtonPreview puts
 * them back. MoveListEntry applies the drop to a list. Every test calls EnterMoveScene before
 * previewing or withdrawing.
 */
#include "layout/MoveScene.h"
#include "config/ButtonPlacing.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The header height, used both for the header's entry in Controls and for the offset of the first
// row below it.
constexpr int kHeader = 20;
// Cell reads I, W and S for the x position; Scene reads H and S for the step between rows and C
// for the number of columns, which is four here.
const TMoveGrid kGrid{100, 50, 10, 5, 4};

// Example: column 2 lies at x = I + 2 * (W + S); the row's top is passed in unchanged.
QPoint Cell(const TMoveGrid& g, int top, int column) { return QPoint(g.I + column * (g.W + g.S), top); }

// Lays groups out as the launcher does: a header, then rows of C buttons.
// `groups` holds one group name per button, in list order.
TMoveScene Scene(const QStringList& groups, int selected, const TMoveGrid& g = kGrid) {
    TMoveScene scene;
    scene.Grid = g;
    scene.Selected = selected;
    int top = 0;
    int column = 0;
    for (int i = 0; i < groups.size(); ++i) {
        // A new group name starts a header, even when the previous group's last row is not full.
        if (i == 0 || groups[i] != groups[i - 1]) {
            // Every group after the first starts one row step below the top of the previous
            // group's last row.
            if (i > 0) top += g.H + g.S;
            scene.Controls.push_back(QPoint(0, top));  // the header
            top += kHeader;
            column = 0;
        } else if (column == g.C) {
            top += g.H + g.S;
            column = 0;
        }
        // The option's Control index is the size of Controls before the push on the next line, so
        // it points at this button's cell.
        scene.Options.push_back({groups[i], int(scene.Controls.size()), column, {}});
        scene.Controls.push_back(Cell(g, top, column));
        ++column;
    }
    return scene;
}

// Looks up the option's cell through its Control index; the end marker's -1 must never be passed
// here.
QPoint Place(const TMoveScene& scene, int option) {
    return scene.Controls[size_t(scene.Options[size_t(option)].Control)];
}

// With A B C D in one row and B moving, C and D each close up one cell to the left, and a spacer
// takes D's old cell. Its tag 4 is the index at which a drop goes to the end.
TEST(MoveScene, MovingBCloseUpItsGroupAndLeavesASpacerInDsCell) {
    TMoveScene scene = Scene({"g", "g", "g", "g"}, 1);
    const TMoveScene before = scene;
    EnterMoveScene(scene);

    // Four buttons plus the end marker, which has no control.
    ASSERT_EQ(scene.Options.size(), 5u);  // the end marker
    EXPECT_EQ(scene.Options.back().Control, -1);
    EXPECT_EQ(Place(scene, 0), Place(before, 0));
    EXPECT_EQ(Place(scene, 2), Place(before, 1));
    EXPECT_EQ(Place(scene, 3), Place(before, 2));
    // C now sits in B's old column.
    EXPECT_EQ(scene.Options[2].TempColIndex, 1);
    ASSERT_EQ(scene.Spacers.size(), 1u);
    EXPECT_EQ(scene.Spacers[0].Pos, Place(before, 3));
    EXPECT_EQ(scene.Spacers[0].Tag, 4);
    EXPECT_EQ(scene.Spacers[0].Group, "g");
}

// Moving B from index 1: a target index means "insert before that entry", so 2 leaves the order
// unchanged, 4 (the spacer) appends, and 0 puts B first.
TEST(MoveScene, DroppingBReordersAsTheTargetSays) {
    // Pointing at C, at D, at the spacer (tag 4) and at A.
    const struct {
        size_t to;
        const char* order;
    } cases[] = {{2, "ABCD"}, {3, "ACBD"}, {4, "ACDB"}, {0, "BACD"}};
    for (const auto& c : cases) {
        std::vector<char> list{'A', 'B', 'C', 'D'};
        MoveListEntry(list, 1, c.to);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.order) << c.to;
    }
}

// Pointing at C returns C's current cell as the spot for the moving picture. C and D then each
// shift one cell on, with D moving into the spacer, while group h and A stay in place.
TEST(MoveScene, PreviewShiftsTheTargetAndLaterButtonsOfItsGroupOnly) {
    TMoveScene scene = Scene({"g", "g", "g", "g", "h", "h"}, 1);
    EnterMoveScene(scene);
    const TMoveScene entered = scene;

    const QPoint picture = PreviewOnButton(scene, 2);
    EXPECT_EQ(picture, Place(entered, 2));
    EXPECT_EQ(Place(scene, 2), Place(entered, 3));
    EXPECT_EQ(Place(scene, 3), entered.Spacers.back().Pos);
    EXPECT_EQ(Place(scene, 0), Place(entered, 0));
    EXPECT_EQ(Place(scene, 4), Place(entered, 4));
    EXPECT_EQ(Place(scene, 5), Place(entered, 5));

    // Withdrawing for group g restores every control exactly as it was when move mode was entered.
    WithdrawButtonPreview(scene, "g");
    EXPECT_EQ(scene.Controls, entered.Controls);
}

// With four columns, E starts row two at column 0. Moving D lets E close up into D's cell in
// column 3, and E's old cell becomes the spacer with tag 5.
TEST(MoveScene, AButtonAtTheStartOfARowClosesUpIntoTheRowAbove) {
    // A B C D | E with four columns, moving D: E takes D's cell.
    TMoveScene scene = Scene({"g", "g", "g", "g", "g"}, 3);
    const TMoveScene before = scene;
    EnterMoveScene(scene);
    EXPECT_EQ(Place(scene, 4), Place(before, 3));
    EXPECT_EQ(scene.Options[4].TempColIndex, 3);
    ASSERT_EQ(scene.Spacers.size(), 1u);
    EXPECT_EQ(scene.Spacers[0].Pos, Place(before, 4));
    EXPECT_EQ(scene.Spacers[0].Tag, 5);

    // Pointing at E (now last in the first row) sends it back to a new row.
    PreviewOnButton(scene, 4);
    // A preview on E returns it to its original cell at the start of the second row.
    EXPECT_EQ(Place(scene, 4), Place(before, 4));
}

TEST(MoveScene, AFullLastRowInAnotherGroupOpensANewRowBelowIt) {
    TMoveScene scene = Scene({"full", "full", "full", "full", "g", "g"}, 5);
    const TMoveScene before = scene;
    EnterMoveScene(scene);

    // Controls 0 to 4 are the header of "full" and its four buttons; index 5 onward is group g.
    const int step = kGrid.H + kGrid.S;
    ASSERT_EQ(scene.Spacers.size(), 2u);
    EXPECT_EQ(scene.Spacers[0].Pos, QPoint(kGrid.I, Place(before, 3).y() + step));
    EXPECT_EQ(scene.Spacers[0].Tag, 4);
    EXPECT_EQ(scene.Spacers[0].Group, "full");
    // Everything below the full row (the next header and its buttons) moved down.
    for (size_t c = 5; c < before.Controls.size(); ++c)
        EXPECT_EQ(scene.Controls[c], before.Controls[c] + QPoint(0, step)) << c;
    for (size_t c = 0; c < 5; ++c) EXPECT_EQ(scene.Controls[c], before.Controls[c]) << c;
    // The moving button was last in its group: its own cell is the spacer.
    EXPECT_EQ(scene.Spacers[1].Pos, Place(before, 5) + QPoint(0, step));
    EXPECT_EQ(scene.Spacers[1].Tag, 6);
}

// Moving the only button of group "a". The last group, "b", gets a spacer one cell step to the
// right of its last button, tagged 3 like the end marker. A nameless last group gets no spacer,
// which leaves only the one for "a".
TEST(MoveScene, TheLastGroupGetsItsSpacerThroughTheEndMarkerUnlessItIsNameless) {
    TMoveScene named = Scene({"a", "b", "b"}, 0);
    EnterMoveScene(named);
    ASSERT_EQ(named.Spacers.size(), 2u);
    EXPECT_EQ(named.Spacers[0].Group, "b");
    EXPECT_EQ(named.Spacers[0].Tag, 3);
    EXPECT_EQ(named.Spacers[0].Pos, Place(named, 2) + QPoint(kGrid.W + kGrid.S, 0));

    TMoveScene nameless = Scene({"a", "", ""}, 0);
    EnterMoveScene(nameless);
    ASSERT_EQ(nameless.Spacers.size(), 1u);
    EXPECT_EQ(nameless.Spacers[0].Group, "a");
}

// A is alone in group "a", so its own cell becomes that group's spacer, with tag 1.
TEST(MoveScene, OnlyButtonOfAGroupLeavesItsOwnCellAsTheSpacer) {
    TMoveScene scene = Scene({"a", "b", "b"}, 0);
    const TMoveScene before = scene;
    EnterMoveScene(scene);
    EXPECT_EQ(scene.Spacers.back().Pos, Place(before, 0));
    EXPECT_EQ(scene.Spacers.back().Tag, 1);
    EXPECT_EQ(scene.Spacers.back().Group, "a");
}

// With one column each button has a row of its own. The preview moves buttons between rows, and
// the withdrawal must restore their vertical positions as well.
TEST(MoveScene, WithdrawingInASingleColumnPutsButtonsBackInTheirRows) {
    const TMoveGrid oneColumn{100, 50, 10, 5, 1};
    TMoveScene scene = Scene({"g", "g", "g", "g"}, 0, oneColumn);
    EnterMoveScene(scene);
    const TMoveScene entered = scene;
    PreviewOnButton(scene, 2);
    EXPECT_NE(scene.Controls, entered.Controls);
    WithdrawButtonPreview(scene, "g");
    EXPECT_EQ(scene.Controls, entered.Controls);
}

}  // namespace
