#pragma once
// Button images: the bilinear resize of icon images, the colour lightness
// test, the choice of icon size and the fetching of every button's icon.

#include "config/ButtonList.h"
#include "config/Settings.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
class ShortcutResolver;
}

// An image that ResizePng cannot work on.
class TImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resizes an RGB (Format_RGB888) or straight-alpha RGBA (Format_RGBA8888)
// image in place, bilinearly, keeping its format. Throws TImageError for any
// other format and for a new size below 1 by 1.
void ResizePng(QImage& image, int newWidth, int newHeight);

// True when red + green + blue of the colour add up to 384 or more.
bool IsLightColor(TColor color);

// The icon size that button and application images are delivered at, and
// the system list that serves it. Used from the main thread only.
class TImageLists {
public:
    // The edge length of the system list that serves icons of `size`.
    using TListSizeRule = std::function<int(bool small, int size)>;

    TImageLists();  // the platform's rule
    explicit TImageLists(TListSizeRule listSize);

    void SelectSystemImageList(bool small, int size);

    // Replaces the image with the icon of the file, folder or application
    // entry at IconSize, as straight-alpha RGBA, and says whether it did.
    // When there is no icon or it cannot be converted, the image keeps what
    // it held.
    bool GetFileIconAsPng(const QString& path, QImage& image) const;

    int IconSize = 0;
    int SystemImageList = 0;  // edge length of the chosen list; 0 until chosen

private:
    TListSizeRule listSize_;
};

// A button's icon, as the launcher shows it: not part of what the file
// keeps.
struct TButtonIcon {
    QImage PNGImage;
    bool ImageFetched = false;  // PNGImage holds what the fetcher gave
    QString RealLocation;       // the file the icon comes from
};

// Reads the icons of buttons as they come into view. Resolving shortcuts
// needs per-thread set-up, so it is done once per fetcher, not once per
// button. A button without an icon shows the image of the nearest button
// before it that has one (an empty image when none has): the image an
// in-order fetch of the whole list would carry over.
class TButtonIconFetcher {
public:
    // largeIcons: the ButtonImageSize setting is 32. The metrics are the
    // system's large and small icon widths at the window's dpi.
    TButtonIconFetcher(TImageLists& lists, bool largeIcons, int largeMetric, int smallMetric);
    ~TButtonIconFetcher();
    TButtonIconFetcher(const TButtonIconFetcher&) = delete;
    TButtonIconFetcher& operator=(const TButtonIconFetcher&) = delete;

    // Gives the button at `index` its icon in `icons` (kept by list index,
    // grown to the list's length) unless it has one (ImageFetched). When its
    // icon cannot be read, the buttons before it are fetched backwards until
    // one has an image. Sets RealLocation and PNGImage of each icon it reads.
    void Fetch(const TButtonList& list, std::vector<TButtonIcon>& icons, size_t index);

private:
    // Sets RealLocation; the icon into PNGImage, when there is one.
    bool Read(const TButtonOption& option, TButtonIcon& icon);

    TImageLists& lists_;
    std::unique_ptr<platform::ShortcutResolver> resolver_;
};
