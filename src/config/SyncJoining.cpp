/*
 * Builds the entries that take a machine's own files into a log state. It projects the state to
 * its files, shapes the wanted files, and lets the hand-edit matching give the difference.
 * Settings and groups come first and are applied to a local copy of the state, so the button edit
 * is matched against a projection that already holds the new groups. Migration starts from an
 * empty state and may change anything; joining starts from the folder's state with onlyAdd.
 */
#include "config/SyncJoining.h"

#include "config/GroupList.h"
#include "config/HandEdits.h"
#include "config/Settings.h"
#include "config/SyncProjection.h"

#include <QHash>

namespace {

// The entries that edit the state's files into the given ones; with
// `onlyAdd`, nothing the state already sets is touched, and its buttons all
// stay.
std::vector<TSyncEntry> TakeIn(TSyncState state, const QStringList& buttonLines, const QStringList& settingsLines,
                               const TSyncStamp& stamp, bool onlyAdd, const TParamsKeySource& paramsKey) {
    // The key is read once and handed on as a cached source, so every projection and line
    // conversion below uses the same key and paramsKey is called only once.
    const QString key = paramsKey();
    const TParamsKeySource cachedKey = [&key] { return key; };
    const TSyncProjection folder = ProjectSyncState(state, cachedKey);
    QStringList settings = settingsLines;
    if (onlyAdd) {
        // The folder's groups in their order, then the machine's new ones.
        QStringList names;
        // Only the first ListedGroups groups of the projection give the folder's order.
        for (int i = 0; i < folder.ListedGroups; ++i) names << folder.Groups[size_t(i)].Name;
        // The default Groups value stands when the machine's settings hold no Groups line.
        QString groups = TSettings().Groups;
        settings.clear();
        for (const QString& line : settingsLines) {
            if (line.startsWith(GroupsKey + QLatin1Char('='))) groups = line.mid(GroupsKey.size() + 1);
            else settings << line;
        }
        // Folder groups A, B and machine groups B, C give A, B, C: the folder's order stays and
        // the machine's new names follow.
        for (const QString& name : SplitGroups(groups))
            if (!names.contains(name)) names << name;
        settings << GroupsKey + QLatin1Char('=') + JoinGroups(names);
    }
    std::vector<TSyncEntry> entries;
    for (TSyncEntry& entry : SettingsHandEdit(folder, settings, stamp)) {
        // A setting key or group id the folder already holds is skipped when joining, so the
        // machine only fills what the folder lacks.
        const bool known = entry.Target == TSyncTarget::Setting ? state.Settings().contains(entry.Id)
                                                                : state.Groups().contains(entry.Id);
        if (onlyAdd && known) continue;
        entries.push_back(std::move(entry));
    }
    // state is a local copy, so applying the entries here leaves the caller's folder untouched.
    for (const TSyncEntry& entry : entries) state.Apply(entry);

    const TSyncProjection from = ProjectSyncState(state, cachedKey);
    QStringList lines = buttonLines;
    if (onlyAdd) {
        // The folder's lines, then those of the machine's that it lacks.
        QHash<QString, int> shown;
        // Lines are counted as a multiset. If the folder shows a line twice and the machine has it
        // three times, one copy is appended.
        for (const QString& line : from.ButtonLines) ++shown[line];
        lines = from.ButtonLines;
        for (const QString& line : buttonLines) {
            // Each machine line is parsed and formatted again before the count is looked up, so it
            // matches the folder's line for the same button; a line that is not a button is left
            // out.
            const auto button = LineToButton(line, cachedKey);
            if (!IsButton(*button)) continue;
            int& count = shown[ButtonToLine(*button, cachedKey)];
            if (count > 0) --count;
            else lines << line;
        }
    }
    for (TSyncEntry& entry : ButtonsHandEdit(from, lines, stamp, cachedKey)) entries.push_back(std::move(entry));
    return entries;
}

}  // namespace

std::vector<TSyncEntry> MigrationEntries(const QStringList& buttonLines, const QStringList& settingsLines,
                                         const TSyncStamp& stamp, const TParamsKeySource& paramsKey) {
    return TakeIn(TSyncState(), buttonLines, settingsLines, stamp, false, paramsKey);
}

std::vector<TSyncEntry> JoiningEntries(const TSyncState& folder, const QStringList& buttonLines,
                                       const QStringList& settingsLines, const QString& device,
                                       const TParamsKeySource& paramsKey) {
    // Wall 0 and counter 0 sort these entries before any logged change, so they never override the
    // folder.
    return TakeIn(folder, buttonLines, settingsLines, TSyncStamp{0, 0, device}, true, paramsKey);
}
