/*
 * Provides the plain-string rules behind the Groups page: name validation, whether a group still
 * holds buttons after pending renames, which list buttons are usable, and where the selection goes
 * after a delete. These functions read only their arguments. The placeholder line NoGroupsLine
 * stands for an empty list.
 */
#include "settings/GroupEditing.h"

#include "config/GroupList.h"
#include "config/GroupRenames.h"
#include "config/TextHelpers.h"
#include <QCoreApplication>


QString TrimGroupName(const QString& text) { return TrimBlanks(text); }

QString CheckGroupName(const QString& name, const QStringList& lines, int selected) {
    // The checks run in order and the first failure wins. For example, an empty name gets the
    // "empty" message before any other check runs.
    if (name.isEmpty()) return QCoreApplication::translate("GroupEditing", "The group name is empty.");
    if (name == NoGroupsLine) return QCoreApplication::translate("GroupEditing", "The entered group name is not valid.");
    if (name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('|')))
        return QCoreApplication::translate("GroupEditing", "Group names cannot contain double-quote, equals or pipe characters (\", =, |).");
    if (QString problem = UnstorableFieldMessage(QCoreApplication::translate("GroupEditing", "group name"), name); !problem.isEmpty()) return problem;
    // Skipping `selected` lets a rename keep its own name. Adding passes -1, so every line is
    // compared. The comparison is exact and case-sensitive.
    for (int i = 0; i < lines.size(); ++i)
        if (i != selected && lines.at(i) == name) return QCoreApplication::translate("GroupEditing", "This group name already exists.");
    return QString();
}

bool GroupHasButtons(const QStringList& buttonGroups, const QStringList& changes, const QString& group) {
    for (const QString& buttonGroup : buttonGroups)
        if (RenamedGroup(changes, buttonGroup) == group) return true;
    return false;
}

TGroupButtonStates GroupButtonStates(const QStringList& lines, int selected) {
    // A list holding only the placeholder returns all four states as false, the defaults.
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
    // Examples: with 5 lines, deleting row 4 gives countAfter 4, and 4 < 4 is false, so row 3 is
    // selected. Deleting row 1 selects row 1, the line that moved up into its place. Deleting the
    // only line gives -1.
    return deleted < countAfter ? deleted : countAfter - 1;
}
