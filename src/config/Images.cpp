#include "config/Images.h"

#include "platform/icons.h"
#include "platform/shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One axis of the resize: the source index pair and weights of a target
// position. Factors, positions and weights are floats, each computed by one
// float operation; the products of the weights and the channel sums are
// formed in double, so the sum of the float weights is rounded only once, at
// the end, with halves to even.
struct TSample {
    int i0 = 0, i1 = 0;
    float w0 = 1, w1 = 0;
};

// newSize / (oldSize - 1): the first and last source pixels are the anchors.
float ScaleFactor(int newSize, int oldSize) { return oldSize > 1 ? float(newSize) / float(oldSize - 1) : 0.0f; }

// A source of one pixel has nothing to blend towards: every target position
// takes that pixel, as an infinite factor would give.
TSample Sample(int target, float factor, int oldSize) {
    TSample s;
    if (oldSize < 2) return s;
    const float f = float(target) / factor;
    const int i = int(f);
    s.w1 = f - float(i);
    s.w0 = 1.0f - s.w1;
    // f stays below oldSize - 1, so the second pixel is the last one at most;
    // the clamp only guards against rounding with a weight of 0.
    s.i0 = std::min(i, oldSize - 1);
    s.i1 = std::min(i + 1, oldSize - 1);
    return s;
}

}  // namespace

void ResizePng(QImage& image, int newWidth, int newHeight) {
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB888 && format != QImage::Format_RGBA8888)
        throw TImageError("Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
    if (newWidth < 1 || newHeight < 1) throw TImageError("An image cannot be resized to less than 1 by 1 pixel");

    const int channels = format == QImage::Format_RGBA8888 ? 4 : 3;
    const int oldWidth = image.width(), oldHeight = image.height();
    const float sx = ScaleFactor(newWidth, oldWidth);
    const float sy = ScaleFactor(newHeight, oldHeight);

    std::vector<TSample> columns(newWidth);
    for (int x = 0; x < newWidth; ++x) columns[x] = Sample(x, sx, oldWidth);

    QImage result(newWidth, newHeight, format);
    if (result.isNull()) throw TImageError("Not enough memory for the resized image");
    for (int y = 0; y < newHeight; ++y) {
        const TSample row = Sample(y, sy, oldHeight);
        const uchar* lines[2] = {image.constScanLine(row.i0), image.constScanLine(row.i1)};
        const float wy[2] = {row.w0, row.w1};
        uchar* out = result.scanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            const TSample& col = columns[x];
            const int offsets[2] = {col.i0 * channels, col.i1 * channels};
            const float wx[2] = {col.w0, col.w1};
            for (int c = 0; c < channels; ++c) {
                double sum = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                        sum += double(lines[j][offsets[i] + c]) * (double(wx[i]) * double(wy[j]));
                // Halves go to the even neighbour; the weights keep the sum
                // within 0..255.
                out[x * channels + c] = uchar(std::clamp(std::nearbyint(sum), 0.0, 255.0));
            }
        }
    }
    image = result;
}

bool IsLightColor(TColor color) {
    return int(color & 0xFF) + int((color >> 8) & 0xFF) + int((color >> 16) & 0xFF) >= 384;
}

// --- TImageLists ----------------------------------------------------------

TImageLists::TImageLists() : TImageLists(platform::SystemImageListSize) {}

TImageLists::TImageLists(TListSizeRule listSize) : listSize_(std::move(listSize)) {}

void TImageLists::SelectSystemImageList(bool small, int size) {
    IconSize = size;
    SystemImageList = listSize_(small, size);
}

bool TImageLists::GetFileIconAsPng(const QString& path, QImage& image) const {
    try {
        platform::RgbaImage icon;
        if (!platform::GetFileIcon(path.toStdU16String(), SystemImageList, icon)) return false;
        if (icon.Width < 1 || icon.Height < 1 || icon.Pixels.size() != size_t(icon.Width) * icon.Height * 4)
            return false;
        QImage converted(icon.Width, icon.Height, QImage::Format_RGBA8888);
        if (converted.isNull()) return false;
        for (int y = 0; y < icon.Height; ++y)
            std::memcpy(converted.scanLine(y), icon.Pixels.data() + size_t(y) * icon.Width * 4, size_t(icon.Width) * 4);
        if (converted.width() != IconSize) ResizePng(converted, IconSize, IconSize);
        image = converted;
        return true;
    } catch (const std::exception&) {
        return false;  // no icon: the image keeps what it held
    }
}

// --- Button icons ---------------------------------------------------------

TButtonIconFetcher::TButtonIconFetcher(TImageLists& lists, bool largeIcons, int largeMetric, int smallMetric)
    : lists_(lists), resolver_(std::make_unique<platform::ShortcutResolver>()) {
    if (largeIcons)
        lists_.SelectSystemImageList(false, largeMetric);
    else
        lists_.SelectSystemImageList(true, smallMetric);
}

TButtonIconFetcher::~TButtonIconFetcher() = default;

bool TButtonIconFetcher::Read(const TButtonOption& option, TButtonIcon& icon) {
    const bool isApp = option.OpenType == otApp;
    icon.RealLocation =
        isApp ? QString::fromStdU16String(resolver_->GetShortcutTarget(option.Location.toStdU16String()))
              : option.Location;
    const platform::Text source =
        platform::IconSource(option.Location.toStdU16String(), icon.RealLocation.toStdU16String(), isApp);
    return lists_.GetFileIconAsPng(QString::fromStdU16String(source), icon.PNGImage);
}

void TButtonIconFetcher::Fetch(const TButtonList& list, std::vector<TButtonIcon>& icons, size_t index) {
    if (icons.size() < list.size()) icons.resize(list.size());
    if (index >= list.size() || icons[index].ImageFetched) return;
    // The buttons, from `index` backwards, whose icons could not be read;
    // they all show the image found before them.
    std::vector<TButtonIcon*> without;
    QImage image;  // empty when the list's start is reached
    for (size_t i = index + 1; i-- > 0;) {
        TButtonIcon& icon = icons[i];
        if (icon.ImageFetched) {
            image = icon.PNGImage;
            break;
        }
        icon.ImageFetched = true;
        if (Read(*list[i], icon)) {
            image = icon.PNGImage;
            break;
        }
        without.push_back(&icon);
    }
    for (TButtonIcon* icon : without) icon->PNGImage = image;
}
