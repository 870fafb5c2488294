#pragma once
// A Buttons.cfg or Settings.cfg that a person or another program edited,
// turned into entries of this machine's log. The file is compared with the
// projection it was edited from: unchanged lines are matched to their ids
// (equal lines first, in order; then a changed line in the place of a
// vanished one, following the line before it; then a vanished and a new line
// with the same location, then with the same caption), so that a changed line
// is an edit of its button and a moved line a change of its place. What stays
// unmatched is an add or a removal. Only what changed is recorded: a field
// the edit left alone is not, so a change made elsewhere to it still stands.
// All of it is O(n log n) in the number of lines.
//
// Buttons added by an edit get ids made from the file and the projection it
// was edited from, so two instances that both take in the same edit of a
// shared folder record the same buttons, not two of each.

#include "config/ButtonList.h"
#include "config/SyncEntry.h"
#include "config/SyncProjection.h"

#include <QStringList>
#include <vector>

// The entries that make the projection `from` into the edited `lines` of
// Buttons.cfg; all carry `stamp`. A group name no shown group has becomes a
// new group that Groups does not list, as the file reader shows it.
std::vector<TSyncEntry> ButtonsHandEdit(const TSyncProjection& from, const QStringList& lines, const TSyncStamp& stamp,
                                        const TParamsKeySource& paramsKey = ParamsKey);

// The same for Settings.cfg: each key=value line whose value changed, came or
// went, and the groups of its Groups value (a missing Groups line reads as
// the default, as the settings reader reads it): a name that came is a new
// group (or a group shown but not listed, listed now), a name that went is
// removed, or only taken out of the list while it still holds a button; the
// order of the names is the order of the groups.
std::vector<TSyncEntry> SettingsHandEdit(const TSyncProjection& from, const QStringList& lines,
                                         const TSyncStamp& stamp);
