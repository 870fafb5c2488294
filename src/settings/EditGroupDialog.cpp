/*
 * Runs a small modal dialog that asks for one group name, either to rename a group or to add one.
 * The settings dialog calls Prepare with the list's lines and the row being renamed, then runs the
 * dialog. FormShow sets the title and the text box from that stored state. OK trims the name and
 * checks it with CheckGroupName. On a problem it shows a warning and keeps the dialog open;
 * otherwise it emits NameChosen and closes. The dialog never changes any list itself.
 */
#include "settings/EditGroupDialog.h"

#include "config/GroupList.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "settings/GroupEditing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditGroup::TfrmEditGroup(const TScreenContext& screen, QWidget* parent, IMessages* messages)
    : TDialogBase(screen, parent,
                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    // With no sink passed in, the dialog creates a message-box sink parented to itself, and
    // ownMessages_ keeps it alive for as long as the dialog exists.
    if (!messages) {
        ownMessages_ = std::make_unique<TMessageBoxes>(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    setObjectName(QStringLiteral("frmEditGroup"));
    edtGroupName = new QLineEdit(this);
    auto* label = new QLabel(tr("Group:"), this);
    label->setBuddy(edtGroupName);

    auto* root = new QVBoxLayout(this);
    root->addWidget(label);
    root->addWidget(edtGroupName);
    root->addStretch(1);
    root->addLayout(AddOkCancelRow());
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmEditGroup::btnOKClick);
}

void TfrmEditGroup::Prepare(const QStringList& groups, int editedRow) {
    groups_ = groups;
    // A row outside the list becomes -1. That means "add", so FormShow never indexes past groups_.
    editedRow_ = editedRow >= 0 && editedRow < groups.size() ? editedRow : -1;
}

void TfrmEditGroup::ApplyScale(int) {
    setFont(OpenSansPixels(Scaled(12)));
    const int m = Scaled(10);
    layout()->setContentsMargins(m, m, m, m);
    layout()->setSpacing(Scaled(4));
    setFixedSize(Scaled(261), Scaled(101));
}

void TfrmEditGroup::FormShow() {
    if (editedRow_ >= 0) {
        setWindowTitle(tr("Edit Group"));
        edtGroupName->setText(groups_[editedRow_]);
    } else {
        setWindowTitle(tr("Add Group"));
        edtGroupName->clear();
    }
    edtGroupName->setFocus();
}

void TfrmEditGroup::btnOKClick() {
    const QString name = TrimGroupName(edtGroupName->text());
    // The trimmed text is written back, so the box shows exactly the name that was checked and
    // will be emitted.
    edtGroupName->setText(name);
    const QString problem = CheckGroupName(name, groups_, editedRow_);
    if (!problem.isEmpty()) {
        messages_->ShowWarning(problem);
        edtGroupName->setFocus();
        return;
    }
    // The signal is emitted before accept(), so the receiver updates its list while exec() is
    // still running.
    Q_EMIT NameChosen(name);
    accept();
}
