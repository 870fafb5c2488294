#pragma once
// Taking a machine's own files into a shared folder's logs.
//
// Migration: a folder of today's files and no logs is taken in once, as the
// current state, by the first machine that logs; its files stay as they are.
//
// Joining: a machine that joins a folder whose logs already hold buttons and
// settings brings its own. Its buttons are added behind the folder's, into
// the groups of the same names or into new groups; a button the folder shows
// already (the same line of Buttons.cfg) is not added twice. Its settings
// only fill keys that no entry of the folder sets, and its groups only add
// names the folder lacks. Its entries carry the wall time 0, so they sort
// before every entry made since any machine began to log: they never
// override anything the folder holds.
//
// Both go through the hand-edit matching (HandEdits.h): the result is what
// an edit of the folder's files into these files would give, so the ids are
// made from the content, and two machines migrating the same folder at once
// record the same buttons.

#include "config/ButtonList.h"
#include "config/SyncEntry.h"
#include "config/SyncState.h"

#include <QStringList>
#include <vector>

std::vector<TSyncEntry> MigrationEntries(const QStringList& buttonLines, const QStringList& settingsLines,
                                         const TSyncStamp& stamp, const TParamsKeySource& paramsKey = ParamsKey);

std::vector<TSyncEntry> JoiningEntries(const TSyncState& folder, const QStringList& buttonLines,
                                       const QStringList& settingsLines, const QString& device,
                                       const TParamsKeySource& paramsKey = ParamsKey);
