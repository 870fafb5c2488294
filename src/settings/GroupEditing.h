#pragma once
// The group list of the settings dialog: name checks and the state of its
// buttons. Renames wait for OK as the lines of GroupRenames.h.

#include "config/GroupRenames.h"

#include <QString>
#include <QStringList>
#include <QCoreApplication>

// The name box's text without leading and trailing blanks and control
// characters.
QString TrimGroupName(const QString& text);

// The first check a name fails, as its message; empty when the name is
// acceptable. `name` is already trimmed; `selected` is the line being
// renamed (-1 when adding), which a name may equal.
QString CheckGroupName(const QString& name, const QStringList& lines, int selected);

// Functions, not constants, so that they are read in the language chosen
// at the start.
inline QString GroupHasButtonsMessage() {
    return QCoreApplication::translate(
        "GroupEditing",
        "This group has buttons in it.\r\n\r\nYou cannot delete a group with buttons. You must either delete the "
        "buttons or move them to another group.");
}
inline QString LastGroupMessage() {
    return QCoreApplication::translate("GroupEditing", "You must have at least one group.");
}

// True when a button of one of `buttonGroups` (a group per button) is in
// `group` once the renames apply.
bool GroupHasButtons(const QStringList& buttonGroups, const QStringList& changes, const QString& group);

struct TGroupButtonStates {
    bool Edit = false;
    bool Delete = false;
    bool Up = false;
    bool Down = false;

    bool operator==(const TGroupButtonStates&) const = default;
};

// Which of Edit, Delete, up and down may be used; Add always may.
TGroupButtonStates GroupButtonStates(const QStringList& lines, int selected);

// The line selected after deleting line `deleted` of a list that had
// `countBefore` lines: the one moved into its place, or the new last.
int SelectionAfterDelete(int countBefore, int deleted);
