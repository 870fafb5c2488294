#pragma once
// Start at log-on on Linux: an XDG autostart entry.

#include <QString>

namespace platform::detail {

// The Exec value that runs the program at the path, the path in its true
// case: quoted and escaped by the desktop entry rules.
QString DesktopExecValue(const QString& program);

// $XDG_CONFIG_HOME/autostart/Tabrino.desktop
QString AutostartEntryPath();

}  // namespace platform::detail
