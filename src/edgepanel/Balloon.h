#pragma once
// The welcome balloon of the first run: a speech balloon pointing at the
// edge panel. A click anywhere on it closes it.

#include "platform/stay_on_top.h"
#include "platform/taskbar.h"

#include <QImage>
#include <QWidget>
#include <memory>

class TfrmBalloon : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, which frees the balloon. hover: the edge panel,
    // whose place the balloon takes its own from each time it is shown.
    TfrmBalloon(QWidget* owner, const QWidget& hover, platform::TTaskbarPosition taskbar, int ppi);
    ~TfrmBalloon() override;

    // Draws the picture and gives the window its shape and size.
    void ShapeBalloon();

    const QImage& BackBitmap() const { return BackBitmap_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend struct TBalloonControls;  // the tests' view of the controls

    const QWidget& hover_;
    platform::TTaskbarPosition taskbar_;
    int ppi_;
    QImage BackBitmap_;
    std::unique_ptr<platform::StayOnTop> stayOnTop_;

    QWidget* lblMsg1 = nullptr;
    QWidget* lblMsg2 = nullptr;
};
