#pragma once
// What a click on a launcher button does, decided apart from doing it: the
// existence checks, the warnings and the launch table.

#include "config/ButtonList.h"
#include "platform/launch.h"

#include <QString>
#include <functional>

class IMessages;

enum class TButtonClickKind {
    Ignore,    // move mode: the click picks a drop place; the launcher stays
    HideOnly,  // the control belongs to no button
    Warn,      // the file or folder is missing: Warning is shown, nothing opened
    Open,      // Target is opened
};

struct TButtonClickAction {
    TButtonClickKind Kind = TButtonClickKind::HideOnly;
    platform::LaunchTarget Target;
    QString Warning;
};

// option: the clicked button's record, or nullptr when there is none.
// Reads the file system for the existence checks; web addresses are opened
// unchecked.
TButtonClickAction ButtonClickAction(const TButtonOption* option, bool moveMode);

using TTargetOpener = std::function<bool(const platform::LaunchTarget&)>;

// Shows the warning or opens the target; the launcher has been hidden
// before (unless Kind is Ignore). A failed launch falls back inside the
// opener and is not reported.
void PerformButtonClickAction(const TButtonClickAction& action, IMessages& messages,
                              const TTargetOpener& open = platform::OpenTarget);
