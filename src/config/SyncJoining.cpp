#include "config/SyncJoining.h"

#include "config/HandEdits.h"
#include "config/SyncProjection.h"

#include <QHash>

namespace {

// The entries that edit the state's files into the given ones; with
// `onlyAdd`, nothing the state already sets is touched, and its buttons all
// stay.
std::vector<TSyncEntry> TakeIn(TSyncState state, const QStringList& buttonLines, const QStringList& settingsLines,
                               const TSyncStamp& stamp, bool onlyAdd, const TParamsKeySource& paramsKey) {
    const QString key = paramsKey();
    const TParamsKeySource cachedKey = [&key] { return key; };
    std::vector<TSyncEntry> entries;
    for (TSyncEntry& entry : SettingsHandEdit(ProjectSyncState(state, cachedKey), settingsLines, stamp)) {
        const bool known = entry.Target == TSyncTarget::Setting ? state.Settings().contains(entry.Id)
                                                                : state.Groups().contains(entry.Id);
        if (onlyAdd && known) continue;
        entries.push_back(std::move(entry));
    }
    for (const TSyncEntry& entry : entries) state.Apply(entry);

    const TSyncProjection from = ProjectSyncState(state, cachedKey);
    QStringList lines = buttonLines;
    if (onlyAdd) {
        // The folder's lines, then those of the machine's that it lacks.
        QHash<QString, int> shown;
        for (const QString& line : from.ButtonLines) ++shown[line];
        lines = from.ButtonLines;
        for (const QString& line : buttonLines) {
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
    return TakeIn(folder, buttonLines, settingsLines, TSyncStamp{0, 0, device}, true, paramsKey);
}
