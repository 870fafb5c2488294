#include "settings/GroupEditing.h"

#include "config/ButtonList.h"
#include "config/GroupList.h"
#include "config/TextHelpers.h"
#include <QCoreApplication>

namespace {

// The old and new names of an "old=new" line.
QString OldName(const QString& line) { return line.left(line.indexOf(QLatin1Char('='))); }
QString NewName(const QString& line) { return line.mid(line.indexOf(QLatin1Char('=')) + 1); }

}  // namespace

QString TrimGroupName(const QString& text) { return TrimBlanks(text); }

QString CheckGroupName(const QString& name, const QStringList& lines, int selected) {
    if (name.isEmpty()) return QCoreApplication::translate("GroupEditing", "The group name is empty.");
    if (name == NoGroupsLine) return QCoreApplication::translate("GroupEditing", "The entered group name is not valid.");
    if (name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('|')))
        return QCoreApplication::translate("GroupEditing", "Group names cannot contain double-quote, equals or pipe characters (\", =, |).");
    if (QString problem = UnstorableFieldMessage(QCoreApplication::translate("GroupEditing", "group name"), name); !problem.isEmpty()) return problem;
    for (int i = 0; i < lines.size(); ++i)
        if (i != selected && lines.at(i) == name) return QCoreApplication::translate("GroupEditing", "This group name already exists.");
    return QString();
}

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
    for (auto& button : list) button->Group = RenamedGroup(changes, button->Group);
}

bool GroupHasButtons(const TButtonList& list, const QStringList& changes, const QString& group) {
    for (const auto& button : list)
        if (RenamedGroup(changes, button->Group) == group) return true;
    return false;
}

TGroupButtonStates GroupButtonStates(const QStringList& lines, int selected) {
    if (lines.size() == 1 && lines.first() == NoGroupsLine) return {};
    TGroupButtonStates states{true, true, true, true};
    // Nothing selected: there is no line to edit, delete or move.
    if (selected < 0 || selected >= lines.size()) return {false, false, false, false};
    states.Up = selected != 0;
    states.Down = selected + 1 != lines.size();
    return states;
}

int SelectionAfterDelete(int countBefore, int deleted) {
    const int countAfter = countBefore - 1;
    if (countAfter <= 0) return -1;
    return deleted < countAfter ? deleted : countAfter - 1;
}
