#pragma once
// The faces the windows are drawn in, "Open Sans" and the "FontAwesome" icon
// font, are system fonts on Linux; the Windows program carries them in a
// Fonts folder beside itself.

#include <QString>
#include <QStringList>

// Registers every .ttf and .otf file of the folder with the application and
// returns the families they bring. A missing folder or an unreadable file is
// skipped: the windows then fall back to a system face.
QStringList LoadFontsFrom(const QString& folder);

// LoadFontsFrom the Fonts folder beside the program.
QStringList LoadBundledFonts();
