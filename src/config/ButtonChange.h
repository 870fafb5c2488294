#pragma once
// One change of the button list, as the store's operations make it. It can
// be made on the list it was meant for, where its indices hold, and made
// again on a list read afresh from a file that changed meanwhile, where the
// buttons it names are found by their stored fields.

#include "config/ButtonList.h"

#include <optional>

struct TButtonChange {
    enum TKind { Add, Update, Remove, Move, RenameGroups };
    TKind Kind = Add;
    // Add, Update: the button as it will be.
    TButtonOption Button;
    // Update, Remove, Move: the button's list index, and the button as it
    // stood there.
    int Index = -1;
    TButtonOption Old;
    // Move: its new group, and the index of the button it goes before (the
    // list's size: at the end), with that button.
    QString Group;
    int BeforeIndex = -1;
    std::optional<TButtonOption> Before;
    // RenameGroups: "old=new" lines.
    QStringList Renames;
};

// An add behind the last button of the group.
TButtonChange AddChange(const TButtonOption& button);
// An update of `old`, the button that stood at `index` when the edit began.
TButtonChange UpdateChange(const TButtonOption& old, int index, const TButtonOption& button);
TButtonChange RemoveChange(const TButtonList& list, int index);
// A move of the button at `from` into `group`, before the one at `to`.
TButtonChange MoveChange(const TButtonList& list, int from, int to, const QString& group);
TButtonChange RenameChange(const QStringList& renames);

// Makes the change on `list`. With `indicesHold` the indices name the
// buttons; without, each button is the first one whose stored fields equal
// the change's (SameStoredButton), and a move whose neighbour is gone goes
// behind the last button of its group. False, the list untouched, when a
// button the change names is not there (an index out of range or a button
// changed or removed elsewhere).
bool ApplyButtonChange(TButtonList& list, const TButtonChange& change, bool indicesHold);
// Whether the change's indices still name its buttons in `list`: the list
// may have been read again since the change was begun (an edit dialog open
// while another machine's change comes in).
bool IndicesHold(const TButtonList& list, const TButtonChange& change);
