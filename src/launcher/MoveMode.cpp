#include "launcher/MoveMode.h"

#include "launcher/GroupHeader.h"
#include "launcher/MoveImage.h"
#include "launcher/MovePictures.h"
#include "layout/ButtonLayout.h"

#include <QHash>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

TMoveMode::TMoveMode(QWidget& window, QScrollArea& box, QWidget& content, const TButtonList& buttons)
    : QObject(&window), window_(window), box_(box), content_(content), buttons_(buttons) {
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
    box_.viewport()->installEventFilter(this);
    content_.installEventFilter(this);
}

bool TMoveMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && active_) {
        auto* parent = static_cast<QWidget*>(watched);
        QWidget* child = parent->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        while (child && child->parentWidget() != &content_) child = child->parentWidget();
        if (!child || qobject_cast<TfraGroupHeader*>(child)) ScrollBoxMouseMove();
    }
    return QObject::eventFilter(watched, event);
}

bool TMoveMode::ScrollBoxScrolls() const { return content_.height() > box_.height(); }

int TMoveMode::ScrollBarWidth() const { return box_.verticalScrollBar()->sizeHint().width(); }

void TMoveMode::Enter(QToolButton* button, const TScaledMetrics& m, const QColor& spacerColor) {
    const int index = ButtonIndexOfControl(buttons_, button);
    if (active_ || index < 0) return;
    active_ = true;
    movingButton_ = false;
    selectedButton_ = button;

    // The picture of the moving button, framed, ready at its cell.
    panMoveFrom_->setGeometry(button->geometry());
    imgMoveFrom_->setGeometry(0, 0, m.W, m.H);
    QPixmap picture = content_.grab(button->geometry());
    DrawMoveFrame(picture);
    imgMoveFrom_->setPixmap(picture);
    panMoveFrom_->raise();
    moveModeEnteredControl_ = nullptr;
    imgMoveFrom_->Tag = 0;

    box_.verticalScrollBar()->setValue(0);
    moveControls_.clear();
    moveScene_ = TMoveScene();
    moveScene_.Grid = {m.W, m.H, m.S, m.I, m.C};
    moveScene_.Selected = index;
    QHash<const QObject*, int> controlIndex;
    for (QObject* child : content_.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == panMoveFrom_) continue;
        controlIndex.insert(widget, int(moveControls_.size()));
        moveControls_.emplace_back(widget, widget->pos());
        moveScene_.Controls.push_back(widget->pos());
    }
    for (const auto& option : buttons_)
        moveScene_.Options.push_back({option->Group, controlIndex.value(option->Button, -1), option->ColIndex, {}});

    vertScrollBarVisibleBeforeMove_ = ScrollBoxScrolls();
    moveContentSize_ = content_.size();
    box_.setUpdatesEnabled(false);
    EnterMoveScene(moveScene_);
    PlaceMoveControls();
    for (const TSpacerPlace& place : moveScene_.Spacers) AddSpacerImage(place, spacerColor);
    button->hide();

    int bottom = 0;
    for (QObject* child : content_.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != panMoveFrom_)
            bottom = std::max(bottom, widget->geometry().bottom() + 1);
    content_.resize(content_.width(), bottom);
    // A scroll bar that the spacers' rows brought takes room of its own.
    moveGrowth_ = ScrollBoxScrolls() && !vertScrollBarVisibleBeforeMove_ ? ScrollBarWidth() + m.M : 0;
    window_.resize(window_.width() + moveGrowth_, window_.height());
    box_.resize(box_.width() + moveGrowth_, box_.height());

    Q_EMIT Entered();
    box_.setUpdatesEnabled(true);
}

void TMoveMode::PlaceMoveControls() {
    for (size_t c = 0; c < moveControls_.size(); ++c) {
        QWidget* widget = moveControls_[c].first;
        if (widget->pos() == moveScene_.Controls[c]) continue;
        widget->move(moveScene_.Controls[c]);
        widget->raise();
    }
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
    connect(spacer, &TMoveImage::Entered, this, [this, spacer] { SpacerImageMouseEnter(spacer); });
    spacer->show();
    spacerImageList_.push_back(spacer);
}

void TMoveMode::FreeSpacerImages() {
    for (TMoveImage* spacer : spacerImageList_) delete spacer;
    spacerImageList_.clear();
}

void TMoveMode::LauncherButtonMouseEnter(QToolButton* button) {
    if (moveModeEnteredControl_) imgMoveFromMouseLeave();
    imgMoveFrom_->Tag = 0;
    if (!active_ || button == selectedButton_ || button == moveModeEnteredControl_) return;
    const int target = ButtonIndexOfControl(buttons_, button);
    if (target < 0) return;
    moveModeEnteredControl_ = button;
    movedToIndex_ = target;
    movedToGroup_ = buttons_[size_t(target)]->Group;
    const QPoint picture = PreviewOnButton(moveScene_, target);
    PlaceMoveControls();
    panMoveFrom_->move(picture);
    panMoveFrom_->raise();
    panMoveFrom_->show();
}

void TMoveMode::SpacerImageMouseEnter(TMoveImage* spacer) {
    if (moveModeEnteredControl_ || imgMoveFrom_->Tag == 1) imgMoveFromMouseLeave();
    if (!active_) return;
    panMoveFrom_->move(spacer->pos());
    panMoveFrom_->raise();
    panMoveFrom_->show();
    imgMoveFrom_->Tag = 1;
    movedToIndex_ = spacer->Tag;
    movedToGroup_ = spacer->Group;
}

void TMoveMode::imgMoveFromMouseLeave() {
    if (!active_) return;
    if (imgMoveFrom_->Tag == 1) {
        panMoveFrom_->hide();
        imgMoveFrom_->Tag = 0;
        return;
    }
    if (moveModeEnteredControl_) {
        const int entered = ButtonIndexOfControl(buttons_, moveModeEnteredControl_);
        if (entered >= 0) WithdrawButtonPreview(moveScene_, buttons_[size_t(entered)]->Group);
        PlaceMoveControls();
    }
    panMoveFrom_->hide();
    moveModeEnteredControl_ = nullptr;
}

void TMoveMode::ScrollBoxMouseMove() {
    if (active_ && (moveModeEnteredControl_ || imgMoveFrom_->Tag == 1)) imgMoveFromMouseLeave();
}

void TMoveMode::imgMoveFromClick() {
    if (!active_) return;
    movingButton_ = true;
    selectedButton_->move(panMoveFrom_->pos());
    const int from = ButtonIndexOfControl(buttons_, selectedButton_);
    const int to = movedToIndex_;
    const QString group = movedToGroup_;
    Leave();
    movingButton_ = false;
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
        box_.verticalScrollBar()->setValue(0);
        for (const auto& [widget, pos] : moveControls_) widget->move(pos);
        content_.resize(moveContentSize_);
    }
    moveControls_.clear();
    if (selectedButton_) selectedButton_->show();
    selectedButton_ = nullptr;
    moveModeEnteredControl_ = nullptr;
    imgMoveFrom_->Tag = 0;
    panMoveFrom_->hide();
    Q_EMIT Left();
    box_.setUpdatesEnabled(true);
}
