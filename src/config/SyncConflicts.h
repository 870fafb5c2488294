#pragma once
// Conflict copies of the two settings files. When two machines change a file
// of a shared settings folder while they cannot see each other, the sync
// service keeps both versions: the main file and a copy under a name of its
// own. These functions find such copies and merge them into the main files
// without losing anything: a merge only ever adds.

#include "config/ButtonList.h"
#include "config/SettingsFolder.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TConflictCopy {
    QString FileName;  // the copy's name in the settings folder
    TSettingsFile Of;  // the file it is a copy of
};

// The conflict copies among the file names of one folder, in the given order.
// Recognised, for Buttons.cfg (Settings.cfg alike):
//   Syncthing         Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg
//   Nextcloud         Buttons (conflicted copy 2026-12-14 101500).cfg
//   Dropbox           Buttons (Someone's conflicted copy 2026-12-14).cfg, also numbered
//   OneDrive          Buttons-DESKTOP-AB12CD3.cfg
// The OneDrive form could also be a copy someone made by hand, so it is taken
// only when the names hold the main file too and the suffix looks like a
// Windows computer name: 1 to 15 capital letters, digits and hyphens, at least
// one letter, no hyphen first or last ("Buttons-old.cfg" is not taken).
std::vector<TConflictCopy> FindConflictCopies(const QStringList& fileNames);

// Adds to `list` every button of `copy` that `list` does not hold by its
// stored fields (SameStoredButton; each button of `list` stands for one of
// `copy`, so a button the copy holds twice is kept twice). An added button
// goes into its group next to its neighbour in the copy: behind the nearest
// earlier button of its group that `list` holds, else before the nearest
// later one, else at the end of its group. So buttons added together keep
// the copy's order. Groups that only the added buttons name (not `groups`,
// not a button of `list`) are appended to `groups`, a Groups value. Nothing
// is removed. Leaves `list` grouped by `groups` as LoadButtons groups it.
// Returns the number of buttons added.
int MergeButtons(TButtonList& list, const TButtonList& copy, QString& groups);

// Two versions of Settings.cfg merged: every line of `newer` stands, and its
// Groups value gets the groups that only `older` names appended. Lines are
// returned unchanged when there is nothing to add.
QStringList MergeSettingsLines(const QStringList& newer, const QStringList& older);

// A merged copy is moved into this subfolder of the settings folder, so that
// it is merged once, is no longer in the way, and stays there for the user.
inline const QString MergedFolderName = QStringLiteral("merged");

// Moves <folder>/<fileName> to <folder>/merged/<fileName>, creating the
// subfolder; when that name is taken, ".2", ".3", … is added to it. False
// when the copy cannot be moved.
bool SetMergedCopyAside(const QString& folder, const QString& fileName);
