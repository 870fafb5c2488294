#include "edgepanel/Hover.h"

#include "ui/EdgePanelImage.h"
#include "edgepanel/EdgePanelPlacement.h"
#include "edgepanel/PanelWindow.h"
#include "ui/AccessiblePress.h"
#include "ui/ScreenContext.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TfrmHover::TfrmHover(const TScreenContext& screen, const TSettings& settings)
    : QWidget(nullptr, PanelWindowFlags()),
      screen_(screen),
      settings_(settings) {
    setObjectName(QStringLiteral("frmHover"));
    setWindowTitle(QStringLiteral("Tabrino"));
    // A screen reader finds the tab by name and presses it as a button,
    // whatever the display action.
    SetAccessiblePress(this, QAccessible::Button, [this] { ShowLauncher(); });
    setAccessibleName(QStringLiteral("Tabrino"));
    setAccessibleDescription(tr("Shows the launcher"));
    // Showing the panel must not take the keyboard from the user's program.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture covers the whole window, so no skin background is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    setAcceptDrops(true);
    stayOnTop_ = std::make_unique<platform::StayOnTop>([this] { return StayOnTopWanted(); }, [this] { raise(); });
}

QRect TfrmHover::MonitorRect() const {
    const QScreen* screen = screen_.MonitorOrPrimary();
    return screen ? screen->geometry() : QRect();
}

void TfrmHover::RepaintEdgePanel() {
    drawnTaskbar_ = screen_.TaskbarPosition();
    const QSize size = EdgePanelSize(settings_.EdgePanelWidth, settings_.EdgePanelHeight, MonitorRect().size());
    DrawEdgePanelImage(backBitmap_, size.width(), size.height(), settings_.EdgePanelColor, TransparentColor,
                       settings_.EdgePanelOffset, drawnTaskbar_);
    setFixedSize(backBitmap_.size());
    setMask(ShapeFromKeyColor(backBitmap_, TransparentColor));
    update();
}

void TfrmHover::PositionOnScreen() {
    // A monitor narrower or lower than the panel asks for a smaller one.
    const bool sizeChanged =
        EdgePanelSize(settings_.EdgePanelWidth, settings_.EdgePanelHeight, MonitorRect().size()) != size();
    if (screen_.TaskbarPosition() != drawnTaskbar_ || sizeChanged) RepaintEdgePanel();
    if (const QScreen* screen = screen_.CurrentMonitor()) {
        const QRect monitor = screen->geometry();
        move(EdgePanelLeft(monitor, width(), settings_.EdgePanelOffset),
             EdgePanelTop(monitor, height(), screen_.TaskbarPosition()));
    }
    update();
}

void TfrmHover::ResumeRepaint() {
    RepaintEdgePanel();
    repaint();
}

void TfrmHover::SettingsChanged() {
    // Colour, size and offset may all have changed, here or elsewhere: the
    // tab is drawn and placed again now, not at its next showing.
    RepaintEdgePanel();
    if (isVisible()) PositionOnScreen();
}

void TfrmHover::AboutClosed() {
    if (StayOnTopWanted()) raise();
}

void TfrmHover::showEvent(QShowEvent* event) {
    RepaintEdgePanel();
    PositionOnScreen();
    stayOnTop_->Watch(winId());
    QWidget::showEvent(event);
}

void TfrmHover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, backBitmap_);
}

void TfrmHover::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) imgMainClick();
    event->accept();
}

void TfrmHover::enterEvent(QEnterEvent* event) {
    imgMainMouseEnter();
    QWidget::enterEvent(event);
}

void TfrmHover::dragEnterEvent(QDragEnterEvent* event) {
    ShowLauncher();
    // The panel itself takes nothing.
    event->ignore();
}

void TfrmHover::imgMainClick() {
    if (settings_.MouseDisplayAction == 1) ShowLauncher();
}

void TfrmHover::imgMainMouseEnter() {
    if (settings_.MouseDisplayAction == 0) ShowLauncher();
}

void TfrmHover::ShowLauncher() {
    // A panel that is hidden stands for a launcher that shows.
    if (isVisible()) Q_EMIT ShowRequested();
}

bool TfrmHover::StayOnTopWanted() const { return isVisible() && !(about_ && about_->isVisible()); }
