#include "launcher/Main.h"

#include "config/Messages.h"
#include "config/Scaling.h"
#include "edgepanel/Balloon.h"
#include "edgepanel/Hover.h"
#include "launcher/BottomBar.h"
#include "launcher/ButtonGrid.h"
#include "launcher/ButtonMenu.h"
#include "launcher/ButtonScrollBox.h"
#include "launcher/LauncherActivation.h"
#include "launcher/MonitorFollower.h"
#include "launcher/MoveMode.h"
#include "launcher/ShowAnimation.h"
#include "launcher/TargetOpening.h"
#include "launcher/TrayIcon.h"
#include "launcher/UpdateNotice.h"
#include "layout/BottomBarLayout.h"
#include "layout/ButtonLayout.h"
#include "layout/Placement.h"
#include "platform/desktop.h"
#include "platform/icons.h"
#include "platform/power.h"
#include "platform/taskbar.h"
#include "ui/Fonts.h"
#include "ui/ProductIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

const char* const kNoAccess = QT_TRANSLATE_NOOP("TfrmMain", "You do not have access rights to alter the settings.");
const char* const kNoAccessToAdd = QT_TRANSLATE_NOOP("TfrmMain", "You do not have access rights to add buttons.");

// For the sync benchmark (bench/sync_latency.py): with TABRINO_TRACE_LAYOUT
// naming a file, each layout made on a store signal appends a line
// "<ms since the epoch> <buttons>". Off unless the variable is set.
void TraceLayout(size_t buttons) {
    static const QString path = qEnvironmentVariable("TABRINO_TRACE_LAYOUT");
    if (path.isEmpty()) return;
    QFile trace(path);
    if (!trace.open(QIODevice::Append | QIODevice::Text)) return;
    trace.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(qulonglong(buttons)) +
                '\n');
}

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

    skins_.Activate(config_.Settings.Theme);

    scrollBox_ = new TButtonScrollBox(this);
    scrollContent_ = scrollBox_->Content();

    panBottom_ = new TBottomBar(this, messages_);
    connect(panBottom_, &TBottomBar::AddClicked, this, &TfrmMain::sbAddClick);
    connect(panBottom_, &TBottomBar::SetupClicked, this, &TfrmMain::miSettingsClick);
    connect(panBottom_, &TBottomBar::CancelMoveClicked, this, [this] { moveMode_->Leave(); });
    connect(panBottom_, &TBottomBar::ProductDoubleClicked, this, &TfrmMain::htmTabrinoDblClick);
    updateNotice_ = &panBottom_->UpdateNotice();
    connect(updateNotice_, &TUpdateNotice::InstallerStarted, this, [this] {
        close();
        QApplication::quit();
    });

    grid_ = new TButtonGrid(*scrollBox_, *scrollContent_, config_.ButtonList);
    connect(grid_, &TButtonGrid::Clicked, this, &TfrmMain::LauncherButtonClick);
    connect(grid_, &TButtonGrid::MenuRequested, this, [this](int index, const QPoint& globalPos) {
        if (moveMode_->Active()) return;  // pointing chooses a place; the commands wait until it is done
        popButtonPopup(index);
        popButton_->exec(globalPos);
    });

    moveMode_ = new TMoveMode(*this, *scrollBox_, *scrollContent_, *grid_, config_.ButtonList);
    connect(grid_, &TButtonGrid::Entered, moveMode_, &TMoveMode::LauncherButtonMouseEnter);
    connect(moveMode_, &TMoveMode::Entered, this, &TfrmMain::MoveModeEntered);
    connect(moveMode_, &TMoveMode::Left, this, &TfrmMain::MoveModeLeft);
    connect(moveMode_, &TMoveMode::Moved, this, &TfrmMain::ButtonMoved);

    popButton_ = new TButtonMenu(this);
    connect(popButton_, &TButtonMenu::EditRequested, this, &TfrmMain::miEditButtonClick);
    connect(popButton_, &TButtonMenu::MoveRequested, this, &TfrmMain::miMoveButtonClick);
    connect(popButton_, &TButtonMenu::DeleteRequested, this, &TfrmMain::miDeleteButtonClick);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive) ApplicationEventsDeactivate();
    });
    activation_ = new TLauncherActivation(*this);
    connect(activation_, &TLauncherActivation::HideTab, this, [this] {
        if (hover_) hover_->hide();
    });
    connect(activation_, &TLauncherActivation::HideLauncher, this, &TfrmMain::HideTabrino);
    // Some window managers (muffin) leave the tab undrawn on another desktop.
    connect(activation_, &TLauncherActivation::DesktopChanged, this, [this] {
        if (hover_) hover_->ResumeRepaint();
    });
    monitors_ = new TMonitorFollower(screen_, this);
    connect(monitors_, &TMonitorFollower::MonitorChanged, this, &TfrmMain::MonitorChanged);
    platform::ListenForPowerEvents([this] {
        if (hover_) hover_->ResumeRepaint();
    });

    connect(&store_, &TConfigStore::ButtonsChanged, this, &TfrmMain::ButtonsChanged);
    connect(&store_, &TConfigStore::SettingsChanged, this, &TfrmMain::SettingsChanged);
    trayIcon_ = new TTrayIcon(screen_, this);
    connect(trayIcon_, &TTrayIcon::ShowRequested, this, &TfrmMain::DisplayTabrino);
    connect(trayIcon_, &TTrayIcon::SettingsRequested, this, &TfrmMain::miSettingsClick);
    connect(trayIcon_, &TTrayIcon::AboutRequested, this, &TfrmMain::AboutRequested);
    connect(trayIcon_, &TTrayIcon::ExitRequested, qApp, &QApplication::quit);

    // Armed last: a message box of the loading above runs an event loop,
    // and the tick needs everything made here.
    tmrStartup_ = new QTimer(this);
    tmrStartup_->setObjectName(QStringLiteral("tmrStartup"));
    tmrStartup_->setSingleShot(true);
    tmrStartup_->setInterval(100);
    connect(tmrStartup_, &QTimer::timeout, this, &TfrmMain::tmrStartupTimer);
    tmrStartup_->start();
}

TfrmMain::~TfrmMain() {
    // The version check ends first, before anything it could report to.
    delete updateNotice_;
    platform::StopPowerEvents();
    FreeBalloon();
    // No icon is read while the window goes.
    grid_->SetIconFetcher(nullptr);
}

void TfrmMain::SetEdgePanel(TfrmHover* hover) { hover_ = hover; }

void TfrmMain::TabClicked() {
    if (!isVisible())
        DisplayTabrino();
    else
        activation_->TabAskedAgain();
}

void TfrmMain::miSettingsClick() {
    if (config_.SettingsReadOnly()) {
        messages_.ShowWarning(tr(kNoAccess));
        return;
    }
    Q_EMIT SettingsRequested();
}

void TfrmMain::tmrStartupTimer() {
    // The buttons and their icons wait for the first showing: until the
    // user opens the launcher they would only cost time and memory.
    layoutDue_ = true;
    monitors_->FollowPointer(true);
    monitors_->PointerAt(QCursor::pos());
    HideTabrino();
    if (config_.Settings.FirstRun && hover_) {
        balloon_ = new TfrmBalloon(this, *hover_, screen_.TaskbarPosition(), screen_.PixelsPerInch());
        balloon_->show();
    }
    imageLists_.SelectSystemImageList(false, platform::LargeIconSize(screen_.PixelsPerInch()));
    started_ = true;
    updateNotice_->StartCheck();
    ReleaseCachedPixmaps();
    Q_EMIT StartupFinished();
}

void TfrmMain::MonitorChanged(const TMonitorResponse& response) {
    if (response.PlaceTab) FreeBalloon();
    // A panel that moved to or from the top edge moves the tab along.
    screen_.DetectTaskbarPosition();
    if (hover_) hover_->PositionOnScreen();
    // A full layout that is due anyway fits the new work area too.
    if (response.Rescale) layoutDue_ = true;
    if (response.Refit && !layoutDue_) {
        if (isVisible())
            layoutDue_ = true;
        else
            DisplayButtons(false);
    }
    // A launcher that shows is laid out and placed again at once, so that
    // nothing of it is left off the monitor.
    if (isVisible()) DisplayTabrino();
}

int TfrmMain::ScrollBarWidth() const { return scrollBox_->verticalScrollBar()->sizeHint().width(); }

void TfrmMain::DisplayButtons(bool GetIcons) {
    // A fresh layout (new settings, another monitor) ends a move first:
    // move mode keeps the controls it is about to replace.
    moveMode_->Leave();
    hide();
    const TSettings& settings = config_.Settings;
    const int ppi = screen_.PixelsPerInch();
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    const QScreen* monitor = screen_.CurrentMonitor();
    maxScreenHeight_ = monitor ? monitor->availableGeometry().height() : 768;
    maxScreenWidth_ = monitor ? monitor->availableGeometry().width() : 1024;
    const QFont headerFont = MakeFont(settings.HeaderFont, m.HeaderFontSize);
    const QFont buttonFont = MakeFont(settings.ButtonFont, m.ButtonFontSize);

    QLabel probe;
    probe.setFont(headerFont);
    probe.setText(QStringLiteral("Xg"));
    const int headerHeight = probe.sizeHint().height();
    grid_->Restyle(buttonFont, settings.ButtonImagePosition == 1, QSize(m.W, m.H), headerFont,
                   skins_.ButtonTextColor(), headerHeight);

    // The icons are read as their buttons come into view.
    if (GetIcons)
        grid_->SetIconFetcher(std::make_unique<TButtonIconFetcher>(
            imageLists_, settings.ButtonImageSize == 32, platform::LargeIconSize(ppi), platform::SmallIconSize(ppi)));

    const TButtonLayout layout = LayOut(m, ppi, headerHeight);
    ApplySizes(layout, m);
    PlaceGrid(layout);

    if (started_ && monitor) {
        const QRect area = monitor->availableGeometry();
        move(area.left() + RoundHalfEven(area.width() / 2.0 - actualFormWidth_ / 2.0),
             LauncherTop(screen_.TaskbarPosition(), area, height()));
    }
}

TfraGroupHeader* TfrmMain::FindGroupHeader(const QString& group) const { return grid_->HeaderWidget(group); }

void TfrmMain::ArrangeButtons() {
    const TSettings& settings = config_.Settings;
    const int ppi = screen_.PixelsPerInch();
    const TScaledMetrics m = ScaleMetrics(settings, ppi);
    // The list changed: the widgets are bound to their buttons anew, and
    // none may stay bound to an index the change moved or removed while the
    // box scrolls back.
    grid_->Unbind();
    scrollBox_->verticalScrollBar()->setValue(0);

    const TButtonLayout layout = LayOut(m, ppi, grid_->HeaderHeight());
    ApplySizes(layout, m);
    PlaceGrid(layout);
}

const std::vector<THeaderPlace>& TfrmMain::HeaderPlaces() const { return grid_->Headers(); }

QString TfrmMain::GroupAt(const QPoint& point) const {
    return GroupAtHeight(grid_->Headers(), scrollContent_->mapFrom(this, point).y());
}

bool TfrmMain::Moving() const { return moveMode_->Active(); }

QToolButton* TfrmMain::ButtonWidget(int index) const { return grid_->Widget(index); }

void TfrmMain::PlaceGrid(const TButtonLayout& layout) {
    grid_->SetHeaders(layout.Headers, layout.ContentWidth);
    grid_->SetPlaces(layout.Buttons);
}

TButtonLayout TfrmMain::LayOut(const TScaledMetrics& m, int ppi, int headerHeight) const {
    QStringList groups;
    groups.reserve(qsizetype(config_.ButtonList.size()));
    for (const auto& option : config_.ButtonList) groups << option->Group;
    return LayoutButtons(m, groups, headerHeight, maxScreenHeight_, BottomButtonHeight(ppi), ScrollBarWidth(),
                         maxScreenWidth_);
}

void TfrmMain::ApplySizes(const TButtonLayout& layout, const TScaledMetrics& m) {
    resize(layout.WindowWidth, layout.WindowHeight);
    scrollBox_->setGeometry(m.M, m.M, layout.ScrollBoxWidth, layout.ScrollBoxHeight);
    const int contentHeight = layout.Buttons.empty() ? 0 : layout.Buttons.back().Top + m.H;
    scrollContent_->resize(layout.ContentWidth - (layout.Scrolls ? ScrollBarWidth() : 0), contentHeight);
    actualFormWidth_ = layout.WindowWidth;
    PositionBottomPanel();
}

void TfrmMain::PositionBottomPanel() {
    const int ppi = screen_.PixelsPerInch();
    // The margin bounded as the layout bounds it.
    panBottom_->Position(ScaleMetrics(config_.Settings, ppi).M, ppi, skins_.ButtonTextColor());
}

void TfrmMain::DisplayTabrino() {
    if (balloon_ && balloon_->isVisible()) FreeBalloon();
    if (layoutDue_) {
        DisplayButtons(true);
        layoutDue_ = false;
    }
    if (!screen_.CurrentMonitor()) return;
    PlaceWindow();
    scrollBox_->verticalScrollBar()->setValue(0);
    setFocus();
    // The tab stays until the launcher is active: a window manager may
    // keep it from the user. The foreground is taken once the whole window
    // shows: its last resort clicks the window's corner, which must then be
    // on screen.
    activation_->Shown();
    ShowAnimated(this, config_.Settings.DisplayAnimation, screen_.TaskbarPosition(),
                 [this] { activation_->TakeForeground(); });
    monitors_->FollowPointer(false);
}

void TfrmMain::PlaceWindow() {
    // Inside the work area, where the window manager reports one: a panel
    // or dock along the edge would cover the launcher's bottom bar.
    const QRect area = screen_.CurrentMonitor()->availableGeometry();
    move(LauncherLeft(config_.Settings.EdgePanelOffset, area, actualFormWidth_),
         LauncherTop(screen_.TaskbarPosition(), area, height()));
}

void TfrmMain::FollowSelection() {
    // A menu open on a button stays on it when the list is read again (a
    // change made elsewhere); once it has closed, nothing is selected.
    selectedButton_ = popButton_->isVisible() && selectedOption_
                          ? FollowButton(config_.ButtonList, selectedButton_, *selectedOption_)
                          : -1;
}

void TfrmMain::ButtonsChanged() {
    // Only a change made elsewhere comes during a move (a move's own comes
    // after it): the places and the index being moved belong to the old
    // list, so the move ends.
    const bool moving = moveMode_->Active();
    moveMode_->Leave();
    FollowSelection();
    // A full layout that is due anyway comes at the next showing; otherwise
    // the existing headers and buttons move to their new places now.
    if (!layoutDue_) {
        ArrangeButtons();
        if (isVisible() && screen_.CurrentMonitor()) PlaceWindow();
        TraceLayout(store_.Buttons().size());
    }
    if (moving) MoveEndedElsewhere();
}

void TfrmMain::SettingsChanged() {
    // Sizes, fonts and the skin may all have changed: a fresh layout, shown
    // again at once when the launcher shows.
    const bool moving = moveMode_->Active();
    FollowSelection();
    layoutDue_ = true;
    if (isVisible()) {
        DisplayTabrino();
        TraceLayout(store_.Buttons().size());
    }
    if (moving) MoveEndedElsewhere();
}

void TfrmMain::MoveEndedElsewhere() {
    // Said, so that the click meant for the drop does not open the button
    // that now stands under the pointer.
    messages_.ShowWarning(ChangedElsewhereMessage());
}

void TfrmMain::HideTabrino() {
    moveMode_->Leave();
    activation_->Hidden();
    hide();
    if (hover_ && !hover_->isVisible()) {
        // The taskbar may have moved while the launcher showed.
        screen_.DetectTaskbarPosition();
        hover_->show();
    }
    monitors_->FollowPointer(true);
    ReleaseCachedPixmaps();
}

void TfrmMain::ReleaseCachedPixmaps() {
    // Qt keeps the pixmaps it scaled (window icons, styled controls) in a
    // cache that a 30 s timer empties: the only wake-up an idle program
    // would have, and memory nothing needs while the launcher is hidden.
    QPixmapCache::clear();
}

void TfrmMain::ApplicationEventsDeactivate() {
    moveMode_->Leave();
    // Any other window over the launcher (About, a message box) is left to
    // itself; the launcher must not stay up behind the other program.
    const bool editing = std::any_of(editingDialogs_.begin(), editingDialogs_.end(),
                                     [](const QPointer<QWidget>& dialog) { return dialog && dialog->isVisible(); });
    if (isVisible() && !editing) HideTabrino();
}

void TfrmMain::FreeBalloon() {
    delete balloon_.data();
    balloon_ = nullptr;
}

void TfrmMain::LauncherButtonClick(int index) {
    const TButtonOption* option =
        index >= 0 && size_t(index) < config_.ButtonList.size() ? config_.ButtonList[size_t(index)].get() : nullptr;
    const TButtonClickAction action = ButtonClickAction(option, moveMode_->Active());
    if (action.Kind == TButtonClickKind::Ignore) return;
    HideTabrino();
    PerformButtonClickAction(action, messages_);
}

void TfrmMain::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        platform::KeepOffTaskbar(winId());
        placedAt_ = pos();
        placeAgain_ = true;
    }
    QWidget::showEvent(event);
}

void TfrmMain::moveEvent(QMoveEvent* event) {
    // Some window managers (fluxbox) put a window that maps where they
    // like; moved once more after mapping, it stays where it was put. Only
    // once a showing, so as not to fight one that insists.
    if (event->spontaneous() && placeAgain_ && isVisible() && event->pos() != placedAt_) {
        placeAgain_ = false;
        move(placedAt_);
    }
    QWidget::moveEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Closing the launcher (Alt+F4, a window list's "Close") ends the
    // program, as "Exit" does; hidden alone, it would leave no tab to come
    // back by.
    QWidget::closeEvent(event);
    if (event->isAccepted()) QApplication::quit();
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        HideTabrino();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Button and window commands ---------------------------------------------------

void TfrmMain::popButtonPopup(int index) {
    popButton_->Prepare(!config_.SettingsReadOnly(), screen_.PixelsPerInch());
    selectedButton_ = index;
    selectedOption_.reset();
    if (index >= 0 && size_t(index) < config_.ButtonList.size()) selectedOption_ = *config_.ButtonList[size_t(index)];
}

// A button no longer in the list (-1) is not edited: the dialog adds one.
void TfrmMain::miEditButtonClick() { Q_EMIT EditButtonRequested(selectedButton_); }

void TfrmMain::miMoveButtonClick() {
    const TScaledMetrics m = ScaleMetrics(config_.Settings, screen_.PixelsPerInch());
    moveMode_->Enter(selectedButton_, m, skins_.ButtonTextColor());
}

void TfrmMain::miDeleteButtonClick() {
    if (selectedButton_ >= 0) store_.RemoveButton(selectedButton_);
}

void TfrmMain::sbAddClick() {
    if (config_.SettingsReadOnly()) {
        messages_.ShowWarning(tr(kNoAccessToAdd));
        return;
    }
    Q_EMIT EditButtonRequested(-1);
}

void TfrmMain::htmTabrinoDblClick() { Q_EMIT AboutRequested(); }

// --- Move mode's turns ------------------------------------------------------------

void TfrmMain::MoveModeEntered() {
    panBottom_->ShowMoving(true);
    PositionBottomPanel();
}

void TfrmMain::MoveModeLeft() {
    selectedButton_ = -1;
    panBottom_->ShowMoving(false);
    PositionBottomPanel();
}

void TfrmMain::ButtonMoved(int from, int index, const QString& group) {
    // A move that did not take puts everything back in its place.
    if (!store_.MoveButton(from, index, group)) ArrangeButtons();
}
