/*
 * Checks the helpers behind group editing: trimming and checking a typed name, recording renames
 * as "old=new" lines, applying those lines to buttons, and choosing button states and the
 * selection after a delete. The rename lines link the steps: RecordGroupRename builds them, and
 * ApplyGroupRenames and GroupHasButtons read them.
 */
#include "settings/GroupEditing.h"

#include "config/GroupList.h"

#include <gtest/gtest.h>

namespace {

// Makes one button per group name, in order, each with the caption "in <group>".
TButtonList Buttons(const QStringList& groups) {
    TButtonList list;
    for (const QString& g : groups) {
        auto option = std::make_unique<TButtonOption>();
        option->Caption = "in " + g;
        option->Group = g;
        list.push_back(std::move(option));
    }
    return list;
}

QStringList Groups(const TButtonList& list) {
    QStringList groups;
    for (const auto& b : list) groups << b->Group;
    return groups;
}

}  // namespace

TEST(GroupEditing, TrimsBlanksAndControlCharacters) {
    EXPECT_EQ(TrimGroupName("  Work \t"), "Work");
    EXPECT_EQ(TrimGroupName("\x01Play Time\r\n"), "Play Time");
    EXPECT_EQ(TrimGroupName("   "), "");
}

// The checks run in a fixed order: empty, the "(No groups)" placeholder, the forbidden characters,
// control characters, then duplicates. The selected index exempts only its own line from the
// duplicate check, and names are compared case-sensitively.
TEST(GroupEditing, NameChecksInOrder) {
    const QStringList lines{"Work", "Games"};
    struct Case {
        QString name;
        int selected;
        QString message;
    } cases[] = {
        {"", -1, "The group name is empty."},
        {"(No groups)", -1, "The entered group name is not valid."},
        {"a\"b", -1, "Group names cannot contain double-quote, equals or pipe characters (\", =, |)."},
        {"a=b", 0, "Group names cannot contain double-quote, equals or pipe characters (\", =, |)."},
        {"a|b", -1, "Group names cannot contain double-quote, equals or pipe characters (\", =, |)."},
        {"Play\nTime", -1, "The group name cannot contain line breaks or other control characters."},
        {"Games", -1, "This group name already exists."},
        {"Games", 0, "This group name already exists."},
        {"Games", 1, ""},  // its own line
        {"games", -1, ""},  // case makes a different group
        {"Music", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckGroupName(c.name, lines, c.selected), c.message) << c.name.toStdString();
}

// One change is kept per original name. Chained renames collapse (Work→Office→Jobs gives
// "Work=Jobs"), renaming back leaves "A=A", and renaming a name to itself records nothing. A new
// group reusing an old name adds its own entry ("A=D" after "A=B").
TEST(GroupEditing, RenameBookkeeping) {
    struct Step {
        QString from, to;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        QStringList changes;
    } cases[] = {
        {"renamed twice", {{"Work", "Office"}, {"Office", "Jobs"}}, {"Work=Jobs"}},
        {"swap through T", {{"A", "T"}, {"B", "A"}, {"T", "B"}}, {"A=B", "B=A"}},
        {"rename, add the old name, rename it", {{"A", "B"}, {"A", "D"}}, {"A=B", "A=D"}},
        {"there and back", {{"A", "B"}, {"B", "A"}}, {"A=A"}},
        {"case only", {{"games", "Games"}}, {"games=Games"}},
        {"unchanged", {{"Work", "Work"}}, {}},
    };
    for (const Case& c : cases) {
        QStringList changes;
        for (const Step& s : c.steps) RecordGroupRename(changes, s.from, s.to);
        EXPECT_EQ(changes, c.changes) << c.what;
    }
}

// Each button's group goes through the first line whose old name matches, and the results are not
// fed through again. So "A=B","B=A" swaps the two groups, and with "A=B","A=D" an A button becomes
// B.
TEST(GroupEditing, RenamesReachTheButtonsFirstLineWinning) {
    struct Case {
        QStringList changes;
        QStringList before, after;
    } cases[] = {
        {{"Work=Jobs"}, {"Work", "Play", "Work"}, {"Jobs", "Play", "Jobs"}},
        {{"A=B", "B=A"}, {"A", "B", "A"}, {"B", "A", "B"}},
        {{"A=B", "A=D"}, {"A", "C"}, {"B", "C"}},
        {{"A=A"}, {"A", "B"}, {"A", "B"}},
        {{"games=Games"}, {"games", "Games"}, {"Games", "Games"}},
    };
    for (const Case& c : cases) {
        TButtonList list = Buttons(c.before);
        ApplyGroupRenames(list, c.changes);
        EXPECT_EQ(Groups(list), c.after) << c.changes.join(' ').toStdString();
    }
}

// Buttons count under their pending name: after "Work=Office", Office has buttons and Work has
// none. The lookup is case-sensitive.
TEST(GroupEditing, AGroupHasButtonsUnderItsPendingName) {
    const QStringList groups{"Work", "Play"};
    const QStringList changes{"Work=Office"};
    EXPECT_TRUE(GroupHasButtons(groups, changes, "Office"));
    EXPECT_FALSE(GroupHasButtons(groups, changes, "Work"));
    EXPECT_TRUE(GroupHasButtons(groups, changes, "Play"));
    EXPECT_FALSE(GroupHasButtons(groups, changes, "play"));
}

// The first two flags follow only whether a line is selected. The third is false on the first line
// and the fourth on the last, and all four are false with no selection or only the placeholder.
TEST(GroupEditing, ButtonStates) {
    const QStringList abc{"A", "B", "C"};
    struct Case {
        QStringList lines;
        int selected;
        TGroupButtonStates states;
    } cases[] = {
        {abc, 0, {true, true, false, true}},
        {abc, 1, {true, true, true, true}},
        {abc, 2, {true, true, true, false}},
        {{"A"}, 0, {true, true, false, false}},
        {{NoGroupsLine}, -1, {false, false, false, false}},
        {abc, -1, {false, false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupButtonStates(c.lines, c.selected), c.states) << c.selected;
}

// Given the line count and the deleted index, the selection stays at the same index unless the
// last line went, in which case it moves to the new last line.
TEST(GroupEditing, SelectionAfterDelete) {
    EXPECT_EQ(SelectionAfterDelete(3, 0), 0);
    EXPECT_EQ(SelectionAfterDelete(3, 1), 1);
    EXPECT_EQ(SelectionAfterDelete(3, 2), 1);  // the last: the new last
    EXPECT_EQ(SelectionAfterDelete(2, 1), 0);
}
