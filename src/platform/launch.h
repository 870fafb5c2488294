#pragma once
// Opening what a launcher button stands for.

#include "platform/platform.h"

namespace platform {

enum class TargetKind { App, File, Folder, Website };

struct LaunchTarget {
    TargetKind Kind = TargetKind::File;
    Text Location;
    // Files only: the parameters (ignored when started as administrator),
    // whether to ask for raised rights, and the working folder (the
    // location's folder). On Linux a program (an executable or a desktop
    // entry without a Path of its own) starts in the home folder instead,
    // as the desktop's launchers start it.
    Text Parameters;
    bool RunAsAdmin = false;
    Text WorkingFolder;
};

// Starts the target. When the system cannot, the location is shown in the
// file manager instead and false is returned; nothing is reported.
bool OpenTarget(const LaunchTarget& target);

}  // namespace platform
