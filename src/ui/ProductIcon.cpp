/*
 * Paints the product picture with antialiasing on a transparent square, with every coordinate a
 * fraction of the size, so each size is drawn rather than scaled. ProductIcon adds eight sizes,
 * from 16 to 256, to one QIcon.
 */
#include "ui/ProductIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage ProductImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, QColor(0x2B, 0x8A, 0xE8));
    fill.setColorAt(1, QColor(0x00, 0x5A, 0xB4));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
    p.fillPath(tile, fill);
    // The tab on the top edge that the launcher drops down from.
    p.setBrush(QColor(0xFF, 0xFA, 0xC8));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(s * 0.32, s * 0.04, s * 0.36, s * 0.09), s * 0.03, s * 0.03);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(s * 0.22, s * (0.32 + i * 0.16), s * 0.56, s * 0.09), s * 0.045, s * 0.045);
    return image;
}

QIcon ProductIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProductImage(size)));
    return icon;
}
