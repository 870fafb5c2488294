/*
 * Reads and writes an entry's registers, turns a button's place to and from text, and checks
 * setting keys. Fields is kept sorted by name: Field finds a name by binary search, and Set
 * inserts at the lower_bound position, which keeps that order for the next search.
 */
#include "config/SyncEntry.h"

#include "config/SyncPositionKey.h"

#include <algorithm>

// The pointer points into Fields, so a later Set that inserts a name can leave it dangling.
const QString* TSyncEntry::Field(const QString& name) const {
    const auto found = std::lower_bound(Fields.begin(), Fields.end(), name,
                                        [](const auto& field, const QString& key) { return field.first < key; });
    return found != Fields.end() && found->first == name ? &found->second : nullptr;
}

void TSyncEntry::Set(const QString& name, const QString& value) {
    const auto found = std::lower_bound(Fields.begin(), Fields.end(), name,
                                        [](const auto& field, const QString& key) { return field.first < key; });
    if (found != Fields.end() && found->first == name) found->second = value;
    else Fields.insert(found, {name, value});
}

QString PlaceToText(const TSyncPlace& place) { return place.Group + QLatin1Char(' ') + place.Key; }

// The text is split at its first space; a key holding a further space fails IsPositionKey, so the
// result is nothing.
std::optional<TSyncPlace> TextToPlace(const QString& text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0) return std::nullopt;
    TSyncPlace place{text.left(space), text.mid(space + 1)};
    if (!IsSyncId(place.Group) || !IsPositionKey(place.Key)) return std::nullopt;
    return place;
}

// For example "Theme2" is taken, while "2Theme" is refused because a digit may not come first, and
// "Groups" is refused because it is made from the groups.
bool IsSettingKey(const QString& key) {
    if (key.isEmpty() || key.size() > 64 || key == GroupsKey) return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t u = key.at(i).unicode();
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!letter && !(i > 0 && u >= u'0' && u <= u'9')) return false;
    }
    return true;
}
