#pragma once
// Group renames waiting to be applied, as "old=new" lines, one per renamed
// group, old being its name before its first rename.

#include "config/ButtonList.h"

#include <QString>
#include <QStringList>

// Records that a group shown as origName is now called newName. A group
// renamed again keeps its first old name, so A→B→C is one line A=C.
// Nothing is recorded when the name is unchanged.
void RecordGroupRename(QStringList& changes, const QString& origName, const QString& newName);

// The group a button of `group` will have once the renames are applied:
// the new name of the first line whose old name equals it, else itself.
QString RenamedGroup(const QStringList& changes, const QString& group);

// Applies the renames to every button of the list, first line winning.
void ApplyGroupRenames(TButtonList& list, const QStringList& changes);

