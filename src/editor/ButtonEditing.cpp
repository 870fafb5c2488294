/*
 * Connects the Edit Button dialog to the store. Prepare copies the chosen button and loads the
 * dialog. The dialog's ResultReady reaches DialogAccepted, which hands the result to the store as
 * an update of that copy or as a new button. index_ and editing_ carry state from Prepare to
 * DialogAccepted, so each exec follows a Prepare.
 */
#include "editor/ButtonEditing.h"

#include "config/ConfigStore.h"
#include "config/GroupList.h"
#include "editor/EditButtonDialog.h"

TButtonEditing::TButtonEditing(TConfigStore& store, TfrmEditButton& dialog, QObject* parent)
    : QObject(parent), store_(store), dialog_(dialog) {
    connect(&dialog_, &TfrmEditButton::ResultReady, this, &TButtonEditing::DialogAccepted);
}

void TButtonEditing::Prepare(int index, const std::optional<TDropItem>& prefill, const QString& group) {
    const QStringList groups = SplitGroups(store_.Settings().Groups);
    // An index outside the list becomes -1, so the dialog adds instead. For example, 5 on a list
    // of three buttons is treated this way.
    index_ = index >= 0 && size_t(index) < store_.Buttons().size() ? index : -1;
    editing_.reset();
    if (index_ >= 0) {
        editing_ = *store_.Buttons()[size_t(index_)];
        dialog_.EditButton(*editing_, groups);
    } else {
        dialog_.AddButton(groups, prefill, group);
    }
}

void TButtonEditing::Edit(int index) {
    if (dialog_.isVisible()) return;
    Prepare(index);
    dialog_.exec();
}

void TButtonEditing::AddDroppedItems(const std::vector<TDropItem>& items, const QString& group) {
    for (const TDropItem& item : items) {
        // A dialog that is already open ends the series, as does any close other than OK below.
        if (dialog_.isVisible()) return;
        Prepare(-1, item, group);
        if (dialog_.exec() != QDialog::Accepted) return;
    }
}

void TButtonEditing::DialogAccepted() {
    // A null result means OK did not complete, so nothing reaches the store.
    if (!dialog_.Result()) return;
    if (editing_)
        store_.UpdateButton(*editing_, index_, *dialog_.Result());
    else
        store_.AddButton(*dialog_.Result());
    Q_EMIT Accepted();
}
