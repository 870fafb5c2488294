/*
 * Gives the application search's tests its private widgets and its search timer. The pointers are
 * copied once from the dialog, which keeps ownership of them.
 */
#pragma once
// The application search's controls, which only its tests reach.

#include "editor/SearchForAppDialog.h"

struct TSearchForAppControls {
    explicit TSearchForAppControls(TfrmSearchForApp& dialog)
        : asgApps(dialog.asgApps),
          panNoneFound(dialog.panNoneFound),
          edtSearch(dialog.edtSearch),
          tmrSearch(dialog.tmrSearch) {}

    QTableView* asgApps;
    QLabel* panNoneFound;
    QLineEdit* edtSearch;
    QTimer* tmrSearch;
};

// A by-value copy of the pointers, valid only while the dialog lives.
inline TSearchForAppControls Controls(TfrmSearchForApp& dialog) { return TSearchForAppControls(dialog); }
