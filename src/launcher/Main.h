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
#include <functional>
#include <memory>

class IMessages;
class QScreen;
class QTimer;
class QToolButton;
class TBottomBar;
class TButtonGrid;
class TButtonMenu;
class TButtonScrollBox;
class TfraGroupHeader;
class TfrmBalloon;
class TfrmHover;
class TMoveMode;
class TTrayIcon;
class TUpdateNotice;

namespace platform {
class MouseHook;
}

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Loads the settings and the buttons into the store. Throws TFileError
    // when a settings file cannot be read or created. The launcher alone
    // writes the screen context, as the pointer moves.
    TfrmMain(TConfigStore& store, TScreenContext& screen, IMessages& messages);
    ~TfrmMain() override;

    // Lays the headers and buttons out afresh; see the layout rules. Only
    // the buttons that show get widgets (and icons, with GetIcons).
    void DisplayButtons(bool KeepVisible, bool ReturnVisible, bool GetIcons);
    // Moves the existing headers and the buttons to their places after
    // options were deleted or moved.
    void ArrangeButtons();
    void PositionBottomPanel();

    void DisplayTabrino();
    void HideTabrino();

    // The pointer moved to a screen point (from the global pointer hook).
    void MouseLoggerMouseMove(const QPoint& point);

    // The header of a group while it has a widget (it shows), or nullptr.
    TfraGroupHeader* FindGroupHeader(const QString& group) const;
    // Every group's header place, from the top down, shown or not.
    const std::vector<THeaderPlace>& HeaderPlaces() const;

    // A launcher button was clicked.
    void LauncherButtonClick(QObject* button);

    // The context menu of a launcher button and its items.
    void popButtonPopup(QToolButton* button);
    void miEditButtonClick();
    void miMoveButtonClick();
    void miDeleteButtonClick();
    // The bottom bar.
    void sbAddClick();
    void htmTabrinoDblClick();

    // The edge panel, made right after this window; null to go without.
    void SetEdgePanel(TfrmHover* hover) { hover_ = hover; }
    // Whether the settings or the Edit Button dialog is open: those close
    // themselves and ask to hide the launcher when another program becomes
    // active.
    void SetEditingDialogShowing(std::function<bool()> showing) { isEditingDialogShowing_ = std::move(showing); }

    TSkinManager& SkinManager() { return skins_; }
    // The button whose context menu was opened last; null after a move.
    QToolButton* SelectedButton() const { return selectedButton_; }
    // Whether the next showing lays the buttons out afresh.
    bool ReformatFormOnDisplay() const { return reformatFormOnDisplay_; }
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
    void ScreensChanged();
    void WatchScreen(QScreen* screen);
    // Switches the mouse hook on while the launcher is hidden. It serves
    // only to see the pointer enter another monitor, so with one monitor it
    // stays off and costs nothing.
    void SetMouseLoggerActive(bool active);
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

    TConfigStore& store_;
    TConfig& config_;
    TScreenContext& screen_;
    IMessages& messages_;
    TSkinManager skins_;
    TImageLists imageLists_;
    // Reads the buttons' icons as they come into view; made by a layout
    // that asks for icons.
    std::unique_ptr<TButtonIconFetcher> iconFetcher_;

    TButtonScrollBox* scrollBox_ = nullptr;
    TButtonGrid* grid_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    TBottomBar* panBottom_ = nullptr;
    TButtonMenu* popButton_ = nullptr;
    QToolButton* selectedButton_ = nullptr;
    TMoveMode* moveMode_ = nullptr;
    TUpdateNotice* updateNotice_ = nullptr;
    TTrayIcon* trayIcon_ = nullptr;
    QTimer* tmrStartup_ = nullptr;
    QPointer<TfrmBalloon> balloon_;
    std::unique_ptr<platform::MouseHook> mouseLogger_;
    bool mouseLoggerWanted_ = false;
    TfrmHover* hover_ = nullptr;
    std::function<bool()> isEditingDialogShowing_;
    // Lay the buttons out afresh before the next showing.
    bool reformatFormOnDisplay_ = false;
    bool started_ = false;
    int maxScreenHeight_ = 0;
    int maxScreenWidth_ = 0;
    int oldPixelsPerInch_ = 96;
    int actualFormWidth_ = 0;
    // Where the window was put for its showing, and whether a window
    // manager that placed it elsewhere is still to be corrected.
    QPoint placedAt_;
    bool placeAgain_ = false;
};
