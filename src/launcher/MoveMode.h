#pragma once
// Move mode: one launcher button is moved to another cell by pointing. The
// headers and the buttons' cells step aside as the move scene says (the
// widgets of the buttons that show follow their cells); a click on the
// moving button's picture drops it there.

#include "config/ButtonList.h"
#include "layout/ButtonLayout.h"
#include "layout/MoveScene.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <vector>

class QScrollArea;
class QToolButton;
class QWidget;
class TButtonGrid;
class TMoveImage;
struct TScaledMetrics;

class TMoveMode : public QObject {
    Q_OBJECT
public:
    // window: the launcher, which grows by a scroll bar that the spacers'
    // rows bring; box and content: its scroll box and what that scrolls;
    // grid: the buttons' cells and widgets in content; buttons: their
    // records.
    TMoveMode(QWidget& window, QScrollArea& box, QWidget& content, TButtonGrid& grid, const TButtonList& buttons);

    bool Active() const { return active_; }
    // Starts moving the button at list index `index`, unless a move runs
    // or it shows no widget.
    void Enter(int index, const TScaledMetrics& m, const QColor& spacerColor);
    // Ends a move; without a drop everything goes back to its place.
    void Leave();

    // The pointer comes over a launcher button or a spacer, leaves the
    // moving button's picture, or moves over empty space or a header; a
    // click on the picture drops the button.
    void LauncherButtonMouseEnter(int index);
    void SpacerImageMouseEnter(TMoveImage* spacer);
    void imgMoveFromMouseLeave();
    void ScrollBoxMouseMove();
    void imgMoveFromClick();
    // The box scrolled: the place under the pointer is pointed at anew.
    void FollowPointer();

    const std::vector<TMoveImage*>& SpacerImages() const { return spacerImageList_; }
    // The widget of the button the preview is on, or null.
    QToolButton* EnteredControl() const;
    int MovedToIndex() const { return movedToIndex_; }

Q_SIGNALS:
    // The move began: the bottom bar is to offer Cancel Move alone.
    void Entered();
    // The move ended, dropped or not.
    void Left();
    // The button at list index `from` was dropped to stand before the one
    // at `index` (the list's size: the end), in `group`.
    void Moved(int from, int index, const QString& group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ScrollBoxScrolls() const;
    // The preview shows on a button or on a spacer.
    bool PreviewShows() const;
    int ScrollBarWidth() const;
    void AddSpacerImage(const TSpacerPlace& place, const QColor& color);
    void FreeSpacerImages();
    // Puts the scroll box's controls where the move scene has them.
    void PlaceMoveControls();
    // The button cells' part of the move scene's places.
    std::vector<QPoint> ButtonPlaces() const;

    QWidget& window_;
    QScrollArea& box_;
    QWidget& content_;
    TButtonGrid& grid_;
    const TButtonList& buttons_;
    QWidget* panMoveFrom_ = nullptr;
    TMoveImage* imgMoveFrom_ = nullptr;
    std::vector<TMoveImage*> spacerImageList_;
    int selected_ = -1;  // the moving button's list index
    int entered_ = -1;   // the list index of the button the preview is on, or -1
    bool active_ = false;
    bool movingButton_ = false;
    // While the scene is set up: the box scrolls and widgets show under a
    // pointer that has not moved, and the scene is not ready to point at.
    bool arranging_ = false;
    int movedToIndex_ = 0;
    QString movedToGroup_;
    // The headers' and buttons' places before the move began; the scene's
    // Controls hold the headers' places now, then the buttons' cells.
    std::vector<THeaderPlace> headersBefore_;
    std::vector<QPoint> buttonPlacesBefore_;
    TMoveScene moveScene_;
    bool vertScrollBarVisibleBeforeMove_ = false;
    QSize moveContentSize_;
    int moveGrowth_ = 0;
};
