#pragma once
// Where an added or edited button goes in the button list: behind the other
// buttons of its group, so that it shows last in that group.

#include "config/ButtonList.h"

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
