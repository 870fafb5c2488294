#include "launcher/MoveImage.h"

#include <QMouseEvent>

void TMoveImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TMoveImage::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button over the picture.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) Q_EMIT Clicked();
}
