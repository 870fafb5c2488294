#include "settings/EditGroupDialog.h"

#include "config/GroupList.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "settings/GroupEditing.h"
#include "settings/SettingsDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmEditGroup::TfrmEditGroup(TfrmSettings& settings, IMessages* messages)
    : QDialog(&settings, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings) {
    if (!messages) {
        ownMessages_ = std::make_unique<TMessageBoxes>(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    setObjectName(QStringLiteral("frmEditGroup"));
    setModal(true);
    edtGroupName = new QLineEdit(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setDefault(true);
    auto* label = new QLabel(QStringLiteral("Group:"), this);
    label->setBuddy(edtGroupName);

    auto* root = new QVBoxLayout(this);
    root->addWidget(label);
    root->addWidget(edtGroupName);
    root->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TfrmEditGroup::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive) ApplicationEventsDeactivate();
    });
}

void TfrmEditGroup::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormShow();
        const QRect screen = (settings_.screen() ? settings_.screen() : QGuiApplication::primaryScreen())->availableGeometry();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void TfrmEditGroup::FormShow() {
    setFont(OpenSansPixels(settings_.Scaled(12)));
    const int m = settings_.Scaled(10);
    layout()->setContentsMargins(m, m, m, m);
    layout()->setSpacing(settings_.Scaled(4));
    setFixedSize(settings_.Scaled(261), settings_.Scaled(101));
    if (Edit) {
        setWindowTitle(QStringLiteral("Edit Group"));
        QListWidgetItem* selected = settings_.lbxGroups->currentItem();
        OrigName = selected ? selected->text() : QString();
        edtGroupName->setText(OrigName);
    } else {
        setWindowTitle(QStringLiteral("Add Group"));
        edtGroupName->clear();
    }
    edtGroupName->setFocus();
}

void TfrmEditGroup::btnOKClick() {
    const QString name = TrimGroupName(edtGroupName->text());
    edtGroupName->setText(name);
    QListWidget* list = settings_.lbxGroups;
    const QString problem = CheckGroupName(name, settings_.GroupLines(), Edit ? list->currentRow() : -1);
    if (!problem.isEmpty()) {
        messages_->ShowWarning(problem);
        edtGroupName->setFocus();
        return;
    }
    if (Edit) {
        if (QListWidgetItem* selected = list->currentItem()) selected->setText(name);
        RecordGroupRename(settings_.GroupChanges, OrigName, name);
    } else {
        if (settings_.GroupLines() == QStringList{NoGroupsLine}) list->clear();
        list->addItem(name);
        list->setCurrentRow(list->count() - 1);
    }
    settings_.UpdateGroupButtons();
    accept();
}

void TfrmEditGroup::ApplicationEventsDeactivate() {
    if (isVisible()) reject();
}
