#pragma once
// The edge panel's colour is chosen by name from a fixed list.

#include "config/Settings.h"

#include <QStringList>

// The 23 names in the order the colour list shows them.
QStringList ColorNames();

// The colour of a name; Silver, and every text that is not one of the
// names, give FallbackColor. Names are compared exactly.
TColor NameToColor(const QString& name);

// The name of a colour; every colour not in the list gives "Silver".
QString ColorToName(TColor color);
