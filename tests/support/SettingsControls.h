/*
 * Gives the settings dialog's tests its private widgets and its pending group renames. The
 * constructor copies every widget pointer once from the dialog, so the struct holds the addresses
 * the dialog had then. GroupChanges is bound by reference, so it always shows the dialog's current
 * list. The dialog keeps ownership of all of it, so a struct must not be used after its dialog is
 * destroyed.
 */
#pragma once
// The settings dialog's controls, which only its tests reach.

#include "settings/SettingsDialog.h"

struct TSettingsControls {
    // The initializers copy in the same order as the fields are declared below, so each member is
    // set from its dialog counterpart with no reordering warning.
    explicit TSettingsControls(TfrmSettings& dialog)
        : pcSettings(dialog.pcSettings),
          panPleaseWait(dialog.panPleaseWait),
          cbxRunOnStartup(dialog.cbxRunOnStartup),
          cbxTheme(dialog.cbxTheme),
          edtColCount(dialog.edtColCount),
          cbxMouseDisplayAction(dialog.cbxMouseDisplayAction),
          cbxDisplayAnimation(dialog.cbxDisplayAnimation),
          cbxButtonFont(dialog.cbxButtonFont),
          edtButtonFontSize(dialog.edtButtonFontSize),
          cbxButtonStyle(dialog.cbxButtonStyle),
          cbxHeaderFont(dialog.cbxHeaderFont),
          edtHeaderFontSize(dialog.edtHeaderFontSize),
          cbxHeaderStyle(dialog.cbxHeaderStyle),
          rbnStyle1(dialog.rbnStyle1),
          rbnStyle2(dialog.rbnStyle2),
          rbnStyle3(dialog.rbnStyle3),
          rbnStyleCustom(dialog.rbnStyleCustom),
          btnStyle1(dialog.btnStyle1),
          btnStyle2(dialog.btnStyle2),
          btnStyle3(dialog.btnStyle3),
          btnSample(dialog.btnSample),
          lblSampleButton(dialog.lblSampleButton),
          cbxButtonImageSize(dialog.cbxButtonImageSize),
          cbxButtonImagePosition(dialog.cbxButtonImagePosition),
          edtButtonWidth(dialog.edtButtonWidth),
          edtButtonHeight(dialog.edtButtonHeight),
          lbxGroups(dialog.lbxGroups),
          btnEdit(dialog.btnEdit),
          btnAdd(dialog.btnAdd),
          btnDelete(dialog.btnDelete),
          btnUp(dialog.btnUp),
          btnDown(dialog.btnDown),
          cbxEdgePanelColor(dialog.cbxEdgePanelColor),
          edtEdgePanelWidth(dialog.edtEdgePanelWidth),
          edtEdgePanelHeight(dialog.edtEdgePanelHeight),
          edtEdgePanelOffset(dialog.edtEdgePanelOffset),
          pbSample(dialog.pbSample),
          lblChangeBackground(dialog.lblChangeBackground),
          edtButtonMargin(dialog.edtButtonMargin),
          edtButtonLeftIndent(dialog.edtButtonLeftIndent),
          edtButtonSpacing(dialog.edtButtonSpacing),
          edtSettingsFolder(dialog.edtSettingsFolder),
          sbOpenFolder(dialog.sbOpenFolder),
          frmEditGroup(dialog.frmEditGroup),
          GroupChanges(dialog.GroupChanges) {}

    // A test can switch pages through this QTabWidget with setCurrentIndex, the same call a user's
    // click on a tab leads to.
    QTabWidget* pcSettings;
    TPleaseWaitPanel* panPleaseWait;
    QCheckBox* cbxRunOnStartup;
    QComboBox* cbxTheme;
    QSpinBox* edtColCount;
    QComboBox* cbxMouseDisplayAction;
    QComboBox* cbxDisplayAnimation;
    QFontComboBox* cbxButtonFont;
    QSpinBox* edtButtonFontSize;
    QComboBox* cbxButtonStyle;
    QFontComboBox* cbxHeaderFont;
    QSpinBox* edtHeaderFontSize;
    QComboBox* cbxHeaderStyle;
    QRadioButton* rbnStyle1;
    QRadioButton* rbnStyle2;
    QRadioButton* rbnStyle3;
    QRadioButton* rbnStyleCustom;
    // These four are the dialog's own TLauncherButton widgets, not copies. A test that changes one
    // changes what the dialog shows.
    TLauncherButton* btnStyle1;
    TLauncherButton* btnStyle2;
    TLauncherButton* btnStyle3;
    TLauncherButton* btnSample;
    QLabel* lblSampleButton;
    QComboBox* cbxButtonImageSize;
    QComboBox* cbxButtonImagePosition;
    QSpinBox* edtButtonWidth;
    QSpinBox* edtButtonHeight;
    QListWidget* lbxGroups;
    QPushButton* btnEdit;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QComboBox* cbxEdgePanelColor;
    QSpinBox* edtEdgePanelWidth;
    QSpinBox* edtEdgePanelHeight;
    QSpinBox* edtEdgePanelOffset;
    // Held as the dialog's own sample type, so its members can be used without a cast.
    TEdgePanelSample* pbSample;
    QLabel* lblChangeBackground;
    QSpinBox* edtButtonMargin;
    QSpinBox* edtButtonLeftIndent;
    QSpinBox* edtButtonSpacing;
    QLineEdit* edtSettingsFolder;
    QToolButton* sbOpenFolder;
    // This pointer is whatever the dialog held when the struct was built. If the dialog sets or
    // replaces it afterwards, the change is not seen here, so build a new struct with Controls()
    // to get the current value.
    TfrmEditGroup* frmEditGroup;
    // The group renames waiting for OK.
    const QStringList& GroupChanges;
};

// Cheap to call again: it copies pointers and binds one reference, so a test can take a fresh
// struct after the dialog changes.
inline TSettingsControls Controls(TfrmSettings& dialog) { return TSettingsControls(dialog); }
