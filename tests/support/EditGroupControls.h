#pragma once
// The group editor's controls, which only its tests reach.

#include "settings/EditGroupDialog.h"

struct TEditGroupControls {
    explicit TEditGroupControls(TfrmEditGroup& dialog) : edtGroupName(dialog.edtGroupName) {}

    QLineEdit* edtGroupName;
};

inline TEditGroupControls Controls(TfrmEditGroup& dialog) { return TEditGroupControls(dialog); }
