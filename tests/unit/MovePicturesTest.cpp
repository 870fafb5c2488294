#include "launcher/MovePictures.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(MovePictures, SpacerIsADashedFrameOnATransparentPicture) {
    const QColor frame(10, 20, 30);
    const QImage spacer = PaintSpacerImage(100, 80, frame).toImage();
    ASSERT_EQ(spacer.size(), QSize(100, 80));
    EXPECT_EQ(spacer.pixelColor(50, 40).alpha(), 0);  // the middle shows what lies below
    EXPECT_EQ(spacer.pixelColor(3, 1), frame);        // the first dash along the top
    int bottomRow = 0;  // the frame reaches the last row
    for (int x = 0; x < 100; ++x) bottomRow += spacer.pixelColor(x, 79).alpha() == 255;
    EXPECT_GT(bottomRow, 30);
    // Along the top edge drawn and left-out runs alternate.
    int changes = 0;
    for (int x = 1; x < 99; ++x)
        if ((spacer.pixelColor(x, 1).alpha() > 0) != (spacer.pixelColor(x + 1, 1).alpha() > 0)) ++changes;
    EXPECT_GE(changes, 10);
}

TEST(MovePictures, TheMovingButtonGetsAYellowFrameOverItsPicture) {
    QPixmap picture(100, 80);
    picture.fill(Qt::blue);
    DrawMoveFrame(picture);
    const QImage image = picture.toImage();
    const QColor yellow(255, 255, 0);
    for (const QPoint p : {QPoint(1, 1), QPoint(50, 1), QPoint(98, 40), QPoint(50, 78), QPoint(1, 40)})
        EXPECT_EQ(image.pixelColor(p), yellow) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(3, 40), QColor(Qt::blue));
}
