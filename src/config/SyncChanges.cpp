/*
 * Builds the log entries for changes made here and the ordering keys used to place buttons and
 * groups. Each builder starts from Entry with stamp, target and id, then adds fields with
 * TSyncEntry::Set or marks the entry removed. The key functions read a TSyncProjection whose
 * Buttons lie in bucket order and pass the neighbouring keys to KeyBetween; an empty QString is an
 * open end.
 */
#include "config/SyncChanges.h"

#include "config/SyncPositionKey.h"

#include <QCryptographicHash>
#include <algorithm>

namespace {

TSyncEntry Entry(const TSyncStamp& stamp, TSyncTarget target, const QString& id) {
    TSyncEntry entry;
    entry.Stamp = stamp;
    entry.Target = target;
    entry.Id = id;
    return entry;
}

// The registers of a button's stored fields, in the log's names.
std::vector<std::pair<QString, QString>> Registers(const TButtonOption& button) {
    using namespace SyncField;
    // Parameters count only for file buttons, so changing a file button to another kind records
    // Params as empty text.
    return {{Caption, button.Caption},
            {Location, button.Location},
            {Params, button.OpenType == otFile ? button.StoredParams : QString()},
            {Kind, OpenTypeToText(button.OpenType)},
            {Admin, BoolToText(button.RunAsAdmin)}};
}

void SetFields(TSyncEntry& entry, const TButtonOption& button, const TButtonOption* old) {
    const auto fields = Registers(button);
    // Both lists come from Registers, so index i names the same field in each; without `old`,
    // every field is set.
    const auto before = old ? Registers(*old) : decltype(fields)();
    for (size_t i = 0; i < fields.size(); ++i)
        if (!old || before[i].second != fields[i].second) entry.Set(fields[i].first, fields[i].second);
}

}  // namespace

TSyncEntry AddButtonEntry(const TSyncStamp& stamp, const QString& id, const TButtonOption& button,
                          const TSyncPlace& place) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Button, id);
    SetFields(entry, button, nullptr);
    entry.Set(SyncField::Place, PlaceToText(place));
    return entry;
}

std::optional<TSyncEntry> EditButtonEntry(const TSyncStamp& stamp, const QString& id, const TButtonOption& old,
                                          const TButtonOption& button) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Button, id);
    SetFields(entry, button, &old);
    // An edit that changes no stored field gives no entry at all.
    if (entry.Fields.empty()) return std::nullopt;
    return entry;
}

TSyncEntry PlaceButtonEntry(const TSyncStamp& stamp, const QString& id, const TSyncPlace& place) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Button, id);
    entry.Set(SyncField::Place, PlaceToText(place));
    return entry;
}

TSyncEntry RemoveEntry(const TSyncStamp& stamp, TSyncTarget target, const QString& id) {
    TSyncEntry entry = Entry(stamp, target, id);
    entry.Removed = true;
    return entry;
}

TSyncEntry GroupEntry(const TSyncStamp& stamp, const QString& id, const std::optional<QString>& name,
                      const std::optional<QString>& key) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Group, id);
    if (name) entry.Set(SyncField::Name, *name);
    // The group's key goes under the Place field.
    if (key) entry.Set(SyncField::Place, *key);
    return entry;
}

TSyncEntry SettingEntry(const TSyncStamp& stamp, const QString& key, const std::optional<QString>& value) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Setting, key);
    // No value means the setting is removed, not set to empty text.
    if (value) entry.Set(SyncField::Value, *value);
    else entry.Removed = true;
    return entry;
}

QString ContentHash(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

TSyncEntry ProjectionEntry(const TSyncStamp& stamp, const QString& file, const QByteArray& bytes) {
    TSyncEntry entry = Entry(stamp, TSyncTarget::Projection, file);
    entry.Set(SyncField::Hash, ContentHash(bytes));
    return entry;
}

int BucketOfGroup(const TSyncProjection& projection, const QString& group) {
    // Buckets 0 to ListedGroups-1 are the listed groups in order, and every unlisted name shares
    // bucket ListedGroups: with A and B listed, "C" gets 2.
    for (int i = 0; i < projection.ListedGroups; ++i)
        if (projection.Groups[size_t(i)].Name == group) return i;
    return projection.ListedGroups;
}

QString KeyAtEndOfGroup(const TSyncProjection& projection, const QString& group, const QString& salt) {
    const int bucket = BucketOfGroup(projection, group);
    // Lines are in bucket order: the last line of the bucket is the one
    // before the first line of a later bucket.
    const auto after = std::upper_bound(projection.Buttons.begin(), projection.Buttons.end(), bucket,
                                        [](int b, const TSyncShownButton& shown) { return b < shown.Bucket; });
    // If no line comes before `after`, or that line is in another bucket, the group has no shown
    // button and the key is open at both ends; with buckets 0, 0, 2 and group bucket 1, `after` is
    // the bucket-2 line and the line before it is bucket 0.
    if (after == projection.Buttons.begin() || (after - 1)->Bucket != bucket) return KeyBetween(QString(), QString(), salt);
    return KeyBetween((after - 1)->Key, QString(), salt);
}

QString KeyBeforeLine(const TSyncProjection& projection, int line, const QString& moving, const QString& salt) {
    const TSyncShownButton& at = projection.Buttons[size_t(line)];
    int previous = line - 1;
    // The moving button's own line is passed over, so its current key is not used as the lower
    // bound of its new place.
    if (previous >= 0 && projection.Buttons[size_t(previous)].Id == moving) --previous;
    // A line of another group sets no lower bound: the key need only sort before `at` within its
    // own group.
    const bool sameBucket = previous >= 0 && projection.Buttons[size_t(previous)].Bucket == at.Bucket;
    return KeyBetween(sameBucket ? projection.Buttons[size_t(previous)].Key : QString(), at.Key, salt);
}

QString KeyAtEndOfGroups(const TSyncProjection& projection, const QString& salt) {
    if (projection.ListedGroups == 0) return KeyBetween(QString(), QString(), salt);
    return KeyBetween(projection.Groups[size_t(projection.ListedGroups - 1)].Key, QString(), salt);
}

QString KeyBeforeGroup(const TSyncProjection& projection, int index, const QString& moving, const QString& salt) {
    int previous = index - 1;
    // As for lines, but without buckets: index 0, or a previous group that is the moving one with
    // nothing before it, gives an open lower end.
    if (previous >= 0 && projection.Groups[size_t(previous)].Id == moving) --previous;
    return KeyBetween(previous >= 0 ? projection.Groups[size_t(previous)].Key : QString(),
                      projection.Groups[size_t(index)].Key, salt);
}
