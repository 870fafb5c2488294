/*
 * Gives the Edit Button dialog's tests its private widgets. Each pointer is copied from the dialog
 * once, when the struct is built, and Controls() returns the struct by value. The dialog still
 * owns every widget, so a struct must not outlive the dialog it came from.
 */
#pragma once
// The Edit Button dialog's controls, which only its tests reach.

#include "editor/EditButtonDialog.h"

struct TEditButtonControls {
    explicit TEditButtonControls(TfrmEditButton& dialog)
        : rbnOpenApp(dialog.rbnOpenApp),
          edtApp(dialog.edtApp),
          sbSearchForApp(dialog.sbSearchForApp),
          rbnOpenFile(dialog.rbnOpenFile),
          edtFileLocation(dialog.edtFileLocation),
          sbOpenFile(dialog.sbOpenFile),
          edtFileParams(dialog.edtFileParams),
          chkRunAsAdmin(dialog.chkRunAsAdmin),
          rbnOpenFolder(dialog.rbnOpenFolder),
          edtFolderLocation(dialog.edtFolderLocation),
          sbOpenFolder(dialog.sbOpenFolder),
          rbnOpenWebsite(dialog.rbnOpenWebsite),
          edtWebsiteLocation(dialog.edtWebsiteLocation),
          edtCaption(dialog.edtCaption),
          cbxGroup(dialog.cbxGroup),
          panPleaseWait(dialog.panPleaseWait),
          AppLinkFile(dialog.appLinkFile_) {}

    // These are addresses fixed at construction. AppLinkFile below is a reference instead, so it
    // reads the dialog's string as it is at each use and follows later changes to it.
    QRadioButton* rbnOpenApp;
    QLineEdit* edtApp;
    QToolButton* sbSearchForApp;
    QRadioButton* rbnOpenFile;
    QLineEdit* edtFileLocation;
    QToolButton* sbOpenFile;
    QLineEdit* edtFileParams;
    QCheckBox* chkRunAsAdmin;
    QRadioButton* rbnOpenFolder;
    QLineEdit* edtFolderLocation;
    QToolButton* sbOpenFolder;
    QRadioButton* rbnOpenWebsite;
    QLineEdit* edtWebsiteLocation;
    QLineEdit* edtCaption;
    QComboBox* cbxGroup;
    TPleaseWaitPanel* panPleaseWait;
    // The shortcut of the chosen application.
    const QString& AppLinkFile;
};

// The reference member rules out copy assignment, but the struct can still be copied or moved,
// which is all returning it by value needs.
inline TEditButtonControls Controls(TfrmEditButton& dialog) { return TEditButtonControls(dialog); }
