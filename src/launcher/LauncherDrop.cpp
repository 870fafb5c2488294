/*
 * Turns drags over the launcher window into new buttons: on entering, the drag's data is copied
 * and read by names only; each move accepts or refuses it and marks the group header under the
 * pointer; the drop reads the contents and sends the items on later. Leaving or dropping clears
 * the mark, the data and the items.
 */
#include "launcher/LauncherDrop.h"

#include "config/ConfigStore.h"
#include "launcher/GroupHeader.h"
#include "launcher/Main.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

// Parented to the window, so the filter goes with it.
TLauncherDrop::TLauncherDrop(TfrmMain& main, const TConfigStore& store) : QObject(&main), main_(main), store_(store) {
    main_.setAcceptDrops(true);
    main_.installEventFilter(this);
}

void TLauncherDrop::Mark(TfraGroupHeader* header) {
    if (header == marked_) return;
    // An invalid colour takes the highlight off the header marked before.
    if (marked_) marked_->SetRuleHighlight(QColor());
    marked_ = header;
    if (header) header->SetRuleHighlight(main_.palette().color(QPalette::Highlight));
}

bool TLauncherDrop::Take(QDropEvent* event) {
    // Move mode has the pointer choose a place; nothing is added meanwhile.
    if (items_.empty() || main_.Moving() || store_.Config().SettingsReadOnly()) {
        Mark(nullptr);
        event->ignore();
        return false;
    }
    // A group without a shown header gives null, so nothing is marked.
    Mark(main_.FindGroupHeader(main_.GroupAt(event->position().toPoint())));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool TLauncherDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &main_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
        // Nothing is read while the drag passes: a file could be slow to
        // read, or never end.
        data_ = CopyDropData(*static_cast<QDropEvent*>(event)->mimeData());
        items_ = ReadDropItems(*data_, TDropReading::NamesOnly);
        Take(static_cast<QDropEvent*>(event));
        // Handled here; the window's own drag handlers never see these events.
        return true;
    case QEvent::DragMove:
        Take(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::DragLeave:
        Mark(nullptr);
        items_.clear();
        data_.reset();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Now the files are read; what they hold may still refuse the drop.
        if (!items_.empty()) items_ = ReadDropItems(*data_, TDropReading::Contents);
        if (Take(drop)) {
            const QString group = main_.GroupAt(drop->position().toPoint());
            // The items are copied, since items_ is cleared below; the zero timer sends them after
            // this handler returns.
            QTimer::singleShot(0, this, [this, items = items_, group] { Q_EMIT ItemsDropped(items, group); });
        }
        Mark(nullptr);
        items_.clear();
        data_.reset();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
