#pragma once
// The launcher window: the buttons in their groups and the bottom bar,
// built, laid out, shown and hidden; the start-up of the program around
// them.

#include "config/ConfigStore.h"
#include "config/Images.h"
#include "layout/ButtonLayout.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class IMessages;
class QTimer;
class QToolButton;
class TBottomBar;
class TButtonGrid;
class TButtonMenu;
class TButtonScrollBox;
class TfraGroupHeader;
class TfrmBalloon;
class TfrmHover;
class TLauncherActivation;
class TMonitorFollower;
class TMoveMode;
struct TMonitorResponse;
class TTrayIcon;
class TUpdateNotice;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Shows the buttons of a loaded store and changes them through its
    // operations; it lays itself out again whenever the store announces a
    // change. The launcher alone writes the screen context, as the pointer
    // moves.
    TfrmMain(TConfigStore& store, TScreenContext& screen, IMessages& messages);
    ~TfrmMain() override;

    // Hides the window and lays the headers and buttons out afresh; see the
    // layout rules. Only the buttons that show get widgets (and icons, with
    // GetIcons).
    void DisplayButtons(bool GetIcons);
    // Moves the existing headers and the buttons to their places after
    // options were deleted or moved.
    void ArrangeButtons();
    void PositionBottomPanel();

    void DisplayTabrino();
    void HideTabrino();
    // The tab was clicked or pointed at: shows the launcher; while it shows
    // without being active, hides it again.
    void TabClicked();

    // The header of a group while it has a widget (it shows), or nullptr.
    TfraGroupHeader* FindGroupHeader(const QString& group) const;
    // Every group's header place, from the top down, shown or not.
    const std::vector<THeaderPlace>& HeaderPlaces() const;
    // The group under a point of the window: the group whose header is at
    // or above it, the last group below the last one; empty without groups.
    QString GroupAt(const QPoint& point) const;
    // Whether a button is being moved.
    bool Moving() const;
    // The widget that shows the button at a list index, or null.
    QToolButton* ButtonWidget(int index) const;

    // The launcher button at a list index was clicked.
    void LauncherButtonClick(int index);

    // The context menu of the launcher button at a list index, and its
    // items.
    void popButtonPopup(int index);
    void miEditButtonClick();
    void miMoveButtonClick();
    void miDeleteButtonClick();
    // The bottom bar.
    void sbAddClick();
    void htmTabrinoDblClick();

    // The edge panel, made right after this window; none to go without.
    void SetEdgePanel(TfrmHover* hover);
    // The settings and the Edit Button dialog: while one is open, the
    // launcher does not hide when another program becomes active (the
    // dialog closes itself and asks for that).
    void WatchEditingDialog(QWidget& dialog) { editingDialogs_.emplace_back(&dialog); }

    TSkinManager& SkinManager() { return skins_; }
    // The list index of the button whose context menu was opened last; -1
    // after a move or a change of the list.
    int SelectedButton() const { return selectedButton_; }
    int ActualFormWidth() const { return actualFormWidth_; }
    int MaxScreenHeight() const { return maxScreenHeight_; }

Q_SIGNALS:
    // The bottom bar and the tray ask for a dialog.
    void SettingsRequested();
    void AboutRequested();
    // The start-up tick has run to its end.
    void StartupFinished();
    // Edit the button of this index in the Edit Button dialog, or add one
    // (-1).
    void EditButtonRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tmrStartupTimer();
    void miSettingsClick();
    void ApplicationEventsDeactivate();
    void FreeBalloon();
    // The monitor under the pointer changed, or the monitors did.
    void MonitorChanged(const TMonitorResponse& response);
    void ReleaseCachedPixmaps();
    int ScrollBarWidth() const;
    // The places of the headers and buttons, with headers of that height.
    TButtonLayout LayOut(const TScaledMetrics& m, int ppi, int headerHeight) const;
    // Gives the headers and buttons their places and the widgets that show.
    void PlaceGrid(const TButtonLayout& layout);
    // Sizes the window, the scroll box and what it scrolls to a layout.
    void ApplySizes(const TButtonLayout& layout, const TScaledMetrics& m);
    // Move mode's turns: the bottom bar, and the list after a drop.
    void MoveModeEntered();
    void MoveModeLeft();
    void ButtonMoved(int from, int index, const QString& group);
    // The store changed the buttons or the settings.
    void ButtonsChanged();
    void SettingsChanged();
    void FollowSelection();
    // A change made elsewhere ended a move.
    void MoveEndedElsewhere();
    // Puts the window where a showing puts it.
    void PlaceWindow();

    TConfigStore& store_;
    const TConfig& config_;
    TScreenContext& screen_;
    IMessages& messages_;
    TSkinManager skins_;
    TImageLists imageLists_;

    TButtonScrollBox* scrollBox_ = nullptr;
    TButtonGrid* grid_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    TBottomBar* panBottom_ = nullptr;
    TButtonMenu* popButton_ = nullptr;
    int selectedButton_ = -1;
    // The button the menu was opened on, followed when the list is read again.
    std::optional<TButtonOption> selectedOption_;
    TMoveMode* moveMode_ = nullptr;
    TUpdateNotice* updateNotice_ = nullptr;
    TTrayIcon* trayIcon_ = nullptr;
    QTimer* tmrStartup_ = nullptr;
    QPointer<TfrmBalloon> balloon_;
    TMonitorFollower* monitors_ = nullptr;
    TLauncherActivation* activation_ = nullptr;
    QPointer<TfrmHover> hover_;  // gone before the launcher at the end
    std::vector<QPointer<QWidget>> editingDialogs_;
    // Lay the buttons out afresh before the next showing.
    bool layoutDue_ = false;
    bool started_ = false;
    int maxScreenHeight_ = 0;
    int maxScreenWidth_ = 0;
    int actualFormWidth_ = 0;
    // Where the window was put for its showing, and whether a window
    // manager that placed it elsewhere is still to be corrected.
    QPoint placedAt_;
    bool placeAgain_ = false;
};
