#pragma once
// Drops on the launcher window: what a file manager or a browser drags
// there becomes new buttons, added through the Edit Button dialog. While a
// drag that can be added is over the window, the group it would join is
// marked and the pointer shows a copy.

#include "editor/DropItems.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QDropEvent;
class TConfigStore;
class TfraGroupHeader;
class TfrmMain;

class TLauncherDrop : public QObject {
    Q_OBJECT
public:
    // Makes the window take drops; the store says whether buttons can be
    // added at all.
    TLauncherDrop(TfrmMain& main, const TConfigStore& store);

Q_SIGNALS:
    // Something that can be added was dropped over the group. Sent after
    // the drop has ended, so that the drag's source is not kept waiting.
    void ItemsDropped(const std::vector<TDropItem>& items, const QString& group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Accepts or refuses a drag at its current point and marks its group.
    bool Take(QDropEvent* event);
    // Marks the header, and no other; null marks none.
    void Mark(TfraGroupHeader* header);

    TfrmMain& main_;
    const TConfigStore& store_;
    std::unique_ptr<QMimeData> data_;  // the current drag's data
    std::vector<TDropItem> items_;     // what it would add, as far as its names tell
    QPointer<TfraGroupHeader> marked_;
};
