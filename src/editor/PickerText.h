#pragma once
// The button text that the Edit Button dialog's pickers give for what was
// picked, so that every way of choosing a target names the button alike.

#include <QString>

// A file: its name without the extension (empty for a name without a dot).
QString FileButtonText(const QString& path);
// A folder: its last name (empty for a drive root).
QString FolderButtonText(const QString& path);
// An application: the name the desktop shows for a shortcut; for a program
// file, its name without the extension, or the whole name when it has none.
QString AppButtonText(const QString& path);
