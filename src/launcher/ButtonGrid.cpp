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

TButtonGrid::TButtonGrid(QScrollArea& box, QWidget& content, TButtonList& buttons)
    : QObject(&box), box_(box), content_(content), buttons_(buttons) {
    connect(box_.verticalScrollBar(), &QScrollBar::valueChanged, this, &TButtonGrid::Refresh);
    connect(box_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TButtonGrid::Refresh);
    box_.installEventFilter(this);
}

bool TButtonGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &box_ && event->type() == QEvent::Resize) Refresh();
    return QObject::eventFilter(watched, event);
}

void TButtonGrid::Restyle(const QFont& font, bool imageLeft, const QSize& cell, const QFont& headerFont,
                          const QColor& ruleColor, int headerHeight) {
    for (TSlot& slot : slots_) delete slot.Widget;
    slots_.clear();
    for (auto& option : buttons_) option->Button = nullptr;
    places_.clear();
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
    const std::vector<size_t> wanted =
        CellsInArea(headerTops_, QSize(std::max(headerWidth_, 1), headerHeight_), area);

    std::vector<std::pair<size_t, TfraGroupHeader*>> kept;
    for (const auto& [index, header] : headerWidgets_) {
        if (std::binary_search(wanted.begin(), wanted.end(), index) && headers_[index].Group == header->Group()) {
            kept.emplace_back(index, header);
            continue;
        }
        delete header;
    }
    headerWidgets_ = std::move(kept);
    for (const auto& [index, header] : headerWidgets_) {
        if (header->width() != headerWidth_) header->resize(headerWidth_, header->height());
        if (header->pos() != headerTops_[index]) {
            header->move(headerTops_[index]);
            header->raise();
        }
    }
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

void TButtonGrid::SetPlaces(std::vector<QPoint> places) {
    places_ = std::move(places);
    Refresh();
}

void TButtonGrid::Unbind() {
    for (TSlot& slot : slots_) {
        slot.Index = -1;
        slot.Widget->hide();
    }
    for (auto& option : buttons_) option->Button = nullptr;
}

void TButtonGrid::SetHidden(int index) {
    hidden_ = index;
    for (TSlot& slot : slots_)
        if (slot.Index >= 0) slot.Widget->setVisible(slot.Index != hidden_);
}

void TButtonGrid::Release(TSlot& slot) {
    if (size_t(slot.Index) < buttons_.size() && buttons_[size_t(slot.Index)]->Button == slot.Widget)
        buttons_[size_t(slot.Index)]->Button = nullptr;
    slot.Index = -1;
    slot.Widget->hide();
}

TButtonGrid::TSlot& TButtonGrid::FreeSlot() {
    for (TSlot& slot : slots_)
        if (slot.Index < 0) return slot;
    auto* button = new TLauncherButton(&content_, QString(), font_, imageLeft_);
    connect(button, &QToolButton::clicked, this, [this, button] { Q_EMIT Clicked(button); });
    connect(button, &TLauncherButton::Entered, this, [this, button] { Q_EMIT Entered(button); });
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button](const QPoint& pos) { Q_EMIT MenuRequested(button, pos); });
    slots_.push_back({button, -1});
    return slots_.back();
}

void TButtonGrid::Bind(TSlot& slot, size_t index) {
    if (Preparing) Preparing(index);
    TButtonOption& option = *buttons_[index];
    slot.Index = int(index);
    slot.Widget->SetCaption(option.Caption);
    slot.Widget->setAccessibleDescription(option.Location);
    slot.Widget->SetImage(option.PNGImage);
    slot.Widget->setGeometry(QRect(places_[index], cell_));
    option.Button = slot.Widget;
    slot.Widget->setVisible(slot.Index != hidden_);
}

void TButtonGrid::Refresh() {
    const size_t count = std::min(places_.size(), buttons_.size());
    // What shows, and a cell around it, so that the next row is ready when
    // the wheel brings it.
    const QRect view(box_.horizontalScrollBar()->value(), box_.verticalScrollBar()->value(), box_.width(),
                     box_.height());
    const QRect area = view.adjusted(-cell_.width(), -cell_.height(), cell_.width(), cell_.height());
    RefreshHeaders(area);
    std::vector<size_t> wanted = CellsInArea(places_, cell_, area);
    wanted.erase(std::lower_bound(wanted.begin(), wanted.end(), count), wanted.end());

    // A slot whose record no longer points to it lost its button to a
    // reload of the list.
    for (TSlot& slot : slots_)
        if (slot.Index >= 0 && (!std::binary_search(wanted.begin(), wanted.end(), size_t(slot.Index)) ||
                                buttons_[size_t(slot.Index)]->Button != slot.Widget))
            Release(slot);
    // A button that move mode shifts goes over the spacer of the cell it
    // takes.
    for (TSlot& slot : slots_)
        if (slot.Index >= 0 && slot.Widget->pos() != places_[size_t(slot.Index)]) {
            slot.Widget->move(places_[size_t(slot.Index)]);
            slot.Widget->raise();
        }
    for (size_t index : wanted)
        if (!buttons_[index]->Button) Bind(FreeSlot(), index);
    MarkPointer();
}

void TButtonGrid::MarkPointer() {
    // A widget moved by a scroll or a new place, or bound to another
    // button, keeps the hover state it had until the pointer moves: what
    // lies under the pointer now decides it.
    QWidget* under = content_.isVisible() ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    for (TSlot& slot : slots_) {
        const bool over = slot.Index >= 0 && under && (under == slot.Widget || slot.Widget->isAncestorOf(under));
        if (slot.Widget->testAttribute(Qt::WA_UnderMouse) == over) continue;
        slot.Widget->setAttribute(Qt::WA_UnderMouse, over);
        slot.Widget->update();
    }
}
