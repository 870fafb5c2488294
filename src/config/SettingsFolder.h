#pragma once
// Where Settings.cfg and Buttons.cfg live: settled once at start-up and
// fixed until the program ends.

#include <QString>

// The two files of a settings folder.
enum class TSettingsFile { Buttons, Settings };

// "Buttons.cfg" or "Settings.cfg".
QString SettingsFileName(TSettingsFile file);

struct TSettingsLocation {
    // The folder that holds the two settings files.
    QString SettingsFolder;
    // The per-user custom folder, trimmed; empty when none is set.
    QString CustomSettingsFolder;
    // True when the custom folder is used and either file in it is read-only.
    bool SettingsReadOnly = false;
    // Why the custom folder's value could not be read at all, for the user;
    // the default folder is used then. Empty when it could.
    QString CustomFolderProblem;
};

// A folder value written by hand: "~" and a leading "~/" stand for the home
// folder, and a relative path is taken from the home folder, never from the
// folder the program was started in.
QString ResolveFromHome(const QString& folder, const QString& home);

// Reads the per-user custom folder (creating the empty value on a first
// start) and uses it, resolved with ResolveFromHome, when it names an
// existing folder. Otherwise the folder
// "Tabrino" in the local application data folder is used and created (with
// any missing parent) if missing; a failure to create it shows later, when the files are written.
// A custom folder that does not exist is never created.
TSettingsLocation ChooseSettingsFolder();
