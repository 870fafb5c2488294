#pragma once
// The edge panel: a small shaped tab against an edge of the current monitor
// that brings the launcher back, on a click or on pointing alone.

#include "platform/stay_on_top.h"
#include "platform/taskbar.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class TfrmMain;

class TfrmHover : public QWidget {
    Q_OBJECT
public:
    // Created hidden; showing it draws and places it.
    explicit TfrmHover(TfrmMain& main);

    // Draws the strip afresh from the settings and gives the window its
    // shape and size.
    void RepaintEdgePanel();
    // Moves the window to its place on the main window's current monitor;
    // with no monitor known it stays where it is.
    void PositionOnScreen();

    // True while the About dialog is showing; the panel is then not raised
    // over it. Unset means no About dialog.
    std::function<bool()> IsAboutVisible;

    const QImage& BackBitmap() const { return BackBitmap_; }
    platform::TTaskbarPosition OldTaskbarPosition = platform::ttpBottomOrSide;

public Q_SLOTS:
    // After the machine wakes: a resume can leave the window without its
    // picture.
    void ResumeRepaint();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void imgMainClick();
    void imgMainMouseEnter();
    // Whether the panel is to be kept above the other windows right now.
    bool StayOnTopWanted() const;
    void ShowLauncher();
    QRect MonitorRect() const;

    TfrmMain& main_;
    QImage BackBitmap_;
    std::unique_ptr<platform::StayOnTop> tmrStayOnTop;
};
