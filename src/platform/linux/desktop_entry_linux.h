#pragma once
// Desktop entry files, read with care: GIO would wait forever on a pipe
// named like an entry and read a huge one whole. Only regular files, and
// only small ones, are read.

#include <QString>
#include <QStringList>

#include <gio/gdesktopappinfo.h>

namespace platform::detail {

// The entry's keys, KDE's flagged keys too ("URL[$e]="); null for a file that is not a regular file, is larger
// than a shortcut can be, or holds no desktop entry. Release with
// g_key_file_unref.
GKeyFile* LoadDesktopEntry(const QString& path);

// The application the entry describes, as GIO takes it (Type=Application,
// its TryExec and Exec programs installed); null otherwise. Release with
// g_object_unref.
GDesktopAppInfo* LoadDesktopApp(const QString& path);

// Whether an entry with these OnlyShowIn and NotShowIn lists is shown on
// the desktops named (XDG_CURRENT_DESKTOP, most specific first): the first
// of them that either list names decides; named by neither, the entry shows
// unless it has an OnlyShowIn list.
bool ShownOnDesktops(const QStringList& onlyShowIn, const QStringList& notShowIn, const QStringList& desktops);

// The desktops XDG_CURRENT_DESKTOP names.
QStringList CurrentDesktops();

}  // namespace platform::detail
