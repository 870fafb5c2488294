#pragma once
// The Groups setting: group names in display order, each in double quotes,
// joined by commas.

#include <QString>
#include <QStringList>

// Splits a Groups value into its names. A quoted item runs to the next lone
// quote (two quotes stand for one); an unquoted one to the next comma; a
// comma at the very end adds an empty name; an empty value holds none.
QStringList SplitGroups(const QString& groups);
