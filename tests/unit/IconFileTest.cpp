/*
 * Checks IcoFile, which packs a list of square images into one .ico byte array, by reading the
 * result back with Qt's ico reader, and checks the inputs for which it returns an empty array.
 */
#include "ui/IconFile.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QImage Square(int size, QColor color) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

// Read back with Qt's own .ico reader: every size, in order, with its pixels.
TEST(IconFile, HoldsEverySizeAsWritten) {
    const QList<int> sizes{16, 32, 48, 256};
    QList<QImage> images;
    // Red is size minus one, so each image has its own colour and a swapped order would show.
    for (int size : sizes) images << Square(size, QColor(size - 1, 10, 200, 255));
    QByteArray ico = IcoFile(images);
    ASSERT_FALSE(ico.isEmpty());
    EXPECT_EQ(ico.left(6), QByteArray("\0\0\1\0\4\0", 6));
    // Each 16-byte directory entry after the 6-byte header starts with its width byte; the fourth
    // entry belongs to the 256-pixel image.
    EXPECT_EQ(ico[6 + 3 * 16], '\0') << "256 pixels is written as 0";

    QBuffer buffer(&ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage read = reader.read();
        ASSERT_EQ(read.size(), QSize(sizes[i], sizes[i])) << i;
        EXPECT_EQ(read.pixelColor(sizes[i] / 2, sizes[i] / 2), QColor(sizes[i] - 1, 10, 200, 255)) << i;
    }
}

TEST(IconFile, RefusesWhatTheFormatCannotHold) {
    // Too wide, not square, and a list holding a null image: each gives an empty array.
    EXPECT_TRUE(IcoFile({Square(300, Qt::red)}).isEmpty());
    EXPECT_TRUE(IcoFile({QImage(16, 24, QImage::Format_ARGB32)}).isEmpty());
    EXPECT_TRUE(IcoFile({Square(16, Qt::red), QImage()}).isEmpty());
}
