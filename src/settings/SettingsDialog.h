#pragma once
// The settings dialog: every setting of the launcher on five pages. The
// rules live in the plain files beside it; the dialog wires its controls
// to them.

#include "config/Messages.h"
#include "config/Settings.h"

#include "ui/ScaledLayouts.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>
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
class TfrmMain;
class TEdgePanelSample;

class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // Without messages, warnings show in message boxes over the dialog.
    explicit TfrmSettings(TfrmMain& main, IMessages* messages = nullptr, QWidget* parent = nullptr);
    ~TfrmSettings() override;

    void UpdateGroupButtons();
    void DisplayNoGroups();

    QString OrigTheme;
    bool OrigRunOnStartup = false;
    TColor OrigEdgePanelColor = 0;
    bool OKPressed = false;
    TColor EdgePanelSampleBackground = 0x00707070;
    // Pending group renames of this showing, as "old=new" lines.
    QStringList GroupChanges;

    // The edge-panel sample's colour list and boxes, read when painting.
    int SampleWidth() const;
    int SampleHeight() const;
    int SampleOffset() const;
    TColor SampleColor() const;
    TColor SampleFrameColor() const;

    // The controls, for the group editor and for tests.
    QTabWidget* pcSettings = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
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
    // A length at 96 dpi on the dialog's monitor.
    int Scaled(int value) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void ApplyScale(int ppi);
    void FormShow();
    void FormClose();
    void cbxThemeChange();
    void pcSettingsChange(int index);
    void ApplicationEventsDeactivate();
    void RepaintSample();
    void UpdateStyleControls();
    void UpdateCustomSample();
    void SetStyleSamples();
    void ChooseStyle(int style);
    int CheckedStyle() const;
    void MoveSelectedGroup(int step);
    void CorrectNumberBoxes();

    TfrmMain& main_;
    std::unique_ptr<IMessages> ownMessages_;
    IMessages* messages_ = nullptr;
    int ppi_ = 96;
    std::shared_ptr<std::atomic<int>> pendingPreviews_ = std::make_shared<std::atomic<int>>(0);
    QButtonGroup* styleGroup_ = nullptr;
    QWidget* sampleHolder_ = nullptr;
    QWidget* sampleArea_ = nullptr;
    QSpacerItem* indentSpacer_ = nullptr;
    TScaledLayouts layouts_;
    std::vector<QSpinBox*> numberBoxes_;
    QImage largeSample_;
    QImage smallSample_;
};
