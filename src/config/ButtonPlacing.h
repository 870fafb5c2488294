#pragma once
// Where an added or edited button goes in the button list: behind the other
// buttons of its group, so that it shows last in that group.

#include "config/ButtonList.h"

#include <algorithm>
#include <vector>

// The index of the last button of `group` (exact, case-sensitive), leaving
// out the button at `skipIndex`; -1 when there is none.
int FindLastButtonOfGroup(const TButtonList& list, const QString& group, int skipIndex);

// Moves the button at `index` right behind the last other button of its
// group, or to the end of the list when its group has no other button.
// Returns the button's new index.
int MoveBehindItsGroup(TButtonList& list, int index);

// Places a button after an add or an edit: an edit that kept the group
// (`origGroup`, case-sensitive) keeps the place; anything else moves the
// button behind its group. Returns the button's new index.
int PlaceButton(TButtonList& list, int index, bool edit, const QString& origGroup);

// Moves the element at `from` so that it ends up just before the element
// that stood at `to` (to may be the list's size: the end).
template <class T>
void MoveListEntry(std::vector<T>& list, size_t from, size_t to) {
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to);
    else if (to < from)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}
