/*
 * Shrinks this machine's log by walking its entries from latest to earliest and keeping, for each
 * register and each target's removal, only the first one met. Registers are keyed "target id
 * field" and removals "target id -" in one hash. The expiry lambda gives each entry a level: 0
 * keeps it, 1 drops its register fields, 2 drops its removal too. Projection entries are instead
 * counted per file.
 */
#include "config/SyncCompaction.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

QString TargetKey(const TSyncEntry& entry) {
    // The target's number comes before the id, so a button and a group with the same id keep
    // separate keys.
    return QString::number(int(entry.Target)) + QLatin1Char(' ') + entry.Id;
}

// Whether the merged state holds the target as removed long enough ago.
bool Expired(const TSyncLife& life, qint64 now) {
    // A live target, or one with no removal, never expires: with TombstoneDays 30, a removal
    // stamped 31 days before `now` has.
    return !life.Alive() && life.LastRemoval && life.LastRemoval->Wall < now - TombstoneDays * kDayMs;
}

}  // namespace

QSet<QString> SyncIdsMentioned(const std::vector<TSyncEntry>& entries) {
    QSet<QString> ids;
    for (const TSyncEntry& entry : entries) {
        ids.insert(entry.Id);
        // Only a button's place names a group; other targets add just their own id.
        if (entry.Target != TSyncTarget::Button) continue;
        if (const QString* place = entry.Field(SyncField::Place))
            if (const auto parsed = TextToPlace(*place)) ids.insert(parsed->Group);
    }
    return ids;
}

std::vector<TSyncEntry> CompactSyncLog(const std::vector<TSyncEntry>& own, const TSyncState& merged,
                                       const TSyncProjection& shown, const QSet<QString>& otherIds, qint64 now) {
    QSet<QString> shownButtons, placedGroups;
    for (const TSyncShownButton& button : shown.Buttons) shownButtons.insert(button.Id);
    // A group that any known button is placed in, removed or not, counts as in use and never
    // expires.
    for (const TSyncButton& button : merged.Buttons())
        if (button.Place.Set) placedGroups.insert(button.PlaceGroup);

    // Tombstones that have served their time: 1 drops the target's register
    // entries, 2 its removal as well.
    const auto expiry = [&](const TSyncEntry& entry) {
        const TSyncLife* life = nullptr;
        if (entry.Target == TSyncTarget::Button) {
            const auto it = merged.Buttons().constFind(entry.Id);
            // A button the merged state does not know, or one that still shows, keeps all its
            // entries.
            if (it == merged.Buttons().cend() || shownButtons.contains(entry.Id)) return 0;
            life = &it->Life;
        } else if (entry.Target == TSyncTarget::Group) {
            const auto it = merged.Groups().constFind(entry.Id);
            if (it == merged.Groups().cend() || placedGroups.contains(entry.Id)) return 0;
            life = &it->Life;
        } else {
            return 0;
        }
        if (!Expired(*life, now)) return 0;
        return otherIds.contains(entry.Id) ? 1 : 2;
    };

    // The latest entry of this machine for each register and each removal.
    QHash<QString, TSyncStamp> latest;
    QHash<QString, int> projectionsKept;
    std::vector<const TSyncEntry*> order;
    order.reserve(own.size());
    for (const TSyncEntry& entry : own) order.push_back(&entry);
    // Comparing b before a sorts latest first; equal stamps keep their log order.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return b->Stamp < a->Stamp; });
    std::vector<TSyncEntry> kept;
    for (const TSyncEntry* entry : order) {  // latest first
        const QString target = TargetKey(*entry);
        const int expired = expiry(*entry);
        if (entry->Target == TSyncTarget::Projection) {
            // The post-increment counts this entry, so the first RecordedProjections met per file,
            // which are the latest, are kept.
            if (projectionsKept[entry->Id]++ < RecordedProjections) kept.push_back(*entry);
            continue;
        }
        if (entry->Removed) {
            // Only the latest removal per target survives, and none at level 2.
            if (expired < 2 && !latest.contains(target + QStringLiteral(" -"))) {
                latest.insert(target + QStringLiteral(" -"), entry->Stamp);
                kept.push_back(*entry);
            }
            continue;
        }
        // An expired target loses every entry of this machine that sets its registers.
        if (expired > 0) continue;
        TSyncEntry trimmed = *entry;
        trimmed.Fields.clear();
        for (const auto& [name, value] : entry->Fields) {
            const QString reg = target + QLatin1Char(' ') + name;
            // A later entry already holds this register, so this older value could never win and
            // is left out.
            if (latest.contains(reg)) continue;
            latest.insert(reg, entry->Stamp);
            trimmed.Fields.push_back({name, value});
        }
        if (!trimmed.Fields.empty()) kept.push_back(std::move(trimmed));
    }
    // Reversing the latest-first list gives the kept entries back in ascending stamp order.
    std::reverse(kept.begin(), kept.end());
    return kept;
}
