/*
 * Finds the conflict copies that sync services leave beside Buttons.cfg and Settings.cfg, and
 * merges what they hold into the live data. FindConflictCopies only sorts file names; MergeButtons
 * adds the copy's buttons that the list lacks, MergeSettingsLines carries over group names, and
 * SetMergedCopyAside moves a handled copy into the merged folder. Both merges append group names
 * through AddGroups, which keeps the existing value first.
 */
#include "config/SyncConflicts.h"

#include "config/GroupList.h"
#include "config/Settings.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

const QString kGroupsKey = QStringLiteral("Groups=");

std::optional<TSettingsFile> BaseFile(const QString& base) {
    if (base == QLatin1String("Buttons")) return TSettingsFile::Buttons;
    if (base == QLatin1String("Settings")) return TSettingsFile::Settings;
    return std::nullopt;
}

// The groups value with the names it does not hold yet appended, in order.
QString AddGroups(const QString& groups, const QStringList& names) {
    // `held` grows as names are added, so a name that appears twice in `names` is appended once.
    QStringList held = SplitGroups(groups);
    QStringList extra;
    for (const QString& name : names) {
        if (held.contains(name)) continue;
        held << name;
        extra << name;
    }
    // Nothing new: the text comes back exactly as given.
    if (extra.isEmpty()) return groups;
    // The value as it was stays as it was typed; only the new names follow.
    return groups.isEmpty() ? JoinGroups(extra) : groups + QLatin1Char(',') + JoinGroups(extra);
}

}  // namespace

std::vector<TConflictCopy> FindConflictCopies(const QStringList& fileNames) {
    // Three name shapes are taken: a date, time and seven-character code after "sync-conflict", a
    // "conflicted copy" note in parentheses, and an upper-case computer-name suffix.
    static const QRegularExpression syncthing(
        QStringLiteral("^(Buttons|Settings)\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}\\.cfg$"));
    static const QRegularExpression conflicted(QStringLiteral("^(Buttons|Settings) \\(.*conflicted copy.*\\)\\.cfg$"));
    // The lookahead requires at least one letter, so "Buttons-2.cfg" is passed over; the suffix is
    // 1 to 15 characters with no dash at either end.
    static const QRegularExpression computerName(
        QStringLiteral("^(Buttons|Settings)-(?=[A-Z0-9-]*[A-Z])([A-Z0-9]|[A-Z0-9][A-Z0-9-]{0,13}[A-Z0-9])\\.cfg$"));
    std::vector<TConflictCopy> copies;
    for (const QString& name : fileNames) {
        QRegularExpressionMatch match = syncthing.match(name);
        if (!match.hasMatch()) match = conflicted.match(name);
        if (!match.hasMatch()) {
            match = computerName.match(name);
            // A computer-name suffix counts only when the plain Buttons.cfg or Settings.cfg is in
            // the same listing.
            if (match.hasMatch() && !fileNames.contains(match.captured(1) + QStringLiteral(".cfg"))) continue;
        }
        // Each pattern captures "Buttons" or "Settings", so BaseFile has a value here.
        if (match.hasMatch()) copies.push_back({name, *BaseFile(match.captured(1))});
    }
    return copies;
}

int MergeButtons(TButtonList& list, const TButtonList& copy, QString& groups) {
    // Each button of the copy is paired with the first button of the list
    // that holds the same stored fields and is not paired yet.
    const size_t n = list.size();
    std::vector<bool> paired(n, false);
    std::vector<int> pair(copy.size(), -1);
    // Pairing is greedy and one to one: two equal buttons in the copy take two in the list, and a
    // third stays unpaired and is added.
    for (size_t i = 0; i < copy.size(); ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (!paired[j] && SameStoredButton(*copy[i], *list[j])) {
                paired[j] = true;
                pair[i] = int(j);
                break;
            }
        }
    }
    // The place of each unpaired button: before the list's button at that
    // index (n: at the end).
    const auto nearestPaired = [&](size_t i, int step) -> int {
        // Only buttons of the same group in the copy serve as anchors.
        for (int k = int(i) + step; k >= 0 && k < int(copy.size()); k += step)
            if (pair[k] >= 0 && copy[k]->Group == copy[i]->Group) return pair[k];
        return -1;
    };
    const auto endOfGroup = [&](const QString& group) -> size_t {
        for (size_t j = n; j > 0; --j)
            if (list[j - 1]->Group == group) return j;
        return n;
    };
    std::vector<std::vector<size_t>> before(n + 1);
    QStringList newGroups;
    int added = 0;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (pair[i] >= 0) continue;
        const QString& group = copy[i]->Group;
        size_t place;
        if (const int earlier = nearestPaired(i, -1); earlier >= 0) place = size_t(earlier) + 1;
        else if (const int later = nearestPaired(i, +1); later >= 0) place = size_t(later);
        else place = endOfGroup(group);
        // Several copy buttons at one place keep the copy's order.
        before[place].push_back(i);
        const bool listNamesIt =
            std::any_of(list.begin(), list.end(), [&](const auto& button) { return button->Group == group; });
        // An ungrouped button or a group the list already uses adds no name.
        if (!group.isEmpty() && !listNamesIt) newGroups << group;
        ++added;
    }
    // With nothing to add, neither the list nor `groups` is touched.
    if (added == 0) return 0;

    TButtonList merged;
    merged.reserve(n + size_t(added));
    for (size_t place = 0; place <= n; ++place) {
        for (size_t i : before[place]) merged.push_back(std::make_unique<TButtonOption>(*copy[i]));
        // Place n holds only buttons that go after the whole list.
        if (place < n) merged.push_back(std::move(list[place]));
    }
    list.swap(merged);
    groups = AddGroups(groups, newGroups);
    // Regrouping runs only after the new group names are in `groups`.
    RegroupButtons(list, SplitGroups(groups));
    return added;
}

QStringList MergeSettingsLines(const QStringList& newer, const QStringList& older) {
    // The value that counts is the last one, as the reader applies the lines
    // in order; without one, the default.
    const auto groupsOf = [](const QStringList& lines, qsizetype* at = nullptr) {
        // Without a Groups line the value is the default of a fresh TSettings.
        QString value = TSettings().Groups;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(kGroupsKey)) continue;
            value = lines[i].mid(kGroupsKey.size());
            if (at) *at = i;
        }
        return value;
    };
    qsizetype at = -1;
    // `at` ends on the last Groups line of the newer file, the one whose value counts.
    const QString groups = groupsOf(newer, &at);
    // The newer value stays first; only names the older file adds are appended.
    const QString merged = AddGroups(groups, SplitGroups(groupsOf(older)));
    if (merged == groups) return newer;
    QStringList lines = newer;
    // Only that last line is rewritten; earlier Groups lines stay. With none, a line is appended.
    if (at >= 0) lines[at] = kGroupsKey + merged;
    else lines << kGroupsKey + merged;
    return lines;
}

bool SetMergedCopyAside(const QString& folder, const QString& fileName) {
    const QChar separator(platform::PathSeparator());
    const QString aside = folder + separator + MergedFolderName;
    if (!QDir().mkpath(aside)) return false;
    QString target = aside + separator + fileName;
    // A name already taken gets ".2", ".3" and so on until one is free, so earlier merged copies
    // stay.
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = aside + separator + fileName + QLatin1Char('.') + QString::number(number);
    // False when the folder cannot be made or the rename fails.
    return QDir().rename(folder + separator + fileName, target);
}
