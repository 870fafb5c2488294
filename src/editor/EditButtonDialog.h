#pragma once
// The dialog that adds a launcher button or edits one: what the button
// opens, its text and its group. It is given a button and gives back the
// edited one; storing it is its caller's part.

#include "config/Messages.h"
#include "config/ButtonList.h"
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

class TfrmEditButton : public TDialogBase {
    Q_OBJECT
public:
    // The pickers of a file and a folder: each gives the chosen path, or
    // empty when cancelled. Missing ones are the system's dialogs.
    struct TPickers {
        std::function<QString()> File;
        std::function<QString()> Folder;
    };
    TfrmEditButton(const TScreenContext& screen, IMessages& messages, TPickers pickers = {});

    // Before showing: edit `button`, in one of `groups`.
    void EditButton(const TButtonOption& button, const QStringList& groups);
    // Before showing: add a button, filled in with a dropped item when one
    // is given, as if chosen with a picker, and in `group` when it is one
    // of `groups`.
    void AddButton(const QStringList& groups, const std::optional<TDropItem>& prefill = std::nullopt,
                   const QString& group = QString());
    // The button as OK checked it; nothing before OK.
    const std::optional<TButtonOption>& Result() const { return result_; }

    // The application search's answers.
    void ApplicationChosen(const QString& appName, const QString& linkFile);
    void edtAppEnter();
    void HidePleaseWait();

    void btnOKClick();
    void sbOpenFileClick();
    void sbOpenFolderClick();
    void sbSearchForAppClick();

Q_SIGNALS:
    // The search button was pressed and the dialog now waits under its
    // "Please wait..." panel.
    void SearchRequested();
    // OK checked the button (Result()); the dialog closes right after, so
    // whoever stores it does so before the dialog is gone.
    void ResultReady();

protected:
    void ApplyScale(int ppi) override;
    void FormShow() override;
    // While a file or folder picker is open.
    bool StaysOpenOnDeactivation() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct TEditButtonControls;  // the tests' view of the controls

    void BuildControls();
    void ShowButton(const TButtonOption& entry);
    void ShowPrefill(const TDropItem& item, const QString& group);
    // Checks the kind and puts the location where that kind keeps it.
    void ShowLocation(TOpenType kind, const QString& location);
    void EnableKindControls();
    void ShowWebsiteKind(bool visible);
    void KindClick(QLineEdit* firstBox);
    void edtAppExit();
    // Shows a refused input's message and hands the focus to its control.
    void Refuse(QWidget* control, const QString& message);
    // Runs a picker; the dialog stays open while it shows.
    QString Pick(const std::function<QString()>& picker);

    IMessages& messages_;
    TPickers pickers_;
    QStringList groups_;
    std::optional<TButtonOption> original_;  // the button edited, or nothing when adding
    std::optional<TDropItem> prefill_;
    QString prefillGroup_;
    std::optional<TButtonOption> result_;
    // The shortcut of the chosen application.
    QString appLinkFile_;
    bool pickerShowing_ = false;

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

    QButtonGroup* kinds_ = nullptr;
    TScaledLayouts layouts_;
    std::vector<QWidget*> indents_;
    std::vector<std::pair<QSpacerItem*, int>> gaps_;  // with their height at 96 dpi
    QSpacerItem* websiteGap_ = nullptr;
    QFrame* rule_ = nullptr;
    std::vector<QWidget*> tails_;  // stand in for a small button at the end of a row
};
