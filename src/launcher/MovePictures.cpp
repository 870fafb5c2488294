/*
 * Paints move mode's two pictures: a solid yellow frame over a grabbed button picture, and a
 * transparent cell picture with a dashed frame in a given color.
 */
#include "launcher/MovePictures.h"

#include <QPainter>
#include <QPen>

void DrawMoveFrame(QPixmap& picture) {
    QPainter painter(&picture);
    QPen pen(QColor(255, 255, 0), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
}

QPixmap PaintSpacerImage(int w, int h, const QColor& color) {
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(color, 2, Qt::CustomDashLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setDashPattern({3, 3});  // in pen widths: 6 pixels drawn, 6 left out
    painter.setPen(pen);
    const QPointF corners[] = {{1, 1}, {w - 1.0, 1}, {w - 1.0, h - 1.0}, {1, h - 1.0}, {1, 1}};
    painter.drawPolyline(corners, 5);
    return picture;
}
