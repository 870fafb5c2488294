#pragma once
// The dialog that adds a launcher button or edits one: what the button
// opens, its text and its group. OK stores the button list and shows the
// launcher laid out afresh.

#include "config/Messages.h"

#include "ui/ScaledLayouts.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TPleaseWaitPanel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QToolButton;
class TfrmMain;

class TfrmEditButton : public QDialog {
    Q_OBJECT
public:
    TfrmEditButton(TfrmMain& main, IMessages& messages);

    // Set before showing: true edits the button of the main window's
    // SelectedButton, false adds a button.
    bool Edit = false;
    // The shortcut of the chosen application.
    QString AppLinkFile;

    // The index of the edited button, or of the added one once OK placed it.
    int ButtonListIndex = -1;
    // The edited button's group when the dialog opened; empty when adding.
    QString OrigGroup;
    bool FileFolderDialogShowing = false;

    // The pickers: each gives the chosen path, or empty when cancelled.
    // Tests put their own in place.
    std::function<QString()> odFile;
    std::function<QString()> pdFolder;

    // The application search's answers.
    void ApplicationChosen(const QString& appName, const QString& linkFile);
    void edtAppEnter();
    void HidePleaseWait();

    QRadioButton* rbnOpenApp = nullptr;
    QLineEdit* edtApp = nullptr;
    QToolButton* sbSearchForApp = nullptr;
    QRadioButton* rbnOpenFile = nullptr;
    QLineEdit* edtFileLocation = nullptr;
    QToolButton* sbOpenFile = nullptr;
    QLineEdit* edtFileParams = nullptr;
    QCheckBox* chkRunAsAdmin = nullptr;
    QRadioButton* rbnOpenFolder = nullptr;
    QLineEdit* edtFolderLocation = nullptr;
    QToolButton* sbOpenFolder = nullptr;
    // Shown only while a website button is being edited.
    QRadioButton* rbnOpenWebsite = nullptr;
    QLineEdit* edtWebsiteLocation = nullptr;
    QLineEdit* edtCaption = nullptr;
    QComboBox* cbxGroup = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TPleaseWaitPanel* panPleaseWait = nullptr;

    void btnOKClick();
    void sbOpenFileClick();
    void sbOpenFolderClick();
    void sbSearchForAppClick();
    // The program stopped being the active application.
    void ApplicationEventsDeactivate();

    // A length at 96 dpi on the launcher's monitor.
    int Scaled(int value) const;

Q_SIGNALS:
    // The search button was pressed and the dialog now waits under its
    // "Please wait..." panel.
    void SearchRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ApplyScale(int ppi);
    void FormShow();
    void ShowButton(int index);
    void EnableKindControls();
    void ShowWebsiteKind(bool visible);
    void KindClick(QLineEdit* firstBox);
    void edtAppExit();
    // Shows a refused input's message and hands the focus to its control.
    void Refuse(QWidget* control, const QString& message);
    void StoreButtons();

    TfrmMain& main_;
    IMessages& messages_;
    int ppi_ = 96;
    QButtonGroup* kinds_ = nullptr;
    TScaledLayouts layouts_;
    std::vector<QWidget*> indents_;
    std::vector<std::pair<QSpacerItem*, int>> gaps_;  // with their height at 96 dpi
    QSpacerItem* websiteGap_ = nullptr;
    QFrame* rule_ = nullptr;
    std::vector<QWidget*> tails_;  // stand in for a small button at the end of a row
};
