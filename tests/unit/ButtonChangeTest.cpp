#include "config/ButtonChange.h"

#include <gtest/gtest.h>

namespace {

// "caption:group" items, each a folder button at /caption.
TButtonList List(const QStringList& items) {
    TButtonList list;
    for (const QString& item : items) {
        auto button = std::make_unique<TButtonOption>();
        button->Caption = item.section(':', 0, 0);
        button->Location = "/" + button->Caption;
        button->Group = item.section(':', 1);
        list.push_back(std::move(button));
    }
    return list;
}

QStringList Items(const TButtonList& list) {
    QStringList items;
    for (const auto& button : list) items << button->Caption + ":" + button->Group;
    return items;
}

TButtonOption Button(const QString& item) { return *List({item})[0]; }

}  // namespace

// The list this instance knew, and changes it made on it; each is made
// again on the list another machine or a hand edit left in the file.
TEST(ButtonChange, AChangeIsMadeAgainOnAListThatChangedElsewhere) {
    const TButtonList known = List({"a:A", "b:A", "c:B"});
    struct Case {
        const char* name;
        TButtonChange change;
        QStringList file;      // the list as the file holds it now
        QStringList expected;  // empty: the change cannot be made
    } cases[] = {
        {"add beside a button added elsewhere", AddChange(Button("n:A")), {"a:A", "b:A", "x:A", "c:B"},
         {"a:A", "b:A", "x:A", "n:A", "c:B"}},
        {"add to an empty file", AddChange(Button("n:A")), {}, {"n:A"}},
        {"add beside an unlisted group", AddChange(Button("n:B")), {"a:A", "c:B", "u:Gone"},
         {"a:A", "c:B", "n:B", "u:Gone"}},
        {"update a button that moved", UpdateChange(*known[1], 1, Button("b2:A")), {"b:A", "a:A", "c:B"},
         {"b2:A", "a:A", "c:B"}},
        {"update into another group", UpdateChange(*known[0], 0, Button("a:B")), {"a:A", "b:A", "x:B", "c:B"},
         {"b:A", "x:B", "c:B", "a:B"}},
        {"update a button edited elsewhere", UpdateChange(*known[1], 1, Button("b2:A")), {"a:A", "bee:A", "c:B"}, {}},
        {"update in a group renamed elsewhere", UpdateChange(*known[1], 1, Button("b2:A")),
         {"a:Work", "b:Work", "c:B"}, {}},
        {"remove beside a button added elsewhere", RemoveChange(known, 2), {"a:A", "b:A", "c:B", "y:B"},
         {"a:A", "b:A", "y:B"}},
        {"remove a button removed elsewhere", RemoveChange(known, 2), {"a:A", "b:A"}, {}},
        {"remove from an empty file", RemoveChange(known, 0), {}, {}},
        {"move before its neighbour", MoveChange(known, 0, 2, "B"), {"x:A", "a:A", "b:A", "c:B"},
         {"x:A", "b:A", "a:B", "c:B"}},
        {"move to the end", MoveChange(known, 0, 3, "B"), {"a:A", "b:A", "c:B", "y:B"},
         {"b:A", "c:B", "y:B", "a:B"}},
        {"move whose neighbour is gone", MoveChange(known, 0, 2, "B"), {"a:A", "b:A", "d:B"},
         {"b:A", "d:B", "a:B"}},
        {"move a button removed elsewhere", MoveChange(known, 0, 2, "B"), {"b:A", "c:B"}, {}},
        {"rename beside a button added elsewhere", RenameChange({"A=Alpha"}), {"a:A", "x:A", "c:B"},
         {"a:Alpha", "x:Alpha", "c:B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonList list = List(c.file);
        const bool made = ApplyButtonChange(list, c.change, false);
        EXPECT_EQ(made, !c.expected.isEmpty());
        EXPECT_EQ(Items(list), made ? c.expected : c.file);  // untouched when it cannot be made
    }
}

// On the list it was made for, the indices name the buttons, also among
// buttons that are alike in every field.
TEST(ButtonChange, OnTheKnownListTheIndicesHold) {
    const TButtonList known = List({"a:A", "a:A", "c:B"});
    TButtonList list = List({"a:A", "a:A", "c:B"});
    ASSERT_TRUE(ApplyButtonChange(list, UpdateChange(*known[1], 1, Button("z:A")), true));
    EXPECT_EQ(Items(list), QStringList({"a:A", "z:A", "c:B"}));
    TButtonList shorter = List({"a:A"});
    EXPECT_FALSE(ApplyButtonChange(shorter, RemoveChange(known, 2), true));
    EXPECT_EQ(Items(shorter), QStringList({"a:A"}));
}
