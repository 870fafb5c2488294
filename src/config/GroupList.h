#pragma once
// The Groups setting: group names in display order, each in double quotes,
// joined by commas.

#include <QString>
#include <QStringList>

// Splits a Groups value into its names. A quoted item runs to the next lone
// quote (two quotes stand for one); an unquoted one to the next comma; a
// comma at the very end adds an empty name; an empty value holds none.
QStringList SplitGroups(const QString& groups);

// The line a group list shows when there are no groups; never a group name.
inline const QString NoGroupsLine = QStringLiteral("(No groups)");

// The Groups value of a group list: each name in double quotes (a quote
// inside doubled), joined by commas. The lone placeholder line gives empty.
QString JoinGroups(const QStringList& lines);
