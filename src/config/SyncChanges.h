#pragma once
// The entries of a change made on this machine, and where a placed button or
// group goes. Each function gives the entry; the caller stamps it with its
// clock (TSyncClock::Tick), appends it to its log and applies it.

#include "config/ButtonList.h"
#include "config/SyncEntry.h"
#include "config/SyncProjection.h"
#include "config/SyncState.h"

#include <QByteArray>
#include <optional>

// A new button: all its stored fields and its place.
TSyncEntry AddButtonEntry(const TSyncStamp& stamp, const QString& id, const TButtonOption& button,
                          const TSyncPlace& place);
// The stored fields of `button` that differ from `old` (SyncButtonFields of
// the state's button); nothing when none does. Parameters go as their stored
// text (SettleStoredParams). The group is a place: PlaceButtonEntry.
std::optional<TSyncEntry> EditButtonEntry(const TSyncStamp& stamp, const QString& id, const TButtonOption& old,
                                          const TButtonOption& button);
TSyncEntry PlaceButtonEntry(const TSyncStamp& stamp, const QString& id, const TSyncPlace& place);
TSyncEntry RemoveEntry(const TSyncStamp& stamp, TSyncTarget target, const QString& id);
// A group's name and place (`key` empty: not listed in Groups); either may be
// left out.
TSyncEntry GroupEntry(const TSyncStamp& stamp, const QString& id, const std::optional<QString>& name,
                      const std::optional<QString>& key);
// One setting set, or removed (nothing).
TSyncEntry SettingEntry(const TSyncStamp& stamp, const QString& key, const std::optional<QString>& value);
// The record of a file written or taken in with these bytes.
TSyncEntry ProjectionEntry(const TSyncStamp& stamp, const QString& file, const QByteArray& bytes);
// The SHA-256 of the bytes, in hexadecimal.
QString ContentHash(const QByteArray& bytes);

// A key behind the last shown button of the group named `group` (or of the
// groups Groups does not list, when it lists no such name).
QString KeyAtEndOfGroup(const TSyncProjection& projection, const QString& group, const QString& salt);
// A key just before the button of line `line`, among the buttons of its
// group, leaving out the button `moving`.
QString KeyBeforeLine(const TSyncProjection& projection, int line, const QString& moving, const QString& salt);
// A key behind the last group Groups lists, and one before the listed group
// at `index` (leaving out the group `moving`).
QString KeyAtEndOfGroups(const TSyncProjection& projection, const QString& salt);
QString KeyBeforeGroup(const TSyncProjection& projection, int index, const QString& moving, const QString& salt);
// The bucket (TSyncShownButton::Bucket) of a group name.
int BucketOfGroup(const TSyncProjection& projection, const QString& group);
