#pragma once
// The group editor of the settings dialog's Groups page.

#include "config/Messages.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class TfrmSettings;

// Asks for a group's name, to rename the selected group or to add one.
class TfrmEditGroup : public QDialog {
    Q_OBJECT
public:
    // Without messages, warnings show in message boxes over the editor.
    TfrmEditGroup(TfrmSettings& settings, IMessages* messages);

    bool Edit = false;
    QString OrigName;

    QLineEdit* edtGroupName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    void ApplicationEventsDeactivate();

    TfrmSettings& settings_;
    std::unique_ptr<IMessages> ownMessages_;
    IMessages* messages_ = nullptr;
};
