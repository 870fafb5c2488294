/*
 * Builds change records that remember both the list indices and copies of the buttons they name,
 * and replays them on a button list. IndicesHold decides whether a list still matches the indices.
 * ApplyButtonChange then either uses the indices directly or looks each button up by its stored
 * fields, leaving the list unchanged when a named button cannot be found.
 */
#include "config/ButtonChange.h"

#include "config/ButtonPlacing.h"
#include "config/GroupRenames.h"

namespace {

// The index of the button a change names: its own index where indices
// hold, else the first button with its stored fields; -1 when it is gone.
int Find(const TButtonList& list, int index, const TButtonOption& button, bool indicesHold) {
    if (indicesHold) return index >= 0 && size_t(index) < list.size() ? index : -1;
    // Passing -1 skips FollowButton's index check, so the search starts at the top of the list.
    return FollowButton(list, -1, button);
}

}  // namespace

TButtonChange AddChange(const TButtonOption& button) {
    TButtonChange change;
    change.Kind = TButtonChange::Add;
    change.Button = button;
    return change;
}

TButtonChange UpdateChange(const TButtonOption& old, int index, const TButtonOption& button) {
    TButtonChange change;
    change.Kind = TButtonChange::Update;
    change.Index = index;
    change.Old = old;
    change.Button = button;
    return change;
}

TButtonChange RemoveChange(const TButtonList& list, int index) {
    TButtonChange change;
    change.Kind = TButtonChange::Remove;
    change.Index = index;
    // The index must be in range: the button is copied from the list.
    change.Old = *list[size_t(index)];
    return change;
}

TButtonChange MoveChange(const TButtonList& list, int from, int to, const QString& group) {
    TButtonChange change;
    change.Kind = TButtonChange::Move;
    change.Index = from;
    change.Old = *list[size_t(from)];
    change.Group = group;
    change.BeforeIndex = to;
    // A `to` at the list's end leaves Before empty, which ApplyButtonChange reads as a move to the
    // end.
    if (size_t(to) < list.size()) change.Before = *list[size_t(to)];
    return change;
}

TButtonChange RenameChange(const QStringList& renames) {
    TButtonChange change;
    change.Kind = TButtonChange::RenameGroups;
    change.Renames = renames;
    return change;
}

bool ApplyButtonChange(TButtonList& list, const TButtonChange& change, bool indicesHold) {
    switch (change.Kind) {
    case TButtonChange::Add:
        list.push_back(std::make_unique<TButtonOption>(change.Button));
        // Add and RenameGroups name no existing button, so they cannot miss and always report
        // success.
        MoveBehindItsGroup(list, int(list.size()) - 1);
        return true;
    case TButtonChange::RenameGroups:
        ApplyGroupRenames(list, change.Renames);
        return true;
    default:
        break;
    }
    const int index = Find(list, change.Index, change.Old, indicesHold);
    if (index < 0) return false;
    switch (change.Kind) {
    case TButtonChange::Update: {
        // The group is kept from before the overwrite so that PlaceButton is told which group the
        // button came from.
        const QString oldGroup = list[size_t(index)]->Group;
        *list[size_t(index)] = change.Button;
        PlaceButton(list, index, true, oldGroup);
        return true;
    }
    case TButtonChange::Remove:
        list.erase(list.begin() + index);
        return true;
    case TButtonChange::Move: {
        if (indicesHold) {
            // BeforeIndex may equal the size, meaning the end. It is checked before the group is
            // set, so a refused move leaves the list untouched.
            if (change.BeforeIndex < 0 || size_t(change.BeforeIndex) > list.size()) return false;
            list[size_t(index)]->Group = change.Group;
            MoveListEntry(list, size_t(index), size_t(change.BeforeIndex));
            return true;
        }
        list[size_t(index)]->Group = change.Group;
        if (!change.Before) {
            MoveListEntry(list, size_t(index), list.size());
            return true;
        }
        const int before = Find(list, -1, *change.Before, false);
        // The neighbour is gone, or the lookup found the moved button itself (its copy equals the
        // neighbour), so the move falls back to the end of its group.
        if (before < 0 || before == index) {
            MoveBehindItsGroup(list, index);
            return true;
        }
        MoveListEntry(list, size_t(index), size_t(before));
        return true;
    }
    default:
        return false;
    }
}

bool IndicesHold(const TButtonList& list, const TButtonChange& change) {
    const auto holds = [&list](int index, const TButtonOption& button) {
        return index >= 0 && size_t(index) < list.size() && SameStoredButton(*list[size_t(index)], button);
    };
    switch (change.Kind) {
    case TButtonChange::Add:
    case TButtonChange::RenameGroups:
        return true;
    case TButtonChange::Move:
        // A move with a neighbour needs both indices to hold; a move to the end checks only its
        // own button.
        if (change.Before && !holds(change.BeforeIndex, *change.Before)) return false;
        return holds(change.Index, change.Old);
    default:
        return holds(change.Index, change.Old);
    }
}
