/*
 * Keeps widgets only for the buttons and headers in and around the scroll box's visible area.
 * Scrolling either bar or resizing the box calls Refresh. Refresh works out the wanted area,
 * refreshes the headers, frees button slots outside it, moves kept ones to their current places,
 * binds free slots to new indices and sets the hover marks. Restyle deletes every widget, so the
 * next Refresh builds them in the new look. Unbind only frees the slots, for Refresh to bind again
 * after the list changed.
 */
#include "launcher/ButtonGrid.h"

#include "launcher/GroupHeader.h"
#include "layout/VisibleCells.h"
#include "ui/LauncherButton.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

// The grid is a child of the scroll box and is deleted with it. The button list is held by
// reference and must outlive the grid.
TButtonGrid::TButtonGrid(QScrollArea& box, QWidget& content, const TButtonList& buttons)
    : QObject(&box), box_(box), content_(content), buttons_(buttons) {
    connect(box_.verticalScrollBar(), &QScrollBar::valueChanged, this, &TButtonGrid::Refresh);
    connect(box_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TButtonGrid::Refresh);
    // The box's resize events come through eventFilter, which refreshes and then lets the event go
    // on.
    box_.installEventFilter(this);
}

bool TButtonGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &box_ && event->type() == QEvent::Resize) Refresh();
    return QObject::eventFilter(watched, event);
}

void TButtonGrid::Restyle(const QFont& font, bool imageLeft, const QSize& cell, const QFont& headerFont,
                          const QColor& ruleColor, int headerHeight) {
    // Besides the widgets, places_ is cleared too, so Refresh binds no button until SetPlaces
    // gives new places.
    for (TSlot& slot : slots_) delete slot.Widget;
    slots_.clear();
    places_.clear();
    columns_.clear();
    for (const auto& [index, header] : headerWidgets_) delete header;
    headerWidgets_.clear();
    headers_.clear();
    headerTops_.clear();
    font_ = font;
    imageLeft_ = imageLeft;
    cell_ = cell;
    headerFont_ = headerFont;
    ruleColor_ = ruleColor;
    headerHeight_ = headerHeight;
}

void TButtonGrid::SetHeaders(std::vector<THeaderPlace> headers, int width) {
    headers_ = std::move(headers);
    headerTops_.clear();
    headerTops_.reserve(headers_.size());
    // Headers start at x 0, so their tops become points that CellsInArea can test like the
    // buttons' cells.
    for (const THeaderPlace& place : headers_) headerTops_.emplace_back(0, place.Top);
    headerWidth_ = width;
    Refresh();
}

TfraGroupHeader* TButtonGrid::HeaderWidget(const QString& group) const {
    for (const auto& [index, header] : headerWidgets_)
        if (header->Group() == group) return header;
    return nullptr;
}

void TButtonGrid::RefreshHeaders(const QRect& area) {
    // The cell width is kept at least 1 even while no header width has been set.
    const std::vector<size_t> wanted =
        CellsInArea(headerTops_, QSize(std::max(headerWidth_, 1), headerHeight_), area);

    std::vector<std::pair<size_t, TfraGroupHeader*>> kept;
    for (const auto& [index, header] : headerWidgets_) {
        // A widget is kept only if its header is still wanted and the header at that index is
        // still the same group. The binary search takes CellsInArea's result as sorted ascending.
        if (std::binary_search(wanted.begin(), wanted.end(), index) && headers_[index].Group == header->Group()) {
            kept.emplace_back(index, header);
            continue;
        }
        delete header;
    }
    headerWidgets_ = std::move(kept);
    for (const auto& [index, header] : headerWidgets_) {
        if (header->width() != headerWidth_) header->resize(headerWidth_, header->height());
        // A kept header whose top changed is moved and raised above the buttons around it.
        if (header->pos() != headerTops_[index]) {
            header->move(headerTops_[index]);
            header->raise();
        }
    }
    // Each wanted header without a kept widget gets a new one, which SetHeight sizes to its label.
    for (size_t index : wanted) {
        if (std::any_of(headerWidgets_.begin(), headerWidgets_.end(), [index](const auto& h) { return h.first == index; }))
            continue;
        auto* header = new TfraGroupHeader(&content_, headers_[index].Group, headerFont_, ruleColor_);
        header->setGeometry(0, headers_[index].Top, headerWidth_, header->height());
        header->SetHeight();
        header->show();
        headerWidgets_.emplace_back(index, header);
    }
}

void TButtonGrid::SetPlaces(const std::vector<TButtonPlace>& places) {
    columns_.clear();
    // columns_ is filled only here. The QPoint overload keeps the columns of the last call.
    columns_.reserve(places.size());
    std::vector<QPoint> cells;
    cells.reserve(places.size());
    for (const TButtonPlace& place : places) {
        cells.emplace_back(place.Left, place.Top);
        columns_.push_back(place.ColIndex);
    }
    SetPlaces(std::move(cells));
}

void TButtonGrid::SetPlaces(std::vector<QPoint> places) {
    places_ = std::move(places);
    Refresh();
}

QToolButton* TButtonGrid::Widget(int index) const {
    // Free slots hold -1, so the index test keeps Widget(-1) from returning a free slot's widget.
    for (const TSlot& slot : slots_)
        if (slot.Index >= 0 && slot.Index == index) return slot.Widget;
    return nullptr;
}

int TButtonGrid::IndexOf(const QObject* widget) const {
    for (const TSlot& slot : slots_)
        if (slot.Widget == widget) return slot.Index;
    return -1;
}

void TButtonGrid::SetIconFetcher(std::unique_ptr<TButtonIconFetcher> fetcher) {
    iconFetcher_ = std::move(fetcher);
    icons_.clear();
}

// The slots keep their widgets, only hidden, for Refresh to bind anew.
void TButtonGrid::Unbind() {
    for (TSlot& slot : slots_) {
        slot.Index = -1;
        slot.Widget->hide();
    }
    // The icons were kept by index, which the change may have shifted.
    icons_.clear();
}

void TButtonGrid::SetHidden(int index) {
    hidden_ = index;
    // Free slots stay hidden. Only bound slots follow hidden_.
    for (TSlot& slot : slots_)
        if (slot.Index >= 0) slot.Widget->setVisible(slot.Index != hidden_);
}

void TButtonGrid::Release(TSlot& slot) {
    slot.Index = -1;
    slot.Widget->hide();
}

TButtonGrid::TSlot& TButtonGrid::FreeSlot() {
    // A free slot is reused first, and a widget is made only when none is free. The pool thus
    // grows to the most widgets wanted at once and is emptied only by Restyle.
    for (TSlot& slot : slots_)
        if (slot.Index < 0) return slot;
    auto* button = new TLauncherButton(&content_, QString(), font_, imageLeft_);
    // A slot's widget is bound to one button after another: the index is
    // asked when it acts.
    connect(button, &QToolButton::clicked, this, [this, button] {
        if (const int index = IndexOf(button); index >= 0) Q_EMIT Clicked(index);
    });
    connect(button, &TLauncherButton::Entered, this, [this, button] {
        if (const int index = IndexOf(button); index >= 0) Q_EMIT Entered(index);
    });
    connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& pos) {
        if (const int index = IndexOf(button); index >= 0) Q_EMIT MenuRequested(index, button->mapToGlobal(pos));
    });
    slots_.push_back({button, -1});
    return slots_.back();
}

void TButtonGrid::Bind(TSlot& slot, size_t index) {
    // The fetcher may fill icons_ for this index before the image is read. An index past icons_
    // shows no image.
    if (iconFetcher_) iconFetcher_->Fetch(buttons_, icons_, index);
    slot.Index = int(index);
    slot.Widget->SetCaption(buttons_[index]->Caption);
    slot.Widget->setAccessibleDescription(buttons_[index]->Location);
    slot.Widget->SetImage(index < icons_.size() ? icons_[index].PNGImage : QImage());
    slot.Widget->setGeometry(QRect(places_[index], cell_));
    slot.Widget->setVisible(slot.Index != hidden_);
}

void TButtonGrid::Refresh() {
    // A button without a place, or a place without a button, gets no widget.
    const size_t count = std::min(places_.size(), buttons_.size());
    // What shows, and a cell around it, so that the next row is ready when
    // the wheel brings it.
    const QRect view(box_.horizontalScrollBar()->value(), box_.verticalScrollBar()->value(), box_.width(),
                     box_.height());
    // Worked example: a 100x40 cell and a view of 300x400 at (0, 200) give an area from (-100,
    // 160) to (400, 640).
    const QRect area = view.adjusted(-cell_.width(), -cell_.height(), cell_.width(), cell_.height());
    RefreshHeaders(area);
    std::vector<size_t> wanted = CellsInArea(places_, cell_, area);
    // Indices at or past count are cut off the end of the sorted list.
    wanted.erase(std::lower_bound(wanted.begin(), wanted.end(), count), wanted.end());

    // bound marks the indices that already have a slot, so that the last loop binds only new ones.
    std::vector<bool> bound(count, false);
    for (TSlot& slot : slots_) {
        if (slot.Index < 0) continue;
        if (!std::binary_search(wanted.begin(), wanted.end(), size_t(slot.Index)))
            Release(slot);
        else
            bound[size_t(slot.Index)] = true;
    }
    // A button that move mode shifts goes over the spacer of the cell it
    // takes.
    for (TSlot& slot : slots_)
        if (slot.Index >= 0 && slot.Widget->pos() != places_[size_t(slot.Index)]) {
            slot.Widget->move(places_[size_t(slot.Index)]);
            slot.Widget->raise();
        }
    for (size_t index : wanted)
        if (!bound[index]) Bind(FreeSlot(), index);
    MarkPointer();
}

void TButtonGrid::MarkPointer() {
    // A widget moved by a scroll or a new place, or bound to another
    // button, keeps the hover state it had until the pointer moves: what
    // lies under the pointer now decides it.
    QWidget* under = content_.isVisible() ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    for (TSlot& slot : slots_) {
        // Free slots are never marked. A widget counts as under the pointer when the pointer is on
        // it or on one of its children.
        const bool over = slot.Index >= 0 && under && (under == slot.Widget || slot.Widget->isAncestorOf(under));
        if (slot.Widget->testAttribute(Qt::WA_UnderMouse) == over) continue;
        slot.Widget->setAttribute(Qt::WA_UnderMouse, over);
        slot.Widget->update();
    }
}
