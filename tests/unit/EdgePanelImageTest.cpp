#include "ui/EdgePanelImage.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

namespace {

using platform::ttpBottomOrSide;
using platform::ttpTop;

constexpr TColor DefaultColor = 0x00C8FAFF;

TColor ColorAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

// One letter per pixel: K key, B black, F fill, S shade.
std::vector<QString> Letters(const QImage& image, TColor color) {
    const TColor shade = BlendColors(0, color, BlendPercent);
    std::vector<QString> rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = ColorAt(image, x, y);
            row += c == TransparentColor ? 'K' : c == 0 ? 'B' : c == color ? 'F' : c == shade ? 'S' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) area += qint64(r.width()) * r.height();
    return area;
}

}  // namespace

TEST(EdgePanelImage, BlendColorsHalvesEachByteWithHalvesToEven) {
    // red 3 → 2, green 5 → 2, blue 255 → 128
    EXPECT_EQ(BlendColors(0, 0x00FF0503, BlendPercent), 0x00800202u);
    // The default strip's shade: red 128, green 125, blue 100.
    EXPECT_EQ(BlendColors(0, DefaultColor, BlendPercent), 0x00647D80u);
    EXPECT_EQ(BlendColors(0x00FFFFFF, 0, 25), 0x00404040u);  // 63.75
}

TEST(EdgePanelImage, DefaultStripPixelByPixel) {
    QImage image;
    DrawEdgePanelImage(image, 80, 5, DefaultColor, TransparentColor, 50, ttpBottomOrSide);
    ASSERT_EQ(image.size(), QSize(80, 5));
    const TColor shade = 0x00647D80;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 80; ++x) {
            TColor expected = DefaultColor;
            if ((x == 0 || x == 79) && y == 4)
                expected = TransparentColor;
            else if (x == 0 || x == 79 || y == 4)
                expected = 0;
            else if ((x == 1 || x == 78) && y == 3)
                expected = shade;
            ASSERT_EQ(ColorAt(image, x, y), expected) << x << "," << y;
        }
    // The two cut corners are the only holes.
    const QRegion shape = ShapeFromKeyColor(image, TransparentColor);
    EXPECT_EQ(Area(shape), 80 * 5 - 2);
    EXPECT_FALSE(shape.contains(QPoint(0, 4)));
    EXPECT_FALSE(shape.contains(QPoint(79, 4)));
    EXPECT_TRUE(shape.contains(QPoint(1, 4)));
}

TEST(EdgePanelImage, EndOffsetsMirrorAndOddSizes) {
    struct Case {
        int width, height, offset;
        platform::TTaskbarPosition taskbar;
        std::vector<QString> rows;
    };
    const std::vector<Case> cases = {
        {6, 4, 50, ttpBottomOrSide, {"BFFFFB", "BFFFFB", "BSFFSB", "KBBBBK"}},
        // Against the monitor's left edge: no left outline, no cut corner.
        {6, 4, 0, ttpBottomOrSide, {"FFFFFB", "FFFFFB", "FFFFSB", "BBBBBK"}},
        {6, 4, 100, ttpBottomOrSide, {"BFFFFF", "BFFFFF", "BSFFFF", "KBBBBB"}},
        // Standing on the bottom edge: outline and corners face up.
        {6, 4, 50, ttpTop, {"KBBBBK", "BSFFSB", "BFFFFB", "BFFFFB"}},
        {6, 4, 100, ttpTop, {"KBBBBB", "BSFFFF", "BFFFFF", "BFFFFF"}},
        // Hand-edited values outside the ranges take the nearest valid one.
        {6, 4, -20, ttpBottomOrSide, {"FFFFFB", "FFFFFB", "FFFFSB", "BBBBBK"}},
        {6, 4, 150, ttpBottomOrSide, {"BFFFFF", "BFFFFF", "BSFFFF", "KBBBBB"}},
        {0, -3, 50, ttpBottomOrSide, {"K"}},
        {3, 1, 50, ttpBottomOrSide, {"KBK"}},
        {1, 3, 50, ttpBottomOrSide, {"B", "B", "K"}},
        // The smallest panel the window allows keeps pixels at every offset.
        {2, 2, 0, ttpBottomOrSide, {"SB", "BK"}},
        {2, 2, 50, ttpBottomOrSide, {"SS", "KK"}},
        {2, 2, 100, ttpBottomOrSide, {"BS", "KB"}},
    };
    for (const Case& c : cases) {
        QImage image;
        DrawEdgePanelImage(image, c.width, c.height, DefaultColor, TransparentColor, c.offset, c.taskbar);
        EXPECT_EQ(Letters(image, DefaultColor), c.rows) << c.width << "x" << c.height << " offset " << c.offset;
    }
}

TEST(EdgePanelImage, KeyAsColourLeavesOutlineAndShade) {
    QImage image;
    DrawEdgePanelImage(image, 80, 5, TransparentColor, TransparentColor, 50, ttpBottomOrSide);
    const QRegion shape = ShapeFromKeyColor(image, TransparentColor);
    // Columns 0 and 79 for rows 0–3, row 4 for columns 1–78, two shade pixels.
    EXPECT_EQ(Area(shape), 4 + 4 + 78 + 2);
    EXPECT_TRUE(shape.contains(QPoint(1, 3)));
    EXPECT_TRUE(shape.contains(QPoint(78, 3)));
    EXPECT_FALSE(shape.contains(QPoint(40, 2)));
    EXPECT_FALSE(shape.contains(QPoint(2, 3)));
}

TEST(EdgePanelImage, ShapeHoldsExactlyThePixelsThatAreNotKey) {
    // A scattered pattern of single pixels, runs, a whole row and both edges.
    QImage image(37, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb key = ColorToRgb(TransparentColor);
    unsigned seed = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 3 == 0 || y == 5) image.setPixel(x, y, key);
        }
    image.setPixel(0, 0, key);
    image.setPixel(36, 10, key);
    // A colour one step from the key is not the key.
    image.setPixel(3, 0, qRgb(254, 192, 204));

    const QRegion shape = ShapeFromKeyColor(image, TransparentColor);
    qint64 kept = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool isKey = (image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF);
            kept += !isKey;
            ASSERT_EQ(shape.contains(QPoint(x, y)), !isKey) << x << "," << y;
        }
    EXPECT_EQ(Area(shape), kept);
    EXPECT_TRUE(QRect(0, 0, 37, 11).contains(shape.boundingRect()));
}
