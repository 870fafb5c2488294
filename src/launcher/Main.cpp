#include "launcher/Main.h"

#include "config/Errors.h"
#include "config/Messages.h"
#include "config/Scaling.h"
#include "launcher/BottomBarLayout.h"
#include "launcher/ButtonLayout.h"
#include "launcher/Fonts.h"
#include "launcher/GlyphList.h"
#include "launcher/GroupHeader.h"
#include "launcher/HtmlLabelText.h"
#include "launcher/LauncherButton.h"
#include "launcher/Placement.h"
#include "launcher/ProductIcon.h"
#include "launcher/ShowAnimation.h"
#include "launcher/TargetOpening.h"
#include "edgepanel/Balloon.h"
#include "edgepanel/Hover.h"
#include "platform/foreground.h"
#include "platform/icons.h"
#include "platform/mouse_hook.h"
#include "platform/power.h"
#include "updates/InstallerStart.h"
#include "updates/SignatureCheck.h"
#include "updates/UpdateThreads.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kNoAccess = QStringLiteral("You do not have access rights to alter the settings.");

QScreen* ScreenNearest(const QPoint& point) {
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const qint64 dx = point.x() < g.left() ? g.left() - point.x() : std::max(0, point.x() - g.right());
        const qint64 dy = point.y() < g.top() ? g.top() - point.y() : std::max(0, point.y() - g.bottom());
        const qint64 distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

}  // namespace

int TfrmMain::PixelsPerInch(const QScreen* screen) {
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

TfrmMain::TfrmMain(TConfig& config, IMessages& messages) : QWidget(nullptr), config_(config), messages_(messages) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tabrino"));
    setWindowIcon(ProductIcon());
    // No taskbar entry, no frame: the launcher is reached through the edge
    // panel, the tray icon or a second start.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFont(OpenSansPixels(13));

    config_.Location = ChooseSettingsFolder();
    config_.Settings.LoadSettings(config_.SettingsFolder(), TFontSpec(), messages_);
    TaskbarPosition = platform::DetectTaskbarPosition();
    skins_.Activate(config_.Settings.Theme);
    CurrentMonitor = ScreenNearest(QPoint(0, 0));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollContent_ = new QWidget();
    scrollContent_->setObjectName(QStringLiteral("ScrollContent"));
    ScrollBox->setWidget(scrollContent_);
    ScrollBox->setWidgetResizable(false);

    panBottom = new QWidget(this);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    panBottom->setAttribute(Qt::WA_StyledBackground);
    auto makeToolButton = [this](const char* name, const QString& hint) {
        auto* button = new QToolButton(panBottom);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        return button;
    };
    sbAdd = makeToolButton("sbAdd", QStringLiteral("Add Button"));
    sbSetup = makeToolButton("sbSetup", QStringLiteral("Settings"));
    connect(sbSetup, &QToolButton::clicked, this, &TfrmMain::miSettingsClick);
    sbCancelMove = makeToolButton("sbCancelMove", QString());
    sbCancelMove->setText(QStringLiteral("Cancel Move"));
    sbCancelMove->setFont(OpenSansPixels(11));
    sbCancelMove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbCancelMove->hide();
    htmTabrino = new QLabel(panBottom);
    htmTabrino->setObjectName(QStringLiteral("htmTabrino"));
    htmTabrino->setTextFormat(Qt::RichText);
    lblUpdate1 = new QLabel(QStringLiteral("New update available."), panBottom);
    lblUpdate1->setObjectName(QStringLiteral("lblUpdate1"));
    lblUpdate1->setAlignment(Qt::AlignRight);
    lblUpdate1->hide();
    lblUpdate2 = new QLabel(QStringLiteral("<a href=\"a\">Click here</a> to install."), panBottom);
    lblUpdate2->setObjectName(QStringLiteral("lblUpdate2"));
    lblUpdate2->setAlignment(Qt::AlignRight);
    lblUpdate2->setTextFormat(Qt::RichText);
    lblUpdate2->hide();
    connect(lblUpdate2, &QLabel::linkActivated, this, &TfrmMain::lblUpdate2LinkClick);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive) ApplicationEventsDeactivate();
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &TfrmMain::ScreensChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TfrmMain::ScreensChanged);
    MouseLogger = std::make_unique<platform::MouseHook>([this](int x, int y) { MouseLoggerMouseMove(QPoint(x, y)); });
    platform::ListenForPowerEvents([this] {
        if (Hover) Hover->ResumeRepaint();
    });

    LoadButtons(config_.ButtonList, config_.SettingsFolder(), config_.Settings.Groups);
    CreateTray();

    tmrStartup = new QTimer(this);
    tmrStartup->setSingleShot(true);
    tmrStartup->setInterval(100);
    connect(tmrStartup, &QTimer::timeout, this, &TfrmMain::tmrStartupTimer);
    tmrStartup->start();
}

TfrmMain::~TfrmMain() {
    if (WebUpdateThread) WebUpdateThread->Stop();
    WebUpdateThread.reset();
    platform::StopPowerEvents();
    MouseLogger.reset();
    FreeBalloon();
    // The controls go with the window; the records with the list.
    for (auto& option : config_.ButtonList) option->Button = nullptr;
    config_.ButtonList.clear();
    delete popTray;
}

void TfrmMain::CreateTray() {
    popTray = new QMenu();
    popTray->setObjectName(QStringLiteral("popTray"));
    popTray->setFont(OpenSansPixels(13));
    connect(popTray->addAction(QStringLiteral("Show Tabrino")), &QAction::triggered, this,
            &TfrmMain::DisplayTabrino);
    connect(popTray->addAction(QStringLiteral("Settings")), &QAction::triggered, this, &TfrmMain::miSettingsClick);
    connect(popTray->addAction(QStringLiteral("About")), &QAction::triggered, this, &TfrmMain::AboutRequested);
    connect(popTray->addAction(QStringLiteral("Exit")), &QAction::triggered, qApp, &QApplication::quit);
    connect(popTray, &QMenu::aboutToShow, this, &TfrmMain::popTrayPopup);

    CoolTrayIcon = new QSystemTrayIcon(ProductIcon(), this);
    CoolTrayIcon->setToolTip(QStringLiteral("Tabrino"));
    CoolTrayIcon->setContextMenu(popTray);
    connect(CoolTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) DisplayTabrino();
    });
    // Without a tray (a bare X server) the icon simply does not show.
    CoolTrayIcon->show();
}

void TfrmMain::popTrayPopup() {
    popTray->setFont(MakeFont(TFontSpec(), MulDiv(10, PixelsPerInch(CurrentMonitor), 96)));
}

void TfrmMain::miSettingsClick() {
    if (config_.SettingsReadOnly()) {
        messages_.ShowWarning(kNoAccess);
        return;
    }
    Q_EMIT SettingsRequested();
}

void TfrmMain::tmrStartupTimer() {
    MouseLogger->SetActive(true);
    MouseLoggerMouseMove(QCursor::pos());
    OldPixelsPerInch = PixelsPerInch(CurrentMonitor);
    if (OldPixelsPerInch != 96) ReformatFormOnDisplay = true;
    DisplayButtons(false, false, true);
    HideTabrino();
    if (config_.Settings.FirstRun && Hover) {
        Balloon = new TfrmBalloon(this, *Hover, TaskbarPosition, PixelsPerInch(CurrentMonitor));
        Balloon->show();
    }
    imageLists_.SelectSystemImageList(false, platform::LargeIconSize(PixelsPerInch(CurrentMonitor)));
    Started = true;
    WebUpdateThread = std::make_unique<TWebUpdateThread>(TUpdateSources::Defaults());
    WebUpdateThread->OnDownloadReady = [this](const QString& path) { ReportDownloadReady(path); };
    WebUpdateThread->start(QThread::LowestPriority);
    Q_EMIT StartupFinished();
}

void TfrmMain::ReportDownloadReady(const QString& path) {
    UpdateDownloadFile = path;
    lblUpdate1->show();
    lblUpdate2->show();
}

void TfrmMain::lblUpdate2LinkClick() {
    const QString parameters = InstallerParameters(QString::fromStdU16String(platform::GetProgramFolder()));
    if (StartVerifiedInstaller(UpdateDownloadFile, parameters, ReleasePublicKey())) {
        close();
        QApplication::quit();
        return;
    }
    lblUpdate1->hide();
    lblUpdate2->hide();
    messages_.ShowWarning(QStringLiteral("The downloaded install file cannot be run.\r\n\r\n"
                                         "Tabrino will try to download the update again in the background."));
    QFile::remove(UpdateDownloadFile);
    if (WebUpdateThread) WebUpdateThread->RestartWebUpdateThread();
}

void TfrmMain::MouseLoggerMouseMove(const QPoint& point) {
    CurrentMonitor = ScreenNearest(point);
    const int number = int(QGuiApplication::screens().indexOf(CurrentMonitor));
    if (number == CurrentMonitorNum) return;
    FreeBalloon();
    CurrentMonitorNum = number;
    if (Hover) Hover->PositionOnScreen();
    if (isVisible()) return;
    const int ppi = PixelsPerInch(CurrentMonitor);
    if (ppi == OldPixelsPerInch) {
        DisplayButtons(false, false, false);
    } else {
        ReformatFormOnDisplay = true;
        OldPixelsPerInch = ppi;
    }
}

int TfrmMain::ScrollBarWidth() const { return ScrollBox->verticalScrollBar()->sizeHint().width(); }

void TfrmMain::DisplayButtons(bool KeepVisible, bool ReturnVisible, bool GetIcons) {
    if (!KeepVisible) hide();
    const TSettings& settings = config_.Settings;
    const int ppi = PixelsPerInch(CurrentMonitor);
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    MaxScreenHeight = CurrentMonitor ? CurrentMonitor->availableGeometry().height() : 768;
    const QFont headerFont = MakeFont(settings.HeaderFont, m.HeaderFontSize);
    const QFont buttonFont = MakeFont(settings.ButtonFont, m.ButtonFontSize);

    for (QObject* child : scrollContent_->children())
        if (qobject_cast<TLauncherButton*>(child) || qobject_cast<TfraGroupHeader*>(child)) delete child;

    if (GetIcons) {
        FetchButtonIcons(config_.ButtonList, imageLists_, settings.ButtonImageSize == 32,
                         platform::LargeIconSize(ppi), platform::SmallIconSize(ppi));
    }

    QStringList groups;
    groups.reserve(qsizetype(config_.ButtonList.size()));
    for (const auto& option : config_.ButtonList) groups << option->Group;
    QLabel probe;
    probe.setFont(headerFont);
    probe.setText(QStringLiteral("Xg"));
    const int headerHeight = probe.sizeHint().height();
    const TButtonLayout layout = LayoutButtons(m, groups, headerHeight, MaxScreenHeight,
                                               BottomButtonHeight(ppi), ScrollBarWidth());

    const QColor ruleColor = skins_.ButtonTextColor();
    for (const THeaderPlace& place : layout.Headers) {
        auto* header = new TfraGroupHeader(scrollContent_, place.Group, headerFont, ruleColor);
        header->setGeometry(0, place.Top, layout.ScrollBoxWidth, header->height());
        header->SetHeight();
        header->show();
    }
    const bool imageLeft = settings.ButtonImagePosition == 1;
    for (size_t i = 0; i < config_.ButtonList.size(); ++i) {
        TButtonOption& option = *config_.ButtonList[i];
        const TButtonPlace& place = layout.Buttons[i];
        auto* button = new TLauncherButton(scrollContent_, option.Caption, buttonFont, imageLeft);
        button->setGeometry(place.Left, place.Top, m.W, m.H);
        button->SetImage(option.PNGImage);
        connect(button, &QToolButton::clicked, this, [this, button] { LauncherButtonClick(button); });
        option.Button = button;
        option.ColIndex = place.ColIndex;
        button->show();
    }

    resize(layout.WindowWidth, layout.WindowHeight);
    ScrollBox->setGeometry(m.M, m.M, layout.ScrollBoxWidth, layout.ScrollBoxHeight);
    const int contentHeight = layout.Buttons.empty() ? 0 : layout.Buttons.back().Top + m.H;
    scrollContent_->resize(layout.ScrollBoxWidth - (layout.Scrolls ? ScrollBarWidth() : 0), contentHeight);
    ActualFormWidth = layout.WindowWidth;
    PositionBottomPanel();

    if (!KeepVisible && Started && CurrentMonitor) {
        const QRect monitor = CurrentMonitor->geometry();
        move(monitor.left() + RoundHalfEven(monitor.width() / 2.0 - ActualFormWidth / 2.0),
             LauncherTop(TaskbarPosition, monitor, height()));
        if (ReturnVisible) show();
    }
}

TfraGroupHeader* TfrmMain::FindGroupHeader(const QString& group) const {
    for (QObject* child : scrollContent_->children())
        if (auto* header = qobject_cast<TfraGroupHeader*>(child); header && header->Group() == group) return header;
    return nullptr;
}

void TfrmMain::ArrangeButtons() {
    const TSettings& settings = config_.Settings;
    const int ppi = PixelsPerInch(CurrentMonitor);
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    ScrollBox->verticalScrollBar()->setValue(0);

    QStringList groups;
    for (const auto& option : config_.ButtonList) groups << option->Group;
    int headerHeight = 0;
    for (QObject* child : scrollContent_->children())
        if (auto* header = qobject_cast<TfraGroupHeader*>(child)) headerHeight = header->height();
    const TButtonLayout layout = LayoutButtons(m, groups, headerHeight, MaxScreenHeight,
                                               BottomButtonHeight(ppi), ScrollBarWidth());

    QSet<QString> used;
    for (const THeaderPlace& place : layout.Headers) {
        used.insert(place.Group);
        if (TfraGroupHeader* header = FindGroupHeader(place.Group); header && header->pos() != QPoint(0, place.Top))
            header->move(0, place.Top);
    }
    for (size_t i = 0; i < config_.ButtonList.size(); ++i) {
        TButtonOption& option = *config_.ButtonList[i];
        auto* button = qobject_cast<QWidget*>(option.Button);
        const QPoint target(layout.Buttons[i].Left, layout.Buttons[i].Top);
        if (button && button->pos() != target) button->move(target);
        option.ColIndex = layout.Buttons[i].ColIndex;
    }
    const QObjectList children = scrollContent_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* header = qobject_cast<TfraGroupHeader*>(*it); header && !used.contains(header->Group())) delete header;

    resize(layout.WindowWidth, layout.WindowHeight);
    ScrollBox->setGeometry(m.M, m.M, layout.ScrollBoxWidth, layout.ScrollBoxHeight);
    const int contentHeight = layout.Buttons.empty() ? 0 : layout.Buttons.back().Top + m.H;
    scrollContent_->resize(layout.ScrollBoxWidth - (layout.Scrolls ? ScrollBarWidth() : 0), contentHeight);
    for (QObject* child : scrollContent_->children())
        if (auto* header = qobject_cast<TfraGroupHeader*>(child)) header->resize(layout.ScrollBoxWidth, header->height());
    ActualFormWidth = layout.WindowWidth;
    PositionBottomPanel();
}

void TfrmMain::PositionBottomPanel() {
    const int ppi = PixelsPerInch(CurrentMonitor);
    TBottomBarInput in;
    in.WindowWidth = width();
    in.WindowHeight = height();
    in.Margin = MulDiv(config_.Settings.ButtonMargin, ppi, 96);
    in.Ppi = ppi;
    in.Update1Width = lblUpdate1->sizeHint().width();
    in.Update2Width = lblUpdate2->sizeHint().width();
    in.CancelMoveWidth = sbCancelMove->sizeHint().width();

    const int glyphSize = MulDiv(14, ppi, 96);
    const QColor glyphColor = skins_.ButtonTextColor();
    sbAdd->setIcon(GlyphIcon(glyph::AddButton, glyphColor, glyphSize));
    sbSetup->setIcon(GlyphIcon(glyph::Settings, glyphColor, glyphSize));
    sbCancelMove->setIcon(GlyphIcon(glyph::CancelMove, glyphColor, glyphSize));
    sbAdd->setIconSize(QSize(glyphSize, glyphSize));
    sbSetup->setIconSize(QSize(glyphSize, glyphSize));

    // The label's height depends on its caption, which depends on the dpi.
    const TBottomBarLayout first = LayoutBottomBar(in, QStringLiteral(TABRINO_VERSION));
    htmTabrino->setText(HtmlSubsetToRichText(first.ProductCaption));
    htmTabrino->adjustSize();
    in.ProductLabelHeight = htmTabrino->height();
    const TBottomBarLayout bar = LayoutBottomBar(in, QStringLiteral(TABRINO_VERSION));

    panBottom->setGeometry(bar.Panel);
    if (!sbCancelMove->isHidden()) {
        sbCancelMove->setGeometry(bar.CancelMove);
        return;
    }
    sbSetup->setGeometry(bar.Setup);
    sbAdd->setGeometry(bar.Add);
    lblUpdate1->adjustSize();
    lblUpdate2->adjustSize();
    lblUpdate1->move(bar.Update1);
    lblUpdate2->move(bar.Update2);
    htmTabrino->move(bar.ProductLabel);
}

void TfrmMain::DisplayTabrino() {
    if (Balloon && Balloon->isVisible()) FreeBalloon();
    if (ReformatFormOnDisplay) {
        DisplayButtons(false, false, true);
        ReformatFormOnDisplay = false;
    }
    if (!CurrentMonitor) return;
    const QRect monitor = CurrentMonitor->geometry();
    move(LauncherLeft(config_.Settings.EdgePanelOffset, monitor, ActualFormWidth),
         LauncherTop(TaskbarPosition, monitor, height()));
    ScrollBox->verticalScrollBar()->setValue(0);
    setFocus();
    ShowAnimated(this, config_.Settings.DisplayAnimation, TaskbarPosition);
    if (Hover) Hover->hide();
    platform::TakeForeground(winId());
    MouseLogger->SetActive(false);
}

void TfrmMain::HideTabrino() {
    hide();
    if (Hover) Hover->show();
    MouseLogger->SetActive(true);
}

void TfrmMain::ApplicationEventsDeactivate() {
    // A modal dialog over the launcher closes itself and hides the launcher.
    if (isVisible() && !QApplication::activeModalWidget()) HideTabrino();
}

void TfrmMain::FreeBalloon() {
    delete Balloon.data();
    Balloon = nullptr;
}

void TfrmMain::ScreensChanged() {
    // A monitor came or went: place everything again on the monitor under
    // the pointer, so that nothing is left off-screen.
    CurrentMonitorNum = -1;
    MouseLoggerMouseMove(QCursor::pos());
    if (isVisible()) DisplayTabrino();
}

void TfrmMain::LauncherButtonClick(QObject* button) {
    const int index = ButtonIndexOfControl(config_.ButtonList, button);
    const TButtonOption* option = index >= 0 ? config_.ButtonList[size_t(index)].get() : nullptr;
    const TButtonClickAction action = ButtonClickAction(option, MoveMode);
    if (action.Kind == TButtonClickKind::Ignore) return;
    HideTabrino();
    PerformButtonClickAction(action, messages_);
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        HideTabrino();
        return;
    }
    QWidget::keyPressEvent(event);
}
