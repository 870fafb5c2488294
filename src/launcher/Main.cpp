#include "launcher/Main.h"

#include "config/Messages.h"
#include "config/Scaling.h"
#include "layout/BottomBarLayout.h"
#include "layout/ButtonLayout.h"
#include "ui/Fonts.h"
#include "ui/GlyphList.h"
#include "launcher/GroupHeader.h"
#include "layout/HtmlLabelText.h"
#include "ui/LauncherButton.h"
#include "launcher/MoveImage.h"
#include "launcher/MovePictures.h"
#include "layout/Placement.h"
#include "ui/ProductIcon.h"
#include "launcher/ShowAnimation.h"
#include "launcher/TargetOpening.h"
#include "edgepanel/Balloon.h"
#include "edgepanel/Hover.h"
#include "platform/desktop.h"
#include "platform/foreground.h"
#include "platform/icons.h"
#include "platform/mouse_hook.h"
#include "platform/power.h"
#include "updates/InstallerStart.h"
#include "updates/SignatureCheck.h"
#include "updates/StoredTexts.h"
#include "updates/UpdateThreads.h"
#include "updates/VersionCompare.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmapCache>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString kNoAccess = QStringLiteral("You do not have access rights to alter the settings.");
const QString kNoAccessToAdd = QStringLiteral("You do not have access rights to add buttons.");

}  // namespace

TfrmMain::TfrmMain(TConfigStore& store, TScreenContext& screen, IMessages& messages)
    : QWidget(nullptr), store_(store), config_(store.Config()), screen_(screen), messages_(messages) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tabrino"));
    setWindowIcon(ProductIcon());
    // No taskbar entry, no frame: the launcher is reached through the edge
    // panel, the tray icon or a second start.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFont(OpenSansPixels(13));

    // Armed first, so that the 100 ms run while this window and the dialogs
    // are being made rather than after them.
    tmrStartup = new QTimer(this);
    tmrStartup->setSingleShot(true);
    tmrStartup->setInterval(100);
    connect(tmrStartup, &QTimer::timeout, this, &TfrmMain::tmrStartupTimer);
    tmrStartup->start();

    store_.LoadSettings();
    skins_.Activate(config_.Settings.Theme);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // Only a grid wider than the monitor, from a hand-edited ColCount or
    // button width, scrolls sideways.
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollContent_ = new QWidget();
    scrollContent_->setObjectName(QStringLiteral("ScrollContent"));
    ScrollBox->setWidget(scrollContent_);
    ScrollBox->setWidgetResizable(false);
    // Only Esc does anything: neither the scroll box nor its bar may take
    // the keys from a click.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);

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
    connect(sbAdd, &QToolButton::clicked, this, &TfrmMain::sbAddClick);
    sbSetup = makeToolButton("sbSetup", QStringLiteral("Settings"));
    connect(sbSetup, &QToolButton::clicked, this, &TfrmMain::miSettingsClick);
    sbCancelMove = makeToolButton("sbCancelMove", QString());
    connect(sbCancelMove, &QToolButton::clicked, this, &TfrmMain::sbCancelMoveClick);
    sbCancelMove->setText(QStringLiteral("Cancel Move"));
    sbCancelMove->setFont(OpenSansPixels(11));
    sbCancelMove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbCancelMove->hide();
    htmTabrino = new QLabel(panBottom);
    htmTabrino->setObjectName(QStringLiteral("htmTabrino"));
    htmTabrino->setTextFormat(Qt::RichText);
    htmTabrino->installEventFilter(this);
    lblUpdate1 = new QLabel(QStringLiteral("New update available."), panBottom);
    lblUpdate1->setObjectName(QStringLiteral("lblUpdate1"));
    lblUpdate1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUpdate1->hide();
    lblUpdate2 = new QLabel(QStringLiteral("<a href=\"a\">Click here</a> to install."), panBottom);
    lblUpdate2->setObjectName(QStringLiteral("lblUpdate2"));
    lblUpdate2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUpdate2->setTextFormat(Qt::RichText);
    lblUpdate2->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lblUpdate2->setFocusPolicy(Qt::NoFocus);
    lblUpdate2->hide();
    connect(lblUpdate2, &QLabel::linkActivated, this, &TfrmMain::lblUpdate2LinkClick);

    // The wheel steps the scroll box itself; moving over empty space or a
    // header withdraws a move preview.
    ScrollBox->viewport()->installEventFilter(this);
    ScrollBox->verticalScrollBar()->installEventFilter(this);
    ScrollBox->viewport()->setMouseTracking(true);
    scrollContent_->setMouseTracking(true);
    scrollContent_->installEventFilter(this);

    panMoveFrom = new QWidget(scrollContent_);
    panMoveFrom->setObjectName(QStringLiteral("panMoveFrom"));
    panMoveFrom->hide();
    imgMoveFrom = new TMoveImage(panMoveFrom);
    imgMoveFrom->setObjectName(QStringLiteral("imgMoveFrom"));
    connect(imgMoveFrom, &TMoveImage::Left, this, &TfrmMain::imgMoveFromMouseLeave);
    connect(imgMoveFrom, &TMoveImage::Clicked, this, &TfrmMain::imgMoveFromClick);

    popButton = new QMenu(this);
    popButton->setObjectName(QStringLiteral("popButton"));
    connect(popButton->addAction(QStringLiteral("Edit Button")), &QAction::triggered, this,
            &TfrmMain::miEditButtonClick);
    connect(popButton->addAction(QStringLiteral("Move Button")), &QAction::triggered, this,
            &TfrmMain::miMoveButtonClick);
    connect(popButton->addAction(QStringLiteral("Delete Button")), &QAction::triggered, this,
            &TfrmMain::miDeleteButtonClick);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive) ApplicationEventsDeactivate();
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &TfrmMain::ScreensChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TfrmMain::ScreensChanged);
    MouseLogger = std::make_unique<platform::MouseHook>([this](int x, int y) { MouseLoggerMouseMove(QPoint(x, y)); });
    platform::ListenForPowerEvents([this] {
        if (hover_) hover_->ResumeRepaint();
    });

    store_.LoadButtons();
    // What the dialogs change shows laid out afresh the next time.
    connect(&store_, &TConfigStore::ButtonsChanged, this, [this] { reformatFormOnDisplay_ = true; });
    connect(&store_, &TConfigStore::SettingsChanged, this, [this] { reformatFormOnDisplay_ = true; });
    CreateTray();
}

TfrmMain::~TfrmMain() {
    if (WebUpdateThread) WebUpdateThread->Stop();
    WebUpdateThread.reset();
    platform::StopPowerEvents();
    MouseLogger.reset();
    FreeBalloon();
    // The controls go with the window; the records with the list.
    for (auto& option : config_.ButtonList) option->Button = nullptr;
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
        // Where one click shows it, a double-click (a click first) shows it once.
        const auto shows = platform::TrayClickShowsLauncher() ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
        if (reason == shows) DisplayTabrino();
    });
    // Without a tray (a bare X server) the icon simply does not show.
    CoolTrayIcon->show();
}

void TfrmMain::popTrayPopup() {
    popTray->setFont(MakeFont(TFontSpec(), MulDiv(10, screen_.PixelsPerInch(), 96)));
}

void TfrmMain::miSettingsClick() {
    if (config_.SettingsReadOnly()) {
        messages_.ShowWarning(kNoAccess);
        return;
    }
    Q_EMIT SettingsRequested();
}

void TfrmMain::tmrStartupTimer() {
    SetMouseLoggerActive(true);
    MouseLoggerMouseMove(QCursor::pos());
    oldPixelsPerInch_ = screen_.PixelsPerInch();
    // The buttons and their icons wait for the first showing: until the
    // user opens the launcher they would only cost time and memory.
    reformatFormOnDisplay_ = true;
    HideTabrino();
    if (config_.Settings.FirstRun && hover_) {
        Balloon = new TfrmBalloon(this, *hover_, screen_.TaskbarPosition(), screen_.PixelsPerInch());
        Balloon->show();
    }
    imageLists_.SelectSystemImageList(false, platform::LargeIconSize(screen_.PixelsPerInch()));
    started_ = true;
    WebUpdateThread = std::make_unique<TWebUpdateThread>(TUpdateSources::Defaults());
    WebUpdateThread->OnDownloadReady = [this](const QString& path) { ReportDownloadReady(path); };
    WebUpdateThread->start(QThread::LowestPriority);
    ReleaseCachedPixmaps();
    Q_EMIT StartupFinished();
}

void TfrmMain::ReportDownloadReady(const QString& path) {
    UpdateDownloadFile = path;
    if (MoveMode) {
        // Move mode owns the bottom bar; the notice shows when it ends.
        MoveModeUpdateVisible = true;
        return;
    }
    lblUpdate1->show();
    lblUpdate2->show();
}

void TfrmMain::lblUpdate2LinkClick() {
    const QString parameters = InstallerParameters(QString::fromStdU16String(platform::GetProgramFolder()));
    switch (StartVerifiedInstaller(UpdateDownloadFile, parameters, ReleasePublicKey())) {
    case TInstallerStart::Started:
        close();
        QApplication::quit();
        return;
    case TInstallerStart::HandedOver:
        // The package installer replaces the files; this run goes on until the next start.
        lblUpdate1->hide();
        lblUpdate2->hide();
        return;
    case TInstallerStart::NoInstaller:
        // The package stays, and so does the notice, for the user to install by hand.
        messages_.ShowWarning(ManualInstallMessage(UpdateDownloadFile));
        return;
    case TInstallerStart::Failed:
        break;
    }
    lblUpdate1->hide();
    lblUpdate2->hide();
    messages_.ShowWarning(QStringLiteral("The downloaded install file cannot be run.\r\n\r\n"
                                         "Tabrino will try to download the update again in the background."));
    QFile::remove(UpdateDownloadFile);
    if (WebUpdateThread) WebUpdateThread->RestartWebUpdateThread();
}

void TfrmMain::MouseLoggerMouseMove(const QPoint& point) {
    if (!screen_.MoveTo(point)) return;
    FreeBalloon();
    screen_.DetectTaskbarPosition();
    if (hover_) hover_->PositionOnScreen();
    if (isVisible()) return;
    const int ppi = screen_.PixelsPerInch();
    if (ppi == oldPixelsPerInch_) {
        // Fits the height to the new work area, as a full layout that is
        // due anyway will.
        if (!reformatFormOnDisplay_) DisplayButtons(false, false, false);
    } else {
        reformatFormOnDisplay_ = true;
        oldPixelsPerInch_ = ppi;
    }
}

int TfrmMain::ScrollBarWidth() const { return ScrollBox->verticalScrollBar()->sizeHint().width(); }

void TfrmMain::DisplayButtons(bool KeepVisible, bool ReturnVisible, bool GetIcons) {
    // A fresh layout (new settings, another monitor) ends a move first:
    // move mode keeps the controls it is about to replace.
    LeaveMoveMode();
    if (!KeepVisible) hide();
    const TSettings& settings = config_.Settings;
    const int ppi = screen_.PixelsPerInch();
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    const QScreen* monitor = screen_.CurrentMonitor();
    maxScreenHeight_ = monitor ? monitor->availableGeometry().height() : 768;
    maxScreenWidth_ = monitor ? monitor->availableGeometry().width() : 1024;
    const QFont headerFont = MakeFont(settings.HeaderFont, m.HeaderFontSize);
    const QFont buttonFont = MakeFont(settings.ButtonFont, m.ButtonFontSize);

    // Deleting a widget searches the whole queue of posted events for its
    // own. The new buttons' polish requests are still queued, so with many
    // buttons that search made every rebuild quadratic. They are polished
    // already: deliver the requests first, which empties the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    const QObjectList children = scrollContent_->children();  // deleting changes the list
    for (QObject* child : children)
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
    const TButtonLayout layout = LayoutButtons(m, groups, headerHeight, maxScreenHeight_,
                                               BottomButtonHeight(ppi), ScrollBarWidth(), maxScreenWidth_);

    const QColor ruleColor = skins_.ButtonTextColor();
    for (const THeaderPlace& place : layout.Headers) {
        auto* header = new TfraGroupHeader(scrollContent_, place.Group, headerFont, ruleColor);
        header->setGeometry(0, place.Top, layout.ContentWidth, header->height());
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
        connect(button, &TLauncherButton::Entered, this, [this, button] { LauncherButtonMouseEnter(button); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& pos) {
            if (MoveMode) return;  // pointing chooses a place; the commands wait until it is done
            popButtonPopup(button);
            popButton->exec(button->mapToGlobal(pos));
        });
        option.Button = button;
        option.ColIndex = place.ColIndex;
        button->show();
    }

    resize(layout.WindowWidth, layout.WindowHeight);
    ScrollBox->setGeometry(m.M, m.M, layout.ScrollBoxWidth, layout.ScrollBoxHeight);
    const int contentHeight = layout.Buttons.empty() ? 0 : layout.Buttons.back().Top + m.H;
    scrollContent_->resize(layout.ContentWidth - (layout.Scrolls ? ScrollBarWidth() : 0), contentHeight);
    actualFormWidth_ = layout.WindowWidth;
    PositionBottomPanel();

    if (!KeepVisible && started_ && monitor) {
        const QRect area = monitor->geometry();
        move(area.left() + RoundHalfEven(area.width() / 2.0 - actualFormWidth_ / 2.0),
             LauncherTop(screen_.TaskbarPosition(), area, height()));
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
    const int ppi = screen_.PixelsPerInch();
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    ScrollBox->verticalScrollBar()->setValue(0);

    QStringList groups;
    for (const auto& option : config_.ButtonList) groups << option->Group;
    int headerHeight = 0;
    for (QObject* child : scrollContent_->children())
        if (auto* header = qobject_cast<TfraGroupHeader*>(child)) headerHeight = header->height();
    const TButtonLayout layout = LayoutButtons(m, groups, headerHeight, maxScreenHeight_,
                                               BottomButtonHeight(ppi), ScrollBarWidth(), maxScreenWidth_);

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
    scrollContent_->resize(layout.ContentWidth - (layout.Scrolls ? ScrollBarWidth() : 0), contentHeight);
    for (QObject* child : scrollContent_->children())
        if (auto* header = qobject_cast<TfraGroupHeader*>(child)) header->resize(layout.ContentWidth, header->height());
    actualFormWidth_ = layout.WindowWidth;
    PositionBottomPanel();
}

void TfrmMain::PositionBottomPanel() {
    const int ppi = screen_.PixelsPerInch();
    TBottomBarInput in;
    in.WindowWidth = width();
    in.WindowHeight = height();
    in.Margin = ScaleMetrics(config_.Settings, ppi).M;  // bounded as the layout bounds it
    in.Ppi = ppi;
    const QFont updateFont = OpenSansPixels(UpdateNoticeFontPixels(ppi));
    lblUpdate1->setFont(updateFont);
    lblUpdate2->setFont(updateFont);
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
    const TBottomBarLayout first = LayoutBottomBar(in, AppVersion());
    htmTabrino->setText(HtmlSubsetToRichText(first.ProductCaption));
    htmTabrino->adjustSize();
    in.ProductLabelHeight = htmTabrino->height();
    const TBottomBarLayout bar = LayoutBottomBar(in, AppVersion());

    panBottom->setGeometry(bar.Panel);
    if (!sbCancelMove->isHidden()) {
        sbCancelMove->setGeometry(bar.CancelMove);
        return;
    }
    sbSetup->setGeometry(bar.Setup);
    sbAdd->setGeometry(bar.Add);
    lblUpdate1->setGeometry(QRect(bar.Update1, QSize(in.Update1Width, bar.UpdateLineHeight)));
    lblUpdate2->setGeometry(QRect(bar.Update2, QSize(in.Update2Width, bar.UpdateLineHeight)));
    htmTabrino->move(bar.ProductLabel);
}

void TfrmMain::DisplayTabrino() {
    if (Balloon && Balloon->isVisible()) FreeBalloon();
    if (reformatFormOnDisplay_) {
        DisplayButtons(false, false, true);
        reformatFormOnDisplay_ = false;
    }
    if (!screen_.CurrentMonitor()) return;
    const QRect monitor = screen_.CurrentMonitor()->geometry();
    move(LauncherLeft(config_.Settings.EdgePanelOffset, monitor, actualFormWidth_),
         LauncherTop(screen_.TaskbarPosition(), monitor, height()));
    ScrollBox->verticalScrollBar()->setValue(0);
    setFocus();
    // The foreground is taken once the whole window shows: its last resort
    // clicks the window's corner, which must then be on screen.
    ShowAnimated(this, config_.Settings.DisplayAnimation, screen_.TaskbarPosition(), [this] {
        if (isVisible()) platform::TakeForeground(winId());
    });
    if (hover_) hover_->hide();
    SetMouseLoggerActive(false);
}

void TfrmMain::HideTabrino() {
    LeaveMoveMode();
    hide();
    if (hover_ && !hover_->isVisible()) {
        // The taskbar may have moved while the launcher showed.
        screen_.DetectTaskbarPosition();
        hover_->show();
    }
    SetMouseLoggerActive(true);
    ReleaseCachedPixmaps();
}

void TfrmMain::ReleaseCachedPixmaps() {
    // Qt keeps the pixmaps it scaled (window icons, styled controls) in a
    // cache that a 30 s timer empties: the only wake-up an idle program
    // would have, and memory nothing needs while the launcher is hidden.
    QPixmapCache::clear();
}

void TfrmMain::SetMouseLoggerActive(bool active) {
    mouseLoggerWanted_ = active;
    MouseLogger->SetActive(active && QGuiApplication::screens().size() > 1);
}

void TfrmMain::ApplicationEventsDeactivate() {
    LeaveMoveMode();
    // Any other window over the launcher (About, a message box) is left to
    // itself; the launcher must not stay up behind the other program.
    if (isVisible() && !(isEditingDialogShowing_ && isEditingDialogShowing_())) HideTabrino();
}

void TfrmMain::FreeBalloon() {
    delete Balloon.data();
    Balloon = nullptr;
}

void TfrmMain::ScreensChanged() {
    // A monitor came or went: place everything again on the monitor under
    // the pointer, so that nothing is left off-screen.
    screen_.Forget();
    SetMouseLoggerActive(mouseLoggerWanted_);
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

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == ScrollBox->viewport() || watched == ScrollBox->verticalScrollBar())) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint client = mapFromGlobal(wheel->globalPosition().toPoint());
        const int steps = wheel_.Take(ScrollBox->geometry(), client, wheel->angleDelta().y());
        const auto action = steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
        for (int i = 0; i < std::abs(steps); ++i) ScrollBox->verticalScrollBar()->triggerAction(action);
        return true;
    }
    if (event->type() == QEvent::MouseMove && MoveMode) {
        // Empty space or a header under the pointer: not a drop target.
        auto* parent = static_cast<QWidget*>(watched);
        if (watched == scrollContent_ || watched == ScrollBox->viewport()) {
            QWidget* child = parent->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            while (child && child->parentWidget() != scrollContent_) child = child->parentWidget();
            if (!child || qobject_cast<TfraGroupHeader*>(child)) ScrollBoxMouseMove();
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == htmTabrino) {
        htmTabrinoDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Button and window commands ---------------------------------------------------

void TfrmMain::popButtonPopup(QToolButton* button) {
    const bool writable = !config_.SettingsReadOnly();
    const int size = MulDiv(14, screen_.PixelsPerInch(), 96);
    const QColor glyphColor = popButton->palette().color(QPalette::Text);
    const int glyphs[] = {glyph::Edit, glyph::Move, glyph::Delete};
    const QList<QAction*> items = popButton->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setEnabled(writable);
        items[i]->setIcon(GlyphIcon(glyphs[i], glyphColor, size));
    }
    popButton->setFont(MakeFont(TFontSpec(), MulDiv(10, screen_.PixelsPerInch(), 96)));
    SelectedButton = button;
}

// A button no longer in the list (-1) is not edited: the dialog adds one.
void TfrmMain::miEditButtonClick() { Q_EMIT EditButtonRequested(ButtonIndexOfControl(config_.ButtonList, SelectedButton)); }

void TfrmMain::miMoveButtonClick() { EnterMoveMode(); }

void TfrmMain::miDeleteButtonClick() {
    TButtonList& list = config_.ButtonList;
    if (list.size() == 1) {
        messages_.ShowWarning(QStringLiteral("You must have at least one button displayed."));
        return;
    }
    const int index = ButtonIndexOfControl(list, SelectedButton);
    if (index < 0) return;
    delete list[size_t(index)]->Button;
    list.erase(list.begin() + index);
    SelectedButton = nullptr;
    ArrangeButtons();
    store_.SaveButtons();
}

void TfrmMain::sbAddClick() {
    if (config_.SettingsReadOnly()) {
        messages_.ShowWarning(kNoAccessToAdd);
        return;
    }
    Q_EMIT EditButtonRequested(-1);
}

void TfrmMain::htmTabrinoDblClick() { Q_EMIT AboutRequested(); }

// --- Move mode ----------------------------------------------------------------------

bool TfrmMain::ScrollBoxScrolls() const { return scrollContent_->height() > ScrollBox->height(); }

void TfrmMain::EnterMoveMode() {
    const int index = ButtonIndexOfControl(config_.ButtonList, SelectedButton);
    if (MoveMode || index < 0) return;
    MoveMode = true;
    MovingButton = false;
    const TScaledMetrics m = ScaleMetrics(config_.Settings, screen_.PixelsPerInch());

    // The picture of the moving button, framed, ready at its cell.
    panMoveFrom->setGeometry(SelectedButton->geometry());
    imgMoveFrom->setGeometry(0, 0, m.W, m.H);
    QPixmap picture = scrollContent_->grab(SelectedButton->geometry());
    DrawMoveFrame(picture);
    imgMoveFrom->setPixmap(picture);
    panMoveFrom->raise();

    sbAdd->hide();
    sbSetup->hide();
    MoveModeUpdateVisible = lblUpdate1->isVisible();
    lblUpdate1->hide();
    lblUpdate2->hide();
    MoveModeEnteredControl = nullptr;
    imgMoveFrom->Tag = 0;

    ScrollBox->verticalScrollBar()->setValue(0);
    MoveControls.clear();
    moveScene_ = TMoveScene();
    moveScene_.Grid = {m.W, m.H, m.S, m.I, m.C};
    moveScene_.Selected = index;
    QHash<const QObject*, int> controlIndex;
    for (QObject* child : scrollContent_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == panMoveFrom) continue;
        controlIndex.insert(widget, int(MoveControls.size()));
        MoveControls.emplace_back(widget, widget->pos());
        moveScene_.Controls.push_back(widget->pos());
    }
    for (const auto& option : config_.ButtonList)
        moveScene_.Options.push_back({option->Group, controlIndex.value(option->Button, -1), option->ColIndex, {}});

    VertScrollBarVisibleBeforeMove = ScrollBoxScrolls();
    moveContentSize_ = scrollContent_->size();
    ScrollBox->setUpdatesEnabled(false);
    EnterMoveScene(moveScene_);
    PlaceMoveControls();
    for (const TSpacerPlace& place : moveScene_.Spacers) AddSpacerImage(place);
    SelectedButton->hide();

    int bottom = 0;
    for (QObject* child : scrollContent_->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != panMoveFrom)
            bottom = std::max(bottom, widget->geometry().bottom() + 1);
    scrollContent_->resize(scrollContent_->width(), bottom);
    // A scroll bar that the spacers' rows brought takes room of its own.
    moveGrowth_ = ScrollBoxScrolls() && !VertScrollBarVisibleBeforeMove ? ScrollBarWidth() + m.M : 0;
    resize(width() + moveGrowth_, height());
    ScrollBox->resize(ScrollBox->width() + moveGrowth_, ScrollBox->height());

    sbCancelMove->show();
    PositionBottomPanel();
    ScrollBox->setUpdatesEnabled(true);
}

void TfrmMain::PlaceMoveControls() {
    for (size_t c = 0; c < MoveControls.size(); ++c) {
        QWidget* widget = MoveControls[c].first;
        if (widget->pos() == moveScene_.Controls[c]) continue;
        widget->move(moveScene_.Controls[c]);
        widget->raise();
    }
}

void TfrmMain::AddSpacerImage(const TSpacerPlace& place) {
    const QSize size(moveScene_.Grid.W, moveScene_.Grid.H);
    auto* spacer = new TMoveImage(scrollContent_);
    spacer->setObjectName(QStringLiteral("spacer"));
    spacer->setGeometry(QRect(place.Pos, size));
    spacer->Group = place.Group;
    spacer->Tag = place.Tag;
    spacer->setAttribute(Qt::WA_TranslucentBackground);
    spacer->setPixmap(PaintSpacerImage(size.width(), size.height(), skins_.ButtonTextColor()));
    connect(spacer, &TMoveImage::Entered, this, [this, spacer] { SpacerImageMouseEnter(spacer); });
    spacer->show();
    SpacerImageList.push_back(spacer);
}

void TfrmMain::FreeSpacerImages() {
    for (TMoveImage* spacer : SpacerImageList) delete spacer;
    SpacerImageList.clear();
}

void TfrmMain::LauncherButtonMouseEnter(QToolButton* button) {
    if (MoveModeEnteredControl) imgMoveFromMouseLeave();
    imgMoveFrom->Tag = 0;
    if (!MoveMode || button == SelectedButton || button == MoveModeEnteredControl) return;
    const int target = ButtonIndexOfControl(config_.ButtonList, button);
    if (target < 0) return;
    MoveModeEnteredControl = button;
    MovedToIndex = target;
    MovedToGroup = config_.ButtonList[size_t(target)]->Group;
    const QPoint picture = PreviewOnButton(moveScene_, target);
    PlaceMoveControls();
    panMoveFrom->move(picture);
    panMoveFrom->raise();
    panMoveFrom->show();
}

void TfrmMain::SpacerImageMouseEnter(TMoveImage* spacer) {
    if (MoveModeEnteredControl || imgMoveFrom->Tag == 1) imgMoveFromMouseLeave();
    if (!MoveMode) return;
    panMoveFrom->move(spacer->pos());
    panMoveFrom->raise();
    panMoveFrom->show();
    imgMoveFrom->Tag = 1;
    MovedToIndex = spacer->Tag;
    MovedToGroup = spacer->Group;
}

void TfrmMain::imgMoveFromMouseLeave() {
    if (!MoveMode) return;
    if (imgMoveFrom->Tag == 1) {
        panMoveFrom->hide();
        imgMoveFrom->Tag = 0;
        return;
    }
    if (MoveModeEnteredControl) {
        const int entered = ButtonIndexOfControl(config_.ButtonList, MoveModeEnteredControl);
        if (entered >= 0) WithdrawButtonPreview(moveScene_, config_.ButtonList[size_t(entered)]->Group);
        PlaceMoveControls();
    }
    panMoveFrom->hide();
    MoveModeEnteredControl = nullptr;
}

void TfrmMain::ScrollBoxMouseMove() {
    if (MoveMode && (MoveModeEnteredControl || imgMoveFrom->Tag == 1)) imgMoveFromMouseLeave();
}

void TfrmMain::imgMoveFromClick() {
    if (!MoveMode) return;
    MovingButton = true;
    SelectedButton->move(panMoveFrom->pos());
    const int index = ButtonIndexOfControl(config_.ButtonList, SelectedButton);
    config_.ButtonList[size_t(index)]->Group = MovedToGroup;
    MoveListEntry(config_.ButtonList, size_t(index), size_t(MovedToIndex));
    LeaveMoveMode();
    store_.SaveButtons();
    MovingButton = false;
}

void TfrmMain::LeaveMoveMode() {
    if (!MoveMode) return;
    MoveMode = false;
    ScrollBox->setUpdatesEnabled(false);
    FreeSpacerImages();
    if (MovingButton) {
        ArrangeButtons();
    } else {
        resize(width() - moveGrowth_, height());
        ScrollBox->resize(ScrollBox->width() - moveGrowth_, ScrollBox->height());
        ScrollBox->verticalScrollBar()->setValue(0);
        for (const auto& [widget, pos] : MoveControls) widget->move(pos);
        scrollContent_->resize(moveContentSize_);
    }
    MoveControls.clear();
    if (SelectedButton) SelectedButton->show();
    SelectedButton = nullptr;
    MoveModeEnteredControl = nullptr;

    sbSetup->show();
    sbAdd->show();
    imgMoveFrom->Tag = 0;
    panMoveFrom->hide();
    sbCancelMove->hide();
    PositionBottomPanel();
    if (MoveModeUpdateVisible) {
        lblUpdate1->show();
        lblUpdate2->show();
    }
    ScrollBox->setUpdatesEnabled(true);
}
