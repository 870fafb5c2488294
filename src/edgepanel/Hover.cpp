#include "edgepanel/Hover.h"

#include "ui/EdgePanelImage.h"
#include "edgepanel/EdgePanelPlacement.h"
#include "launcher/Main.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TfrmHover::TfrmHover(TfrmMain& main)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      main_(main) {
    setObjectName(QStringLiteral("frmHover"));
    setWindowTitle(QStringLiteral("Tabrino"));
    // Showing the panel must not take the keyboard from the user's program.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture covers the whole window, so no skin background is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    tmrStayOnTop = std::make_unique<platform::StayOnTop>([this] { return StayOnTopWanted(); }, [this] { raise(); });
}

QRect TfrmHover::MonitorRect() const {
    const QScreen* screen = main_.CurrentMonitor ? main_.CurrentMonitor : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void TfrmHover::RepaintEdgePanel() {
    OldTaskbarPosition = main_.TaskbarPosition;
    const TSettings& settings = main_.Config().Settings;
    const QSize size = EdgePanelSize(settings.EdgePanelWidth, settings.EdgePanelHeight, MonitorRect().size());
    DrawEdgePanelImage(BackBitmap_, size.width(), size.height(), settings.EdgePanelColor, TransparentColor,
                       settings.EdgePanelOffset, main_.TaskbarPosition);
    setFixedSize(BackBitmap_.size());
    setMask(ShapeFromKeyColor(BackBitmap_, TransparentColor));
    update();
}

void TfrmHover::PositionOnScreen() {
    main_.TaskbarPosition = platform::DetectTaskbarPosition();
    const TSettings& settings = main_.Config().Settings;
    // A monitor narrower or lower than the panel asks for a smaller one.
    const bool sizeChanged =
        EdgePanelSize(settings.EdgePanelWidth, settings.EdgePanelHeight, MonitorRect().size()) != size();
    if (main_.TaskbarPosition != OldTaskbarPosition || sizeChanged) RepaintEdgePanel();
    if (main_.CurrentMonitor) {
        const QRect monitor = main_.CurrentMonitor->geometry();
        move(EdgePanelLeft(monitor, width(), settings.EdgePanelOffset),
             EdgePanelTop(monitor, height(), main_.TaskbarPosition));
    }
    update();
}

void TfrmHover::ResumeRepaint() {
    RepaintEdgePanel();
    repaint();
}

void TfrmHover::showEvent(QShowEvent* event) {
    RepaintEdgePanel();
    PositionOnScreen();
    tmrStayOnTop->Watch(winId());
    QWidget::showEvent(event);
}

void TfrmHover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, BackBitmap_);
}

void TfrmHover::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) imgMainClick();
    event->accept();
}

void TfrmHover::enterEvent(QEnterEvent* event) {
    imgMainMouseEnter();
    QWidget::enterEvent(event);
}

void TfrmHover::imgMainClick() {
    if (main_.Config().Settings.MouseDisplayAction == 1) ShowLauncher();
}

void TfrmHover::imgMainMouseEnter() {
    if (main_.Config().Settings.MouseDisplayAction == 0) ShowLauncher();
}

void TfrmHover::ShowLauncher() {
    if (isVisible() && !main_.isVisible()) main_.DisplayTabrino();
}

bool TfrmHover::StayOnTopWanted() const {
    return isVisible() && !main_.isVisible() && !(IsAboutVisible && IsAboutVisible());
}
