#pragma once
// The text of a change log: UTF-8, a header line, then one line per entry,
// every line ending in a line feed:
//
//   TabrinoSyncLog 1
//   <wall>.<counter>.<device>\t<target>\t<id>\t<name>=<value>\t...
//   <wall>.<counter>.<device>\t<target>\t<id>\tremoved
//
// <target> is button, group, setting or projection. In a value a backslash,
// a tab, a line feed and a carriage return are written \\, \t, \n and \r, so
// no field carries a line break or a separator. Reading is strict: a line
// that is not exactly an entry of this form (an unknown target or register,
// a malformed id, key, stamp or value, an entry of another device) refuses
// the whole log, with the line and the reason, so that a log is never half
// applied. A log or an entry over its size limit is refused the same way.

#include "config/SyncEntry.h"

#include <QByteArray>
#include <QString>
#include <vector>

inline constexpr qsizetype MaxSyncLogBytes = 64 * 1024 * 1024;
inline constexpr qsizetype MaxSyncEntryBytes = 64 * 1024;

// One entry's line, without its line feed.
QByteArray FormatSyncEntry(const TSyncEntry& entry);
// A whole log: the header and every entry.
QByteArray FormatSyncLog(const std::vector<TSyncEntry>& entries);

struct TSyncLogRead {
    std::vector<TSyncEntry> Entries;
    QString Error;  // empty when the log was read; else why it was refused
    bool Ok() const { return Error.isEmpty(); }
};

// Reads the log of `device`: every entry must carry its stamp.
TSyncLogRead ParseSyncLog(const QByteArray& bytes, const QString& device);

// Whether an entry's target, id and registers are well formed.
QString CheckSyncEntry(const TSyncEntry& entry);
