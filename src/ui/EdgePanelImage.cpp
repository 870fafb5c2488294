/*
 * Draws the edge panel's tab into an RGB32 image and turns such an image into a window shape.
 * DrawEdgePanelImage fills with the key colour, outlines in black, paints the body, shades the
 * inner corners with BlendColors, and mirrors the picture for a top taskbar. ShapeFromKeyColor
 * then cuts every key-coloured run out of the image's rectangle. TStripPainter clips each pixel
 * write, so sizes of 1 or 2 pixels lose lines instead of writing outside the buffer.
 */
#include "ui/EdgePanelImage.h"

#include "config/Scaling.h"

#include <algorithm>

namespace {

constexpr TColor Black = 0x00000000;

// Drawing clipped to the image, so that tiny sizes lose pixels, not memory.
class TStripPainter {
public:
    explicit TStripPainter(QImage& image) : image_(image) {}

    void Pixel(int x, int y, TColor color) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ColorToRgb(color);
    }
    // Columns left … right−1 of rows top … bottom−1.
    void Fill(int left, int top, int right, int bottom, TColor color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Pixel(x, y, color);
    }

private:
    QImage& image_;
};

}  // namespace

TColor BlendColors(TColor color1, TColor color2, int percent) {
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((color1 >> shift) & 0xFF);
        const int b = int((color2 >> shift) & 0xFF);
        // For example, with a=0, b=255 and percent 50, the value 127.5 rounds to 128.
        const int byte = RoundHalfEven((a * percent + b * (100 - percent)) / 100.0);
        result |= TColor(std::clamp(byte, 0, 255)) << shift;
    }
    return result;
}

void DrawEdgePanelImage(QImage& image, int width, int height, TColor color, TColor key, int offset,
                        platform::TTaskbarPosition taskbar) {
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    offset = std::clamp(offset, 0, 100);
    image = QImage(w, h, QImage::Format_RGB32);
    if (image.isNull()) return;
    image.fill(ColorToRgb(key));
    TStripPainter p(image);

    // The offset decides which sides are outlined: above 0 the left column is outlined, below 100
    // the right one. At 0 or 100 that side stays open and the bottom outline runs to the edge.
    if (offset > 0) p.Fill(0, 0, 1, h - 1, Black);
    p.Fill(offset == 0 ? 0 : 1, h - 1, offset == 100 ? w : w - 1, h, Black);
    if (offset < 100) p.Fill(w - 1, 0, w, h - 1, Black);

    // The bottom corners go back to the key colour, which ShapeFromKeyColor cuts away, so the
    // outline's corners look cut.
    if (offset > 0) p.Pixel(0, h - 1, key);
    if (offset < 100) p.Pixel(w - 1, h - 1, key);

    if (offset == 0)
        p.Fill(0, 0, w - 1, h - 1, color);
    else if (offset == 100)
        p.Fill(1, 0, w, h - 1, color);
    else
        p.Fill(1, 0, w - 1, h - 1, color);

    const TColor shade = BlendColors(Black, color, BlendPercent);
    if (offset > 0) p.Pixel(1, h - 2, shade);
    if (offset < 100) p.Pixel(w - 2, h - 2, shade);

    if (taskbar == platform::ttpTop) image.mirror(false, true);
}

QRegion ShapeFromKeyColor(const QImage& image, TColor key) {
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = ColorToRgb(key) & 0xFFFFFF;
    QRegion cut;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int x = 0;
        while (x < rgb.width()) {
            if ((line[x] & 0xFFFFFF) != wanted) {
                ++x;
                continue;
            }
            const int x1 = x;
            while (x < rgb.width() && (line[x] & 0xFFFFFF) == wanted) ++x;
            cut += QRect(x1, y, x - x1, 1);
        }
    }
    return QRegion(rgb.rect()).subtracted(cut);
}
