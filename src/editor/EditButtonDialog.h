#pragma once
// The dialog that adds a launcher button or edits one: what the button
// opens, its text and its group. OK stores the button list.

#include "config/Messages.h"
#include "editor/DropItems.h"

#include "ui/DialogBase.h"
#include "ui/ScaledLayouts.h"

#include <QString>
#include <functional>
#include <optional>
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
class TConfigStore;

class TfrmEditButton : public TDialogBase {
    Q_OBJECT
public:
    // OK writes the buttons through the store.
    TfrmEditButton(TConfigStore& store, const TScreenContext& screen, IMessages& messages);

    // Before showing: the index in the button list of the button to edit,
    // or -1 to add a button.
    void SetButton(int index);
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

    // Add mode: what the next showing opens filled in with, as if chosen
    // with a picker, and the group to select when it is listed.
    std::optional<TDropItem> Prefill;
    QString PrefillGroup;
    // One add dialog per dropped item, one after another; a dialog closed
    // other than by OK ends the rest.
    void AddDroppedItems(const std::vector<TDropItem>& items, const QString& group);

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
    TPleaseWaitPanel* panPleaseWait = nullptr;

    void btnOKClick();
    void sbOpenFileClick();
    void sbOpenFolderClick();
    void sbSearchForAppClick();

Q_SIGNALS:
    // The search button was pressed and the dialog now waits under its
    // "Please wait..." panel.
    void SearchRequested();

protected:
    void ApplyScale(int ppi) override;
    void FormShow() override;
    // While a file or folder picker is open.
    bool StaysOpenOnDeactivation() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowButton(int index);
    void ShowPrefill(const TDropItem& item, const QString& group);
    // Checks the kind and puts the location where that kind keeps it.
    void ShowLocation(TOpenType kind, const QString& location);
    void EnableKindControls();
    void ShowWebsiteKind(bool visible);
    void KindClick(QLineEdit* firstBox);
    void edtAppExit();
    // Shows a refused input's message and hands the focus to its control.
    void Refuse(QWidget* control, const QString& message);

    TConfigStore& store_;
    IMessages& messages_;
    int buttonToEdit_ = -1;
    bool edit_ = false;
    QButtonGroup* kinds_ = nullptr;
    TScaledLayouts layouts_;
    std::vector<QWidget*> indents_;
    std::vector<std::pair<QSpacerItem*, int>> gaps_;  // with their height at 96 dpi
    QSpacerItem* websiteGap_ = nullptr;
    QFrame* rule_ = nullptr;
    std::vector<QWidget*> tails_;  // stand in for a small button at the end of a row
};
