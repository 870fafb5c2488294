/*
 * Runs move mode over the launcher's scroll box. Enter saves the grid's header and button places,
 * builds a move scene from them, puts the widgets where the scene has them and adds a spacer
 * picture for each spacer place the scene gives. Pointer events then drive one preview, the framed
 * picture of the moving button. The preview shows either on a target button, with the scene
 * shifting cells aside, or on a spacer, and leaving it withdraws the shift. A click on the preview
 * records the target, calls Leave and emits Moved, while Leave called alone restores every place,
 * size and scroll. arranging_ blocks pointer handling while Enter rearranges things under a
 * pointer that has not moved.
 */
#include "launcher/MoveMode.h"

#include "launcher/ButtonGrid.h"
#include "launcher/GroupHeader.h"
#include "launcher/MoveImage.h"
#include "launcher/MovePictures.h"
#include "layout/ButtonLayout.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <utility>

TMoveMode::TMoveMode(QWidget& window, QScrollArea& box, QWidget& content, TButtonGrid& grid,
                     const TButtonList& buttons)
    : QObject(&window), window_(window), box_(box), content_(content), grid_(grid), buttons_(buttons) {
    // The preview panel and its picture exist for the object's whole life. They are children of
    // the content, so they scroll with it, and they stay hidden except while a preview shows.
    panMoveFrom_ = new QWidget(&content_);
    panMoveFrom_->setObjectName(QStringLiteral("panMoveFrom"));
    panMoveFrom_->hide();
    imgMoveFrom_ = new TMoveImage(panMoveFrom_);
    imgMoveFrom_->setObjectName(QStringLiteral("imgMoveFrom"));
    connect(imgMoveFrom_, &TMoveImage::Left, this, &TMoveMode::imgMoveFromMouseLeave);
    connect(imgMoveFrom_, &TMoveImage::Clicked, this, &TMoveMode::imgMoveFromClick);
    // Moving over empty space or a header withdraws a preview.
    box_.viewport()->setMouseTracking(true);
    content_.setMouseTracking(true);
    // Both the viewport and the content are filtered, because empty space can belong to either:
    // content shorter than the viewport leaves bare viewport below it.
    box_.viewport()->installEventFilter(this);
    content_.installEventFilter(this);
    // After the grid's own handler, which binds the widgets that come into view.
    connect(box_.verticalScrollBar(), &QScrollBar::valueChanged, this, &TMoveMode::FollowPointer);
}

void TMoveMode::FollowPointer() {
    // The scene moves under a pointer that stays still: what it is over now
    // is pointed at, as if it had moved there.
    if (!active_ || arranging_) return;
    // The preview is raised, so widgetAt reports it over whatever lies beneath, and while the
    // pointer is over it nothing changes.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under == imgMoveFrom_ || under == panMoveFrom_) return;
    // Spacers are checked before buttons. Anything that is neither a spacer nor a button, such as
    // a header or empty space, withdraws the preview.
    for (TMoveImage* spacer : spacerImageList_)
        if (under == spacer) return SpacerImageMouseEnter(spacer);
    if (const int index = grid_.IndexOf(under); index >= 0) return LauncherButtonMouseEnter(index);
    ScrollBoxMouseMove();
}

bool TMoveMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && active_) {
        // The cast holds because the filter was installed only on the viewport and the content,
        // which are both widgets.
        auto* parent = static_cast<QWidget*>(watched);
        QWidget* child = parent->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        while (child && child->parentWidget() != &content_) child = child->parentWidget();
        if (!child || qobject_cast<TfraGroupHeader*>(child)) ScrollBoxMouseMove();
    }
    // The event always passes on, because the filter only watches.
    return QObject::eventFilter(watched, event);
}

bool TMoveMode::ScrollBoxScrolls() const { return content_.height() > box_.height(); }

int TMoveMode::ScrollBarWidth() const { return box_.verticalScrollBar()->sizeHint().width(); }

QToolButton* TMoveMode::EnteredControl() const {
    return entered_ >= 0 ? grid_.Widget(entered_) : nullptr;
}

void TMoveMode::Enter(int index, const TScaledMetrics& m, const QColor& spacerColor) {
    const QToolButton* button = grid_.Widget(index);
    // Places out of step with the list (it changed meanwhile) would put the
    // scene's buttons in the wrong cells: the next layout comes first.
    if (active_ || !button || grid_.Places().size() != buttons_.size()) return;
    active_ = true;
    movingButton_ = false;
    selected_ = index;

    // The picture of the moving button, framed, ready at its cell.
    panMoveFrom_->setGeometry(button->geometry());
    // The picture is one cell in size at the panel's origin, and the panel takes the button's
    // geometry, so the picture stands exactly where the button stood.
    imgMoveFrom_->setGeometry(0, 0, m.W, m.H);
    // The grab is taken before the button is hidden, so it holds the button as it is drawn.
    QPixmap picture = content_.grab(button->geometry());
    DrawMoveFrame(picture);
    imgMoveFrom_->setPixmap(picture);
    panMoveFrom_->raise();
    entered_ = -1;
    imgMoveFrom_->Tag = 0;

    // Updates stay off until the scene is fully arranged, so no half-moved layout is ever painted.
    box_.setUpdatesEnabled(false);
    grid_.SetHidden(index);
    arranging_ = true;
    // Scrolling to the top emits valueChanged, which calls FollowPointer; arranging_ makes that
    // call return at once.
    box_.verticalScrollBar()->setValue(0);
    // Every header, then one place per button: the scene works on all of
    // them, whether they have a widget or not.
    moveScene_ = TMoveScene();
    moveScene_.Grid = {m.W, m.H, m.S, m.I, m.C};
    moveScene_.Selected = index;
    headersBefore_ = grid_.Headers();
    // Headers enter Controls at x 0 ahead of all buttons, and each Option names its button's index
    // in Controls: with 2 headers, button 3 is Controls[5]. ButtonPlaces and PlaceMoveControls
    // rely on this order.
    for (const THeaderPlace& header : headersBefore_) moveScene_.Controls.emplace_back(0, header.Top);
    buttonPlacesBefore_ = grid_.Places();
    for (size_t i = 0; i < buttons_.size() && i < buttonPlacesBefore_.size(); ++i) {
        moveScene_.Options.push_back({buttons_[i]->Group, int(moveScene_.Controls.size()), grid_.ColIndex(i), {}});
        moveScene_.Controls.push_back(buttonPlacesBefore_[i]);
    }

    // Taken before the scene changes anything, to tell later whether the scroll bar appears only
    // because of the move.
    vertScrollBarVisibleBeforeMove_ = ScrollBoxScrolls();
    moveContentSize_ = content_.size();
    EnterMoveScene(moveScene_);
    PlaceMoveControls();
    for (const TSpacerPlace& place : moveScene_.Spacers) AddSpacerImage(place, spacerColor);

    // The content's new height is the lowest bottom among headers, spacers and button cells, so
    // every spacer row can be scrolled into view.
    int bottom = 0;
    for (const THeaderPlace& header : grid_.Headers()) bottom = std::max(bottom, header.Top + grid_.HeaderHeight());
    for (const TMoveImage* spacer : spacerImageList_) bottom = std::max(bottom, spacer->geometry().bottom() + 1);
    for (const QPoint& place : ButtonPlaces()) bottom = std::max(bottom, place.y() + m.H);
    content_.resize(content_.width(), bottom);
    // A scroll bar that the spacers' rows brought takes room of its own.
    moveGrowth_ = ScrollBoxScrolls() && !vertScrollBarVisibleBeforeMove_ ? ScrollBarWidth() + m.M : 0;
    window_.resize(window_.width() + moveGrowth_, window_.height());
    box_.resize(box_.width() + moveGrowth_, box_.height());

    // Cleared only now, once the content and the window have their final sizes.
    arranging_ = false;
    Q_EMIT Entered();
    box_.setUpdatesEnabled(true);
}

std::vector<QPoint> TMoveMode::ButtonPlaces() const {
    // Skips the header entries at the front of Controls; what remains are the button cells in list
    // order.
    return std::vector<QPoint>(moveScene_.Controls.begin() + qsizetype(headersBefore_.size()), moveScene_.Controls.end());
}

void TMoveMode::PlaceMoveControls() {
    std::vector<THeaderPlace> headers = headersBefore_;
    // Headers keep everything they had before the move except their top, which the scene may have
    // shifted.
    for (size_t h = 0; h < headers.size(); ++h) headers[h].Top = moveScene_.Controls[h].y();
    grid_.SetHeaders(std::move(headers), grid_.HeaderWidth());
    grid_.SetPlaces(ButtonPlaces());
}

void TMoveMode::AddSpacerImage(const TSpacerPlace& place, const QColor& color) {
    const QSize size(moveScene_.Grid.W, moveScene_.Grid.H);
    auto* spacer = new TMoveImage(&content_);
    spacer->setObjectName(QStringLiteral("spacer"));
    spacer->setGeometry(QRect(place.Pos, size));
    spacer->Group = place.Group;
    spacer->Tag = place.Tag;
    spacer->setAttribute(Qt::WA_TranslucentBackground);
    spacer->setPixmap(PaintSpacerImage(size.width(), size.height(), color));
    // Deleting the spacer in FreeSpacerImages also drops this connection, so the captured pointer
    // is never used after the spacer is gone.
    connect(spacer, &TMoveImage::Entered, this, [this, spacer] { SpacerImageMouseEnter(spacer); });
    spacer->show();
    spacerImageList_.push_back(spacer);
}

void TMoveMode::FreeSpacerImages() {
    for (TMoveImage* spacer : spacerImageList_) delete spacer;
    spacerImageList_.clear();
}

// Tag 1 on the preview marks it as lying on a spacer, and entered_ of 0 or more marks it as lying
// on a button; imgMoveFromMouseLeave clears both together.
bool TMoveMode::PreviewShows() const { return entered_ >= 0 || imgMoveFrom_->Tag == 1; }

void TMoveMode::LauncherButtonMouseEnter(int target) {
    if (arranging_) return;
    if (entered_ >= 0) {
        imgMoveFromMouseLeave();
        // Withdrawing the preview hid it, and Qt entered at once whatever
        // then lay under the pointer: that Enter placed the preview.
        if (PreviewShows()) return;
    }
    imgMoveFrom_->Tag = 0;
    // The moving button's own cell and the button already previewed are not targets. Tag is
    // cleared first so that a stale spacer mark does not survive.
    if (!active_ || target < 0 || target == selected_ || target == entered_) return;
    entered_ = target;
    movedToIndex_ = target;
    // The click on the preview reads movedToIndex_ and movedToGroup_ as the drop place.
    movedToGroup_ = buttons_[size_t(target)]->Group;
    // PreviewOnButton shifts cells within the scene and returns where the preview goes;
    // PlaceMoveControls then moves the widgets to match.
    const QPoint picture = PreviewOnButton(moveScene_, target);
    PlaceMoveControls();
    panMoveFrom_->move(picture);
    panMoveFrom_->raise();
    panMoveFrom_->show();
}

void TMoveMode::SpacerImageMouseEnter(TMoveImage* spacer) {
    if (arranging_) return;
    if (PreviewShows()) {
        imgMoveFromMouseLeave();
        if (PreviewShows()) return;
    }
    if (!active_) return;
    // A spacer needs no change to the scene: the preview just covers it, and the spacer's Tag and
    // Group name the drop place.
    panMoveFrom_->move(spacer->pos());
    panMoveFrom_->raise();
    panMoveFrom_->show();
    imgMoveFrom_->Tag = 1;
    movedToIndex_ = spacer->Tag;
    movedToGroup_ = spacer->Group;
}

void TMoveMode::imgMoveFromMouseLeave() {
    if (!active_) return;
    // Both marks are cleared up front, so a re-entrant Enter set off by the hide below sees no
    // preview.
    const int entered = std::exchange(entered_, -1);
    const bool onSpacer = std::exchange(imgMoveFrom_->Tag, 0) == 1;
    if (!onSpacer && entered >= 0) {
        // Only a preview on a button shifted the scene, so only that one is withdrawn; a preview
        // on a spacer is simply hidden.
        WithdrawButtonPreview(moveScene_, buttons_[size_t(entered)]->Group);
        PlaceMoveControls();
    }
    // Last: hiding the preview enters whatever lies under the pointer at
    // once, and that Enter may place a new preview.
    panMoveFrom_->hide();
}

void TMoveMode::ScrollBoxMouseMove() {
    if (active_ && PreviewShows()) imgMoveFromMouseLeave();
}

void TMoveMode::imgMoveFromClick() {
    if (!active_) return;
    // movingButton_ tells Leave to keep the moved layout as it is. selected_ is copied first
    // because Leave resets it.
    movingButton_ = true;
    const int from = selected_;
    const int to = movedToIndex_;
    const QString group = movedToGroup_;
    Leave();
    movingButton_ = false;
    // Moved goes out after Leave has emitted Left, so listeners see the mode end before the drop.
    Q_EMIT Moved(from, to, group);
}

void TMoveMode::Leave() {
    if (!active_) return;
    active_ = false;
    box_.setUpdatesEnabled(false);
    FreeSpacerImages();
    // After a drop the launcher lays the buttons out anew.
    if (!movingButton_) {
        window_.resize(window_.width() - moveGrowth_, window_.height());
        box_.resize(box_.width() - moveGrowth_, box_.height());
        // FollowPointer, which this scroll calls, does nothing because active_ is already false.
        box_.verticalScrollBar()->setValue(0);
        grid_.SetHeaders(headersBefore_, grid_.HeaderWidth());
        grid_.SetPlaces(buttonPlacesBefore_);
        content_.resize(moveContentSize_);
    }
    // Cleared whether or not there was a drop; the next Enter takes fresh copies.
    headersBefore_.clear();
    buttonPlacesBefore_.clear();
    grid_.SetHidden(-1);
    selected_ = -1;
    entered_ = -1;
    imgMoveFrom_->Tag = 0;
    panMoveFrom_->hide();
    Q_EMIT Left();
    box_.setUpdatesEnabled(true);
}
