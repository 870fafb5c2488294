/*
 * Keeps pending group renames as "old=new" lines and applies them to the groups of buttons. A
 * lookup uses only the first line whose old name matches.
 */
#include "config/GroupRenames.h"

#include "config/TextHelpers.h"

namespace {

// The old and new names of an "old=new" line.
QString OldName(const QString& line) { return line.left(line.indexOf(QLatin1Char('='))); }
// For a line without '=', the old name and the new name are both the whole line.
QString NewName(const QString& line) { return line.mid(line.indexOf(QLatin1Char('=')) + 1); }

}  // namespace

void RecordGroupRename(QStringList& changes, const QString& origName, const QString& newName) {
    if (newName == origName) return;
    const int index = IndexOfValue(changes, origName);
    if (index < 0)
        changes << origName + QLatin1Char('=') + newName;
    else
        changes[index] = OldName(changes.at(index)) + QLatin1Char('=') + newName;
}

QString RenamedGroup(const QStringList& changes, const QString& group) {
    for (const QString& line : changes)
        if (OldName(line) == group) return NewName(line);
    return group;
}

void ApplyGroupRenames(TButtonList& list, const QStringList& changes) {
    // Each button is renamed one step only: with the lines A=B and B=C, a button of group A ends
    // in B, not C.
    for (auto& button : list) button->Group = RenamedGroup(changes, button->Group);
}

