#include "config/HandEdits.h"

#include "config/GroupList.h"
#include "config/Settings.h"
#include "config/SyncChanges.h"
#include "config/SyncPositionKey.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

namespace {

// Ids made from what the edit is: the same edit of the same projection gives
// the same ids on every instance that takes it in.
QRandomGenerator IdSource(const QStringList& lines, const QStringList& fromIds) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& id : fromIds) hash.addData(id.toUtf8() + '\n');
    hash.addData(QByteArrayLiteral("\n--\n"));
    for (const QString& line : lines) hash.addData(line.toUtf8() + '\n');
    const QByteArray digest = hash.result();
    quint32 seed[8];
    memcpy(seed, digest.constData(), sizeof seed);
    return QRandomGenerator(seed, 8);
}

// Indices by a text, taken in order, each once.
class TQueues {
public:
    void Add(const QString& key, int index) { lists_[key].push_back(index); }
    int Take(const QString& key, const std::vector<bool>& used) {
        auto it = lists_.find(key);
        if (it == lists_.end()) return -1;
        size_t& next = next_[key];
        while (next < it->size() && used[size_t((*it)[next])]) ++next;
        return next < it->size() ? (*it)[next++] : -1;
    }

private:
    QHash<QString, std::vector<int>> lists_;
    QHash<QString, size_t> next_;
};

// The items that keep their keys: the longest run, in the new order, whose
// old keys (by key, then id) already increase. O(n log n).
std::vector<bool> KeptKeys(const std::vector<const QString*>& keys, const std::vector<const QString*>& ids) {
    const size_t n = keys.size();
    std::vector<bool> kept(n, false);
    std::vector<int> tails, previous(n, -1);
    const auto less = [&](int a, int b) { return SyncKeyLess(*keys[a], *ids[a], *keys[b], *ids[b]); };
    for (size_t i = 0; i < n; ++i) {
        if (!keys[i]) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), int(i), less);
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end()) tails.push_back(int(i));
        else *at = int(i);
    }
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)]) kept[size_t(i)] = true;
    return kept;
}

// Keys for the items that lose theirs, spread between the kept ones around
// them; `keys` holds the old keys (null for none) and gets the new ones.
std::vector<QString> PlaceKeys(const std::vector<const QString*>& keys, const std::vector<bool>& kept) {
    std::vector<QString> result(keys.size());
    QString before;
    size_t runStart = 0;
    for (size_t i = 0; i <= keys.size(); ++i) {
        if (i < keys.size() && !kept[i]) continue;
        const QString after = i < keys.size() ? *keys[i] : QString();
        const std::vector<QString> fresh = KeysBetween(before, after, i - runStart);
        for (size_t k = 0; k < fresh.size(); ++k) result[runStart + k] = fresh[k];
        if (i < keys.size()) {
            result[i] = *keys[i];
            before = *keys[i];
        }
        runStart = i + 1;
    }
    return result;
}

struct TNewButton {
    std::unique_ptr<TButtonOption> Button;  // none for a line that stands as it was
    QString Normal;                         // the line as the writer gives it
    int Old = -1;    // the matched line of the projection
};

}  // namespace

std::vector<TSyncEntry> ButtonsHandEdit(const TSyncProjection& from, const QStringList& lines, const TSyncStamp& stamp,
                                        const TParamsKeySource& paramsKey) {
    // The key is asked once: the lines may be many.
    const QString key = paramsKey();
    const TParamsKeySource cachedKey = [&key] { return key; };
    const size_t oldCount = from.Buttons.size();
    std::vector<bool> used(oldCount, false);
    // The projection's lines are as the writer writes them: most lines of
    // the file still are, and match as they stand, unparsed.
    TQueues byLine;
    for (size_t o = 0; o < oldCount; ++o) byLine.Add(from.ButtonLines[qsizetype(o)], int(o));
    std::vector<TNewButton> now;
    now.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        const int o = byLine.Take(line, used);
        if (o >= 0) {
            used[size_t(o)] = true;
            now.push_back({nullptr, line, o});
            continue;
        }
        auto button = LineToButton(line, cachedKey);
        if (!IsButton(*button)) continue;
        QString normal = ButtonToLine(*button, cachedKey);
        now.push_back({std::move(button), std::move(normal), -1});
    }
    const auto pair = [&](TNewButton& item, int o) {
        if (o < 0) return;
        item.Old = o;
        used[size_t(o)] = true;
    };
    // Lines written differently but holding the same (a "true" for a "1").
    for (TNewButton& item : now)
        if (item.Old < 0) pair(item, byLine.Take(item.Normal, used));
    // The old buttons left, read; then a line in the place of a vanished
    // one, the same location, the same caption.
    std::vector<std::unique_ptr<TButtonOption>> old(oldCount);
    TQueues byLocation, byCaption;
    for (size_t o = 0; o < oldCount; ++o) {
        if (used[o]) continue;
        old[o] = LineToButton(from.ButtonLines[qsizetype(o)], cachedKey);
        byLocation.Add(OpenTypeToText(old[o]->OpenType) + QLatin1Char('|') + old[o]->Location, int(o));
        byCaption.Add(old[o]->Caption, int(o));
    }
    int lastOld = -1;
    for (TNewButton& item : now) {
        if (item.Old < 0 && lastOld + 1 < int(oldCount) && !used[size_t(lastOld + 1)]) pair(item, lastOld + 1);
        if (item.Old >= 0) lastOld = item.Old;
    }
    for (TNewButton& item : now)
        if (item.Old < 0)
            pair(item, byLocation.Take(OpenTypeToText(item.Button->OpenType) + QLatin1Char('|') + item.Button->Location, used));
    for (TNewButton& item : now)
        if (item.Old < 0) pair(item, byCaption.Take(item.Button->Caption, used));

    QStringList fromIds;
    for (const TSyncShownButton& shown : from.Buttons) fromIds << shown.Id;
    QRandomGenerator ids = IdSource(lines, fromIds);
    std::vector<TSyncEntry> entries;

    // The group of each button: the shown group of its name, else a new one.
    QHash<QString, QString> groupOfName;
    for (auto it = from.Groups.rbegin(); it != from.Groups.rend(); ++it) groupOfName.insert(it->Name, it->Id);
    std::vector<QString> groupIds(now.size()), buttonIds(now.size());
    std::vector<int> buckets(now.size());
    for (size_t j = 0; j < now.size(); ++j) {
        const TNewButton& item = now[j];
        if (!item.Button) {  // the line as it was: its group too
            groupIds[j] = from.Buttons[size_t(item.Old)].Group;
            buckets[j] = from.Buttons[size_t(item.Old)].Bucket;
            buttonIds[j] = from.Buttons[size_t(item.Old)].Id;
            continue;
        }
        const QString& name = item.Button->Group;
        if (item.Old >= 0 && !old[size_t(item.Old)]) old[size_t(item.Old)] = LineToButton(from.ButtonLines[qsizetype(item.Old)], cachedKey);
        if (item.Old >= 0 && old[size_t(item.Old)]->Group == name) {
            groupIds[j] = from.Buttons[size_t(item.Old)].Group;
        } else if (const auto found = groupOfName.constFind(name); found != groupOfName.cend()) {
            groupIds[j] = *found;
        } else {
            groupIds[j] = NewSyncId(ids);
            groupOfName.insert(name, groupIds[j]);
            entries.push_back(GroupEntry(stamp, groupIds[j], name, QString()));
        }
        buckets[j] = BucketOfGroup(from, name);
        buttonIds[j] = item.Old >= 0 ? from.Buttons[size_t(item.Old)].Id : NewSyncId(ids);
    }

    // Places, bucket by bucket: the longest run already in order keeps its
    // keys; the others get keys between their neighbours.
    std::vector<QString> keys(now.size());
    std::vector<bool> keepsPlace(now.size(), false);
    QHash<int, std::vector<size_t>> members;
    for (size_t j = 0; j < now.size(); ++j) members[buckets[j]].push_back(j);
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const std::vector<size_t>& js = it.value();
        std::vector<const QString*> oldKeys(js.size(), nullptr), oldIds(js.size(), nullptr);
        for (size_t k = 0; k < js.size(); ++k) {
            const int o = now[js[k]].Old;
            if (o >= 0 && from.Buttons[size_t(o)].Bucket == it.key()) {
                oldKeys[k] = &from.Buttons[size_t(o)].Key;
                oldIds[k] = &from.Buttons[size_t(o)].Id;
            }
        }
        const std::vector<bool> kept = KeptKeys(oldKeys, oldIds);
        const std::vector<QString> placed = PlaceKeys(oldKeys, kept);
        for (size_t k = 0; k < js.size(); ++k) {
            keys[js[k]] = placed[k];
            keepsPlace[js[k]] = kept[k];
        }
    }

    for (size_t j = 0; j < now.size(); ++j) {
        const TNewButton& item = now[j];
        const TSyncPlace place{groupIds[j], keys[j]};
        if (item.Old < 0) {
            entries.push_back(AddButtonEntry(stamp, buttonIds[j], *item.Button, place));
            continue;
        }
        const std::optional<TSyncEntry> edit =
            item.Button ? EditButtonEntry(stamp, buttonIds[j], *old[size_t(item.Old)], *item.Button) : std::nullopt;
        const bool moved = !keepsPlace[j] || groupIds[j] != from.Buttons[size_t(item.Old)].Group;
        if (!edit && !moved) continue;  // unchanged, in its place
        TSyncEntry entry = edit ? *edit : PlaceButtonEntry(stamp, buttonIds[j], place);
        if (moved) entry.Set(SyncField::Place, PlaceToText(place));
        entries.push_back(std::move(entry));
    }
    for (size_t o = 0; o < oldCount; ++o)
        if (!used[o]) entries.push_back(RemoveEntry(stamp, TSyncTarget::Button, from.Buttons[o].Id));
    return entries;
}

std::vector<TSyncEntry> SettingsHandEdit(const TSyncProjection& from, const QStringList& lines,
                                         const TSyncStamp& stamp) {
    // key=value lines as the settings reader takes them: the last one counts.
    const auto read = [](const QStringList& text, QString* groups) {
        QHash<QString, QString> values;
        for (const QString& line : text) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            const QString key = line.left(eq);
            if (key == GroupsKey) {
                if (groups) *groups = line.mid(eq + 1);
            } else if (IsSettingKey(key)) {
                values.insert(key, line.mid(eq + 1));
            }
        }
        return values;
    };
    const QHash<QString, QString> before = read(from.SettingsLines, nullptr);
    QString groupsValue = TSettings().Groups;
    const QHash<QString, QString> after = read(lines, &groupsValue);

    std::vector<TSyncEntry> entries;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            entries.push_back(SettingEntry(stamp, it.key(), it.value()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) entries.push_back(SettingEntry(stamp, it.key(), std::nullopt));

    // The groups: names matched to the listed groups, then to the shown
    // groups Groups does not list, else new.
    QStringList names;
    for (const QString& name : SplitGroups(groupsValue))
        if (!names.contains(name)) names << name;
    QStringList fromIds;
    for (const TSyncShownGroup& group : from.Groups) fromIds << group.Id;
    QRandomGenerator ids = IdSource(lines, fromIds);
    std::vector<int> matched(size_t(names.size()), -1);
    std::vector<bool> taken(from.Groups.size(), false);
    for (int pass = 0; pass < 2; ++pass) {
        const size_t first = pass == 0 ? 0 : size_t(from.ListedGroups);
        const size_t last = pass == 0 ? size_t(from.ListedGroups) : from.Groups.size();
        QHash<QString, size_t> byName;
        for (size_t g = last; g-- > first;) byName.insert(from.Groups[g].Name, g);
        for (qsizetype n = 0; n < names.size(); ++n) {
            if (matched[size_t(n)] >= 0) continue;
            const auto found = byName.constFind(names[n]);
            if (found == byName.cend() || taken[*found]) continue;
            matched[size_t(n)] = int(*found);
            taken[*found] = true;
        }
    }
    std::vector<const QString*> oldKeys(size_t(names.size()), nullptr), oldIds(size_t(names.size()), nullptr);
    for (size_t n = 0; n < size_t(names.size()); ++n) {
        if (matched[n] >= 0 && matched[n] < from.ListedGroups) {
            oldKeys[n] = &from.Groups[size_t(matched[n])].Key;
            oldIds[n] = &from.Groups[size_t(matched[n])].Id;
        }
    }
    const std::vector<bool> kept = KeptKeys(oldKeys, oldIds);
    const std::vector<QString> keys = PlaceKeys(oldKeys, kept);
    for (size_t n = 0; n < size_t(names.size()); ++n) {
        if (kept[n]) continue;
        if (matched[n] >= 0) entries.push_back(GroupEntry(stamp, from.Groups[size_t(matched[n])].Id, std::nullopt, keys[n]));
        else entries.push_back(GroupEntry(stamp, NewSyncId(ids), names[qsizetype(n)], keys[n]));
    }
    // A group no longer listed: removed, or only unlisted while it holds a button.
    QSet<QString> holding;
    for (const TSyncShownButton& shown : from.Buttons) holding.insert(shown.Group);
    for (size_t g = 0; g < size_t(from.ListedGroups); ++g) {
        if (taken[g]) continue;
        const QString& id = from.Groups[g].Id;
        entries.push_back(holding.contains(id) ? GroupEntry(stamp, id, std::nullopt, QString())
                                               : RemoveEntry(stamp, TSyncTarget::Group, id));
    }
    return entries;
}
