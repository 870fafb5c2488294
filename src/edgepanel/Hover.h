#pragma once
// The edge panel: a small shaped tab against an edge of the current monitor
// that asks for the launcher, on a click or on pointing alone.

#include "config/Settings.h"
#include "platform/stay_on_top.h"
#include "platform/taskbar.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class TScreenContext;

class TfrmHover : public QWidget {
    Q_OBJECT
public:
    // Created hidden; showing it draws and places it on the screen
    // context's monitor, by the settings.
    TfrmHover(const TScreenContext& screen, const TSettings& settings);

    // Draws the strip afresh from the settings and gives the window its
    // shape and size.
    void RepaintEdgePanel();
    // Moves the window to its place on the current monitor; with no
    // monitor known it stays where it is.
    void PositionOnScreen();

    // The About dialog: while it shows, the panel is not raised over it.
    void WatchAboutDialog(QWidget& about) { about_ = &about; }

    const QImage& BackBitmap() const { return backBitmap_; }

public Q_SLOTS:
    // After the machine wakes: a resume can leave the window without its
    // picture.
    void ResumeRepaint();
    // New settings: a new colour, size or place shows at once.
    void SettingsChanged();
    // The About dialog closed: a window laid over the panel meanwhile, which
    // it was not raised over then, goes under it now.
    void AboutClosed();

Q_SIGNALS:
    // Clicked or pointed at, as the settings ask, while showing.
    void ShowRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    // A drag shows the launcher whatever the display action, so that the
    // drag can go on to it.
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void imgMainClick();
    void imgMainMouseEnter();
    // Whether the panel is to be kept above the other windows right now.
    bool StayOnTopWanted() const;
    void ShowLauncher();
    QRect MonitorRect() const;

    const TScreenContext& screen_;
    const TSettings& settings_;
    QImage backBitmap_;
    // What the picture was drawn for.
    platform::TTaskbarPosition drawnTaskbar_ = platform::ttpBottomOrSide;
    std::unique_ptr<platform::StayOnTop> stayOnTop_;
    QPointer<QWidget> about_;
};
