#pragma once
// The launcher window: the buttons in their groups, the bottom bar, the
// tray icon, and the start-up and shutdown of the program around them.

#include "config/ConfigStore.h"
#include "config/Images.h"
#include "layout/MoveScene.h"
#include "layout/WheelSteps.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class IMessages;
class QLabel;
class QMenu;
class QScreen;
class QScrollArea;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class TfraGroupHeader;
class TfrmBalloon;
class TfrmHover;
class TMoveImage;
class TWebUpdateThread;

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

    // Builds all headers and buttons afresh; see the layout rules.
    void DisplayButtons(bool KeepVisible, bool ReturnVisible, bool GetIcons);
    // Moves the existing headers and buttons to their places after options
    // were deleted or moved.
    void ArrangeButtons();
    void PositionBottomPanel();

    void DisplayTabrino();
    void HideTabrino();

    // The pointer moved to a screen point (from the global pointer hook).
    void MouseLoggerMouseMove(const QPoint& point);

    // The header of a group, or nullptr.
    TfraGroupHeader* FindGroupHeader(const QString& group) const;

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

    // Move mode: one button is moved to another cell by pointing.
    void EnterMoveMode();
    void LeaveMoveMode();
    void LauncherButtonMouseEnter(QToolButton* button);
    void SpacerImageMouseEnter(TMoveImage* spacer);
    void imgMoveFromMouseLeave();
    void imgMoveFromClick();
    void ScrollBoxMouseMove();
    void sbCancelMoveClick() { LeaveMoveMode(); }

    // The update notice: a verified installer is ready; the user asks for it.
    void ReportDownloadReady(const QString& path);
    void lblUpdate2LinkClick();
    // The background version check, started by the start-up tick.
    std::unique_ptr<TWebUpdateThread> WebUpdateThread;

    QToolButton* SelectedButton = nullptr;
    QString UpdateDownloadFile;

    bool MoveMode = false;
    bool MovingButton = false;
    int MovedToIndex = 0;
    QString MovedToGroup;
    QToolButton* MoveModeEnteredControl = nullptr;
    std::vector<TMoveImage*> SpacerImageList;
    bool VertScrollBarVisibleBeforeMove = false;
    bool MoveModeUpdateVisible = false;

    // The edge panel, made right after this window; null to go without.
    void SetEdgePanel(TfrmHover* hover) { hover_ = hover; }
    // Whether the settings or the Edit Button dialog is open: those close
    // themselves and ask to hide the launcher when another program becomes
    // active.
    void SetEditingDialogShowing(std::function<bool()> showing) { isEditingDialogShowing_ = std::move(showing); }

    TSkinManager& SkinManager() { return skins_; }
    // Whether the next showing lays the buttons out afresh.
    bool ReformatFormOnDisplay() const { return reformatFormOnDisplay_; }
    int ActualFormWidth() const { return actualFormWidth_; }
    int MaxScreenHeight() const { return maxScreenHeight_; }

Q_SIGNALS:
    // Tray menu entries that open the dialogs.
    void SettingsRequested();
    void AboutRequested();
    // The start-up tick has run to its end.
    void StartupFinished();
    // Edit the button of this index in the Edit Button dialog, or add one
    // (-1).
    void EditButtonRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tmrStartupTimer();
    void popTrayPopup();
    void miSettingsClick();
    void CreateTray();
    void ApplicationEventsDeactivate();
    void FreeBalloon();
    void ScreensChanged();
    // Switches the mouse hook on while the launcher is hidden. It serves
    // only to see the pointer enter another monitor, so with one monitor it
    // stays off and costs nothing.
    void SetMouseLoggerActive(bool active);
    void ReleaseCachedPixmaps();
    int ScrollBarWidth() const;
    bool ScrollBoxScrolls() const;
    void AddSpacerImage(const TSpacerPlace& place);
    void FreeSpacerImages();
    // Puts the scroll box's controls where the move scene has them.
    void PlaceMoveControls();

    TConfigStore& store_;
    TConfig& config_;
    TScreenContext& screen_;
    IMessages& messages_;
    TSkinManager skins_;
    TImageLists imageLists_;

    QScrollArea* ScrollBox = nullptr;
    QWidget* scrollContent_ = nullptr;
    QWidget* panBottom = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbSetup = nullptr;
    QToolButton* sbCancelMove = nullptr;
    QLabel* htmTabrino = nullptr;
    QLabel* lblUpdate1 = nullptr;
    QLabel* lblUpdate2 = nullptr;
    QMenu* popButton = nullptr;
    QWidget* panMoveFrom = nullptr;
    TMoveImage* imgMoveFrom = nullptr;
    // Move mode: the scroll box's controls with their places before it began,
    // and the places they take now.
    std::vector<std::pair<QWidget*, QPoint>> MoveControls;
    QSize moveContentSize_;
    int moveGrowth_ = 0;
    TMoveScene moveScene_;
    TWheelSteps wheel_;
    QTimer* tmrStartup = nullptr;
    QSystemTrayIcon* CoolTrayIcon = nullptr;
    QMenu* popTray = nullptr;
    QPointer<TfrmBalloon> Balloon;
    std::unique_ptr<platform::MouseHook> MouseLogger;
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
};
