/*
 * Tests FindLastButtonOfGroup and PlaceButton, which move a new or edited button to the end of its
 * group and report where it ended up. Buttons are built from "caption:group" strings and compared
 * by caption order only.
 */
#include "config/ButtonPlacing.h"

#include <gtest/gtest.h>

namespace {

// Buttons named by "caption:group" items.
TButtonList Buttons(const QStringList& items) {
    TButtonList list;
    for (const QString& item : items) {
        auto option = std::make_unique<TButtonOption>();
        option->Caption = item.section(':', 0, 0);
        // Everything after the first colon is the group, which may be empty.
        option->Group = item.section(':', 1);
        list.push_back(std::move(option));
    }
    return list;
}

QStringList Captions(const TButtonList& list) {
    QStringList captions;
    for (const auto& b : list) captions << b->Caption;
    return captions;
}

}  // namespace

// The result is the index of the last button whose group matches exactly, skipping the index given
// (-1 skips none), or -1 if there is none. For "A" with 2 skipped, c is passed over and a at 0 is
// found.
TEST(ButtonPlacing, FindLastButtonOfGroupSkipsTheButtonBeingPlaced) {
    const TButtonList list = Buttons({"a:A", "b:B", "c:A", "d:a"});
    EXPECT_EQ(FindLastButtonOfGroup(list, "A", -1), 2);
    EXPECT_EQ(FindLastButtonOfGroup(list, "A", 2), 0);
    EXPECT_EQ(FindLastButtonOfGroup(list, "B", 1), -1);
    EXPECT_EQ(FindLastButtonOfGroup(list, "a", -1), 3);  // case counts
    EXPECT_EQ(FindLastButtonOfGroup(list, "C", -1), -1);
    EXPECT_EQ(FindLastButtonOfGroup(TButtonList(), "A", -1), -1);
}

// For an edit whose group still equals origGroup, case-sensitively, the button stays where it is.
// Otherwise it moves just after the last other button of its group, or to the end if the group has
// no other button. In the second case a:B was at 0 and its last fellow x was at 3. Removing a
// shifts x to 2, so a lands at 3. "a" versus "A" counts as a change of group.
TEST(ButtonPlacing, PlacesTheButtonLastInItsGroup) {
    struct Case {
        const char* name;
        QStringList before;  // as the list stands when OK places the button
        int index;
        bool edit;
        QString origGroup;
        QStringList after;
        int newIndex;
    } cases[] = {
        {"edit, group kept", {"a:A", "b:A", "c:A", "x:B"}, 1, true, "A", {"a", "b", "c", "x"}, 1},
        {"edit, group changed to a later group", {"a:B", "b:A", "c:A", "x:B"}, 0, true, "C", {"b", "c", "x", "a"}, 3},
        {"edit, group changed, its new group partly behind it", {"a:A", "b:A", "x:B", "c:B", "y:B"}, 3, true, "A",
         {"a", "b", "x", "y", "c"}, 4},
        {"edit, moved into the middle", {"a:A", "b:A", "x:B", "c:A"}, 3, true, "C", {"a", "b", "c", "x"}, 2},
        {"edit, only the case of the group changed", {"a:A", "b:A", "c:B"}, 0, true, "a", {"b", "a", "c"}, 1},
        {"new button", {"a:A", "b:A", "x:B", "n:A"}, 3, false, "", {"a", "b", "n", "x"}, 2},
        {"new button in the last group", {"a:A", "x:B", "n:B"}, 2, false, "", {"a", "x", "n"}, 2},
        {"group with no other buttons", {"a:A", "n:C", "x:B"}, 1, true, "A", {"a", "x", "n"}, 2},
        {"new button, its group empty", {"a:A", "x:B", "n:C"}, 2, false, "", {"a", "x", "n"}, 2},
    };
    for (const Case& c : cases) {
        TButtonList list = Buttons(c.before);
        const int index = PlaceButton(list, c.index, c.edit, c.origGroup);
        EXPECT_EQ(Captions(list), c.after) << c.name;
        EXPECT_EQ(index, c.newIndex) << c.name;
    }
}
