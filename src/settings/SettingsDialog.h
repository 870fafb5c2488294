#pragma once
// The settings dialog: every setting of the launcher on five pages. It is
// given the settings and gives back new ones; storing them is its caller's
// part. The rules live in the plain files beside it; the dialog wires its
// controls to them.

#include "config/Messages.h"
#include "config/Settings.h"

#include "ui/DialogBase.h"
#include "ui/ScaledLayouts.h"

#include <QImage>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class TPleaseWaitPanel;
class QButtonGroup;
class QSpacerItem;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TLauncherButton;
class TfrmEditGroup;
class TSkinManager;
class TEdgePanelSample;

class TfrmSettings : public TDialogBase {
    Q_OBJECT
public:
    // The skins are previewed while a theme is chosen. Without messages,
    // warnings show in message boxes over the dialog.
    TfrmSettings(const TScreenContext& screen, TSkinManager& skins, IMessages* messages = nullptr,
                 QWidget* parent = nullptr);
    ~TfrmSettings() override;

    // What OK gives: the new settings, and the groups renamed on the way as
    // "old=new" lines.
    struct TResult {
        TSettings Settings;
        QStringList GroupRenames;
    };

    // Before showing: the settings to show, the folder they live in, and
    // the group of every button (a group with buttons cannot be deleted).
    void SetSettings(const TSettings& settings, const QString& settingsFolder, const QStringList& buttonGroups);
    // The new settings once OK was pressed; nothing before.
    const std::optional<TResult>& Result() const { return result_; }

Q_SIGNALS:
    // OK took the new settings (Result()); the dialog closes right after, so
    // whoever stores them does so before the dialog is gone.
    void ResultReady();

public:
    void UpdateGroupButtons();
    void DisplayNoGroups();

    // The edge-panel sample's colour list and boxes, read when painting.
    TColor SampleBackground() const { return EdgePanelSampleBackground; }
    int SampleWidth() const;
    int SampleHeight() const;
    int SampleOffset() const;
    TColor SampleColor() const;
    TColor SampleFrameColor() const;


    void btnOKClick();
    void btnCancelClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnUpClick();
    void btnDownClick();
    void lblChangeBackgroundLinkClick();
    void sbOpenFolderClick();

    // True while a theme preview has not yet been handed over.
    bool PreviewPending() const;

    // The group list's lines, in order.
    QStringList GroupLines() const;
    // Readies the group editor to add a group, or to rename the selected one.
    void PrepareGroupEditor(bool edit);

protected:
    void ApplyScale(int ppi) override;
    void FormShow() override;
    void done(int result) override;

private:
    friend struct TSettingsControls;  // the tests' view of the controls

    void BuildControls();
    void FormClose();
    void GroupNamed(const QString& name);
    void cbxThemeChange();
    void pcSettingsChange(int index);
    void RepaintSample();
    void UpdateStyleControls();
    void UpdateCustomSample();
    void SetStyleSamples();
    void ChooseStyle(int style);
    int CheckedStyle() const;
    void MoveSelectedGroup(int step);
    void CorrectNumberBoxes();

    TSkinManager& skins_;
    TSettings settings_;
    QString settingsFolder_;
    QStringList buttonGroups_;
    std::optional<TResult> result_;
    QString OrigTheme;
    bool OrigRunOnStartup = false;
    bool OKPressed = false;
    TColor EdgePanelSampleBackground = 0x00707070;
    // Pending group renames of this showing, as "old=new" lines.
    QStringList GroupChanges;

    QTabWidget* pcSettings = nullptr;
    TPleaseWaitPanel* panPleaseWait = nullptr;
    QCheckBox* cbxRunOnStartup = nullptr;
    QComboBox* cbxTheme = nullptr;
    QSpinBox* edtColCount = nullptr;
    QComboBox* cbxMouseDisplayAction = nullptr;
    QComboBox* cbxDisplayAnimation = nullptr;
    QFontComboBox* cbxButtonFont = nullptr;
    QSpinBox* edtButtonFontSize = nullptr;
    QComboBox* cbxButtonStyle = nullptr;
    QFontComboBox* cbxHeaderFont = nullptr;
    QSpinBox* edtHeaderFontSize = nullptr;
    QComboBox* cbxHeaderStyle = nullptr;
    QRadioButton* rbnStyle1 = nullptr;
    QRadioButton* rbnStyle2 = nullptr;
    QRadioButton* rbnStyle3 = nullptr;
    QRadioButton* rbnStyleCustom = nullptr;
    TLauncherButton* btnStyle1 = nullptr;
    TLauncherButton* btnStyle2 = nullptr;
    TLauncherButton* btnStyle3 = nullptr;
    TLauncherButton* btnSample = nullptr;
    QLabel* lblSampleButton = nullptr;
    QComboBox* cbxButtonImageSize = nullptr;
    QComboBox* cbxButtonImagePosition = nullptr;
    QSpinBox* edtButtonWidth = nullptr;
    QSpinBox* edtButtonHeight = nullptr;
    QListWidget* lbxGroups = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QComboBox* cbxEdgePanelColor = nullptr;
    QSpinBox* edtEdgePanelWidth = nullptr;
    QSpinBox* edtEdgePanelHeight = nullptr;
    QSpinBox* edtEdgePanelOffset = nullptr;
    TEdgePanelSample* pbSample = nullptr;
    QLabel* lblChangeBackground = nullptr;
    QSpinBox* edtButtonMargin = nullptr;
    QSpinBox* edtButtonLeftIndent = nullptr;
    QSpinBox* edtButtonSpacing = nullptr;
    QLineEdit* edtSettingsFolder = nullptr;
    QToolButton* sbOpenFolder = nullptr;
    TfrmEditGroup* frmEditGroup = nullptr;

    std::unique_ptr<IMessages> ownMessages_;
    IMessages* messages_ = nullptr;
    int editedGroupRow_ = -1;
    int pendingPreviews_ = 0;
    QButtonGroup* styleGroup_ = nullptr;
    QWidget* sampleHolder_ = nullptr;
    QWidget* sampleArea_ = nullptr;
    QSpacerItem* indentSpacer_ = nullptr;
    TScaledLayouts layouts_;
    std::vector<QSpinBox*> numberBoxes_;
    QImage largeSample_;
    QImage smallSample_;
};
