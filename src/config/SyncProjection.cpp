/*
 * Builds, from a merged TSyncState, everything that is written out for it: the shown groups, the
 * lines of Settings.cfg and the lines of Buttons.cfg, each line paired with the button it came
 * from. Candidates filters the buttons, and ShownButtons picks and orders them. ShownGroups uses
 * those buttons to keep removed groups that still hold one. ProjectSyncState then makes each
 * button's option, names its group and lets RegroupButtons set the file order. Every ordering ends
 * in an id comparison or an exact text comparison, so equal state gives equal output.
 */
#include "config/SyncProjection.h"

#include "config/GroupList.h"
#include "config/Scrambler.h"

#include <QSet>
#include <algorithm>

namespace {

// Button points into the state's hash, so a candidate is valid only while that state is left
// unchanged; Place copies the button's split place.
struct TCandidate {
    QString Id;
    const TSyncButton* Button;
    TSyncPlace Place;
};

// The buttons that may show: placed in a known group, with something to show.
std::vector<TCandidate> Candidates(const TSyncState& state) {
    std::vector<TCandidate> candidates;
    candidates.reserve(size_t(state.Buttons().size()));
    for (auto it = state.Buttons().cbegin(); it != state.Buttons().cend(); ++it) {
        const TSyncButton& button = it.value();
        if (!button.Place.Set) continue;  // the log's reader checked its form
        const auto group = state.Groups().constFind(button.PlaceGroup);
        // A removed group still counts here if it has a name, since a group removal does not take
        // its buttons with it.
        if (group == state.Groups().cend() || !group->Name.Set) continue;
        TButtonOption shown;
        shown.Caption = button.Caption.Value;
        shown.Location = button.Location.Value;
        if (!IsButton(shown)) continue;  // nothing Buttons.cfg would read back
        candidates.push_back({it.key(), &button, {button.PlaceGroup, button.PlaceKey}});
    }
    return candidates;
}

// The shown buttons: the live ones, or else the one removed last.
std::vector<TCandidate> ShownButtons(std::vector<TCandidate> candidates) {
    std::vector<TCandidate> shown;
    shown.reserve(candidates.size());
    for (TCandidate& c : candidates)
        if (c.Button->Life.Alive()) shown.push_back(std::move(c));
    // With no live button left, one still shows: the one whose LastRemoval is latest, ties going
    // to the greater id.
    if (shown.empty() && !candidates.empty()) {
        const auto last = std::max_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            // The dereference holds because a set Place comes from a non-removal entry, which also
            // records a change; a candidate that is not alive therefore has a removal.
            return std::tie(*a.Button->Life.LastRemoval, a.Id) < std::tie(*b.Button->Life.LastRemoval, b.Id);
        });
        shown.push_back(*last);
    }
    // Key order, then id, so two buttons that were given the same key on two machines still sort
    // the same way everywhere.
    std::sort(shown.begin(), shown.end(), [](const TCandidate& a, const TCandidate& b) {
        return SyncKeyLess(a.Place.Key, a.Id, b.Place.Key, b.Id);
    });
    return shown;
}

// The shown groups, listed ones first in Groups order, a name listed once.
std::vector<TSyncShownGroup> ShownGroups(const TSyncState& state, const std::vector<TCandidate>& shownButtons,
                                         int& listed) {
    QSet<QString> holding;
    for (const TCandidate& c : shownButtons) holding.insert(c.Place.Group);
    std::vector<TSyncShownGroup> inList, outOfList;
    for (auto it = state.Groups().cbegin(); it != state.Groups().cend(); ++it) {
        const TSyncGroup& group = it.value();
        // A removed group stays if a shown button is still placed in it, under its last name and
        // place.
        if (!group.Name.Set || !(group.Life.Alive() || holding.contains(it.key()))) continue;
        TSyncShownGroup shown{it.key(), group.Name.Value, group.Place.Value};
        (shown.Key.isEmpty() ? outOfList : inList).push_back(std::move(shown));
    }
    const auto less = [](const TSyncShownGroup& a, const TSyncShownGroup& b) {
        return SyncKeyLess(a.Key, a.Id, b.Key, b.Id);
    };
    std::sort(inList.begin(), inList.end(), less);
    // Out-of-list groups all have empty keys, so only the id orders them.
    std::sort(outOfList.begin(), outOfList.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    std::vector<TSyncShownGroup> groups;
    groups.reserve(inList.size() + outOfList.size());
    QSet<QString> names;
    // The first group of a name in key order stands for all of that name; for example "Work" at
    // key "a" is kept and "Work" at key "b" is dropped.
    for (TSyncShownGroup& group : inList) {
        if (names.contains(group.Name)) continue;
        names.insert(group.Name);
        groups.push_back(std::move(group));
    }
    // Counts only the deduplicated listed groups; out-of-list groups are appended after them and
    // are not deduplicated.
    listed = int(groups.size());
    for (TSyncShownGroup& group : outOfList) groups.push_back(std::move(group));
    return groups;
}

QStringList SettingsLines(const TSyncState& state, const QStringList& groupNames) {
    QStringList lines;
    for (auto it = state.Settings().cbegin(); it != state.Settings().cend(); ++it)
        if (it->Present) lines << it.key() + QLatin1Char('=') + it->Value;
    // The Groups line lists only the listed names, in their shown order.
    lines << GroupsKey + QLatin1Char('=') + JoinGroups(groupNames);
    // As SaveSettings orders its lines; the exact text settles what that leaves equal.
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // "A=2" sorts before "b=1", and "A=1" sorts before "a=1" because the case-insensitive tie
        // is broken by exact UTF-16 order.
        return c != 0 ? c < 0 : a < b;
    });
    return lines;
}

}  // namespace

bool SyncKeyLess(const QString& keyA, const QString& idA, const QString& keyB, const QString& idB) {
    // A case-sensitive compare orders by UTF-16 code unit, which matches the key digit order 0-9,
    // A-Z, a-z.
    const int c = QString::compare(keyA, keyB, Qt::CaseSensitive);
    return c != 0 ? c < 0 : idA < idB;
}

TButtonOption SyncButtonFields(const TSyncButton& button, const TParamsKeySource& paramsKey) {
    TButtonOption option;
    option.Caption = button.Caption.Value;
    option.Location = button.Location.Value;
    option.OpenType = TextToOpenType(button.Kind.Value);
    // Only the exact text "1" turns admin on.
    option.RunAsAdmin = button.Admin.Value == QLatin1String("1");
    if (option.OpenType == otFile && !button.Params.Value.isEmpty()) {
        // The stored text is written back as it is: it still gives Params.
        option.StoredParams = button.Params.Value;
        option.Params = UnscrambleText(option.StoredParams, paramsKey());
    }
    return option;
}

TSyncProjection ProjectSyncState(const TSyncState& state, const TParamsKeySource& paramsKey) {
    TSyncProjection projection;
    const std::vector<TCandidate> shown = ShownButtons(Candidates(state));
    projection.Groups = ShownGroups(state, shown, projection.ListedGroups);

    QStringList listedNames;
    for (int i = 0; i < projection.ListedGroups; ++i) listedNames << projection.Groups[size_t(i)].Name;
    projection.SettingsLines = SettingsLines(state, listedNames);

    // Buttons in key order, then into the groups' order as SaveButtons writes them.
    TButtonList list;
    list.reserve(shown.size());
    // Keyed by the option's address, which stays the same while its unique_ptr is moved, so each
    // option can still find its candidate after RegroupButtons has reordered the list.
    QHash<const TButtonOption*, size_t> indexOf;
    indexOf.reserve(qsizetype(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        auto option = std::make_unique<TButtonOption>(SyncButtonFields(*shown[i].Button, paramsKey));
        // Buttons.cfg refers to a group by its name, not by its id.
        option->Group = state.Groups().value(shown[i].Place.Group).Name.Value;
        indexOf.insert(option.get(), i);
        list.push_back(std::move(option));
    }
    RegroupButtons(list, listedNames);
    projection.ButtonLines.reserve(qsizetype(list.size()));
    projection.Buttons.reserve(list.size());
    QHash<QString, int> buckets;
    // Maps each listed name to its index. A name that is not listed falls back to ListedGroups:
    // with listed names ["Work","Home"], a button in "Misc" gets bucket 2.
    for (int i = projection.ListedGroups - 1; i >= 0; --i) buckets.insert(listedNames[i], i);
    for (const auto& option : list) {
        const TCandidate& c = shown[indexOf.value(option.get())];
        projection.ButtonLines << ButtonToLine(*option, paramsKey);
        projection.Buttons.push_back({c.Id, c.Place.Group, c.Place.Key, buckets.value(option->Group, projection.ListedGroups)});
    }
    return projection;
}
