#include "editor/ButtonEditing.h"

#include "config/ConfigStore.h"
#include "config/GroupList.h"
#include "editor/EditButtonDialog.h"

TButtonEditing::TButtonEditing(TConfigStore& store, TfrmEditButton& dialog, QObject* parent)
    : QObject(parent), store_(store), dialog_(dialog) {}

void TButtonEditing::Edit(int index) {
    if (dialog_.isVisible()) return;
    const QStringList groups = SplitGroups(store_.Settings().Groups);
    if (index >= 0 && size_t(index) < store_.Buttons().size())
        dialog_.EditButton(*store_.Buttons()[size_t(index)], groups);
    else
        dialog_.AddButton(groups);
    Run(index);
}

void TButtonEditing::AddDroppedItems(const std::vector<TDropItem>& items, const QString& group) {
    for (const TDropItem& item : items) {
        if (dialog_.isVisible()) return;
        dialog_.AddButton(SplitGroups(store_.Settings().Groups), item, group);
        if (!Run(-1)) return;
    }
}

bool TButtonEditing::Run(int index) {
    if (dialog_.exec() != QDialog::Accepted || !dialog_.Result()) return false;
    const bool edit = index >= 0 && size_t(index) < store_.Buttons().size();
    if (edit)
        store_.UpdateButton(index, *dialog_.Result());
    else
        store_.AddButton(*dialog_.Result());
    Q_EMIT Accepted();
    return true;
}
