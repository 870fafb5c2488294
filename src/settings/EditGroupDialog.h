#pragma once
// The group editor of the settings dialog's Groups page.

#include "config/Messages.h"
#include "ui/DialogBase.h"

#include <QStringList>
#include <memory>

class QLineEdit;

// Asks for a group's name, to rename a group or to add one. It edits no
// list: OK hands the name over.
class TfrmEditGroup : public TDialogBase {
    Q_OBJECT
public:
    // Without messages, warnings show in message boxes over the editor.
    TfrmEditGroup(const TScreenContext& screen, QWidget* parent, IMessages* messages);

    // Before showing: the group list's lines, and the row of the group to
    // rename, or -1 to add a group.
    void Prepare(const QStringList& groups, int editedRow);

    void btnOKClick();

Q_SIGNALS:
    // OK with a name the list can take.
    void NameChosen(const QString& name);

protected:
    void ApplyScale(int ppi) override;
    void FormShow() override;

private:
    friend struct TEditGroupControls;  // the tests' view of the controls

    std::unique_ptr<IMessages> ownMessages_;
    IMessages* messages_ = nullptr;
    QStringList groups_;
    int editedRow_ = -1;

    QLineEdit* edtGroupName = nullptr;
};
