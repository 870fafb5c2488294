#pragma once
// The button text that the Edit Button dialog's pickers give for what was
// picked, so that every way of choosing a target names the button alike,
// and which picked locations the dialog can store.

#include "config/ButtonList.h"

#include <QString>

// A file: its name without the extension (empty for a name without a dot).
QString FileButtonText(const QString& path);
// A folder: its last name (empty for a drive root).
QString FolderButtonText(const QString& path);
// An application: the name the desktop shows for a shortcut; for a program
// file, its name without the extension, or the whole name when it has none.
QString AppButtonText(const QString& path);

// A picked name as a button text is one line: line breaks and tabs become
// blanks.
QString OneLineText(const QString& text);

// The longest location the Edit Button dialog's boxes hold.
constexpr qsizetype LongestStoredLocation = 32767;

// Whether OK in the Edit Button dialog would take this location of this
// kind: what it would refuse is not offered (a drop, the application search).
bool CanStoreLocation(const QString& location, TOpenType kind);
