#pragma once
// The command line "tabrino --settings-folder DIR": sets the per-user custom
// settings folder without a registry editor or a hand-written file. When DIR
// holds neither settings file yet, the current Settings.cfg and Buttons.cfg
// are copied there first, so the buttons move along; files already in DIR
// are used as they are and never overwritten. "--settings-folder ''" goes
// back to the default folder. The command then ends: a running instance
// keeps its folder until it is started again, and the command says so.

#include "platform/platform.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TCommandOutcome {
    bool Handled = false;  // the arguments held the command: end with ExitCode
    int ExitCode = 0;      // 0 done, 1 failed (nothing changed), 2 misused
    QString Output;        // what was done, or why not, for the terminal
};

// Writes the per-user value; replaceable for tests.
using TCustomFolderWriter = std::function<bool(const platform::Text&)>;

// Looks for "--settings-folder DIR" or "--settings-folder=DIR" among the
// arguments (without the program's name) and carries it out. Other
// arguments are left to the program: nothing is handled then.
TCommandOutcome RunSettingsFolderCommand(const QStringList& arguments,
                                         const TCustomFolderWriter& write = platform::WriteCustomSettingsFolder);
