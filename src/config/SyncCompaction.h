#pragma once
// Compaction of a machine's own log, now and then (the log only grows
// otherwise). What is kept:
//
// - Of each register (a button's field or place, a group's name or place, a
//   setting) only this machine's latest entry; older ones of this machine can
//   never win again. Entries keep only the registers they are still latest
//   for; an entry left with none goes.
// - Each button's and group's latest removal by this machine.
// - The latest RecordedProjections projection entries of each file.
//
// Tombstones: a button or a group that the merged state holds as removed,
// removed more than TombstoneDays ago (by the removal's stamp), loses this
// machine's entries that set its registers; its removal itself goes too once
// no other log mentions its id (as an entry's target or, for a group, in a
// button's place) and no button the state knows is placed in it. A removed
// button that still shows (the launcher's last one) keeps everything. So a
// removal is never dropped while another log could bring the button back; a
// machine kept apart for longer than that, whose log the others have not
// seen, can edit a button that was removed and dropped meanwhile: that edit
// then gives no shown button (it has no place), and is lost.

#include "config/SyncEntry.h"
#include "config/SyncProjection.h"
#include "config/SyncState.h"

#include <QSet>
#include <vector>

inline constexpr int TombstoneDays = 30;
inline constexpr int RecordedProjections = 32;

// The ids that entries mention: their targets and the groups of button places.
QSet<QString> SyncIdsMentioned(const std::vector<TSyncEntry>& entries);

// `own`: this machine's log; `merged`: the state of all logs, `shown` its
// projection; `otherIds`: SyncIdsMentioned of every other machine's log;
// `now`: the wall time in ms. Gives the compacted log, in stamp order.
std::vector<TSyncEntry> CompactSyncLog(const std::vector<TSyncEntry>& own, const TSyncState& merged,
                                       const TSyncProjection& shown, const QSet<QString>& otherIds, qint64 now);
