#include "config/Images.h"

#include "platform/icons.h"

#include "Pipes.h"
#include "TempDir.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

// An image whose pixels are listed row by row, `channels` bytes a pixel.
QImage MakeImage(QImage::Format format, int width, int height, const std::vector<int>& bytes) {
    QImage image(width, height, format);
    const int channels = format == QImage::Format_RGBA8888 ? 4 : 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * channels; ++x) image.scanLine(y)[x] = uchar(bytes.at(y * width * channels + x));
    return image;
}

std::vector<int> Channel(const QImage& image, int channel) {
    const int channels = image.format() == QImage::Format_RGBA8888 ? 4 : 3;
    std::vector<int> values;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) values.push_back(image.constScanLine(y)[x * channels + channel]);
    return values;
}

}  // namespace

// --- ResizePng -------------------------------------------------------------

// 2×2 to 4×4: the factors are 4, so fx and fy step by 0.25 and every sum is
// exact. Red a=0 b=100 / c=200 d=40 gives fx(1-fy)100 + (1-fx)fy 200 +
// fx fy 40; the halves 67.5, 92.5, 77.5, 102.5 and 127.5 go to the even side.
TEST(ResizePng, UpscalesBilinearlyWithHalvesToEven) {
    QImage image = MakeImage(QImage::Format_RGBA8888, 2, 2,
                             {0, 7, 255, 255, 100, 7, 255, 255,  //
                              200, 7, 255, 0, 40, 7, 255, 0});
    ResizePng(image, 4, 4);

    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(image.size(), QSize(4, 4));
    EXPECT_EQ(Channel(image, 0), (std::vector<int>{0, 25, 50, 75,      //
                                                   50, 59, 68, 76,     // 58.75 67.5 76.25
                                                   100, 92, 85, 78,    // 92.5 77.5
                                                   150, 126, 102, 79}));  // 126.25 102.5 78.75
    EXPECT_EQ(Channel(image, 1), std::vector<int>(16, 7));
    EXPECT_EQ(Channel(image, 2), std::vector<int>(16, 255));
    // Alpha 255 above 0: 255(1 - fy) is 255, 191.25, 127.5, 63.75.
    EXPECT_EQ(Channel(image, 3), (std::vector<int>{255, 255, 255, 255, 191, 191, 191, 191,  //
                                                   128, 128, 128, 128, 64, 64, 64, 64}));
}

// 3×3 to 2×2: the factors are 1, so the target takes the top-left block and
// the last row and column are never read.
TEST(ResizePng, DownscaleTakesTheGridFromTheTopLeftCorner) {
    QImage image = MakeImage(QImage::Format_RGB888, 3, 3,
                             {1, 2, 3, 4, 5, 6, 7, 8, 9,  //
                              10, 11, 12, 13, 14, 15, 16, 17, 18,  //
                              19, 20, 21, 22, 23, 24, 25, 26, 27});
    ResizePng(image, 2, 2);

    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(MakeImage(QImage::Format_RGB888, 2, 2, {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15}), image);
}

// 32×32 to 16×16: fx = x × 31 / 16, so target column 1 reads 1.9375 and column
// 15 reads 29.0625; red = 4 × column gives 7.75 and 116.25.
TEST(ResizePng, RgbStaysRgb) {
    std::vector<int> bytes;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) bytes.insert(bytes.end(), {4 * x, 4 * y, 100});
    QImage image = MakeImage(QImage::Format_RGB888, 32, 32, bytes);
    ResizePng(image, 16, 16);

    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    ASSERT_EQ(image.size(), QSize(16, 16));
    const std::vector<int> red = Channel(image, 0), green = Channel(image, 1), blue = Channel(image, 2);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 8);
    EXPECT_EQ(red[15], 116);
    EXPECT_EQ(green[15 * 16], 116);
    EXPECT_EQ(blue, std::vector<int>(256, 100));
}

TEST(ResizePng, OtherFormatsAreRefusedWithTheMessage) {
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorCount(2);
    palette.fill(1);
    for (QImage image : {palette, QImage(4, 4, QImage::Format_ARGB32), QImage(4, 4, QImage::Format_RGBA8888_Premultiplied),
                         QImage()}) {
        const QImage before = image;
        try {
            ResizePng(image, 2, 2);
            ADD_FAILURE() << "format " << before.format() << " was accepted";
        } catch (const TImageError& e) {
            EXPECT_STREQ(e.what(), "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
        }
        EXPECT_EQ(image, before);
    }
}

// A single row or column has no neighbour to blend towards: it is repeated,
// while the other direction is still blended.
TEST(ResizePng, SinglePixelRowOrColumnIsRepeated) {
    QImage row = MakeImage(QImage::Format_RGB888, 2, 1, {0, 0, 0, 100, 100, 100});
    ResizePng(row, 4, 3);
    EXPECT_EQ(Channel(row, 0), (std::vector<int>{0, 25, 50, 75, 0, 25, 50, 75, 0, 25, 50, 75}));

    QImage pixel = MakeImage(QImage::Format_RGBA8888, 1, 1, {10, 20, 30, 40});
    ResizePng(pixel, 2, 2);
    EXPECT_EQ(pixel, MakeImage(QImage::Format_RGBA8888, 2, 2, {10, 20, 30, 40, 10, 20, 30, 40,  //
                                                               10, 20, 30, 40, 10, 20, 30, 40}));
}

TEST(ResizePng, EmptyTargetIsRefused) {
    QImage image = MakeImage(QImage::Format_RGB888, 2, 2, std::vector<int>(12, 9));
    const QImage before = image;
    EXPECT_THROW(ResizePng(image, 0, 4), TImageError);
    EXPECT_EQ(image, before);
}

// --- IsLightColor ------------------------------------------------------------

TEST(IsLightColor, RedGreenBlueAddUpTo384) {
    const std::pair<TColor, bool> cases[] = {
        {0x00000000, false}, {0x00FFFFFF, true},
        {0x00800080, false},  // 256
        {0x00C8FAFF, true},   // the edge panel default
        {0x0080807F, false},  // 383
        {0x00808080, true},   // 384
        {0xFF000000, false},  // the high byte is no colour
    };
    for (const auto& [color, light] : cases) EXPECT_EQ(IsLightColor(color), light) << std::hex << color;
}

// --- Icon sizes --------------------------------------------------------------

TEST(ImageLists, IconSizesFollowTheDpi) {
    struct Case {
        int ppi, large, small;
    };
    const Case cases[] = {{96, 32, 16}, {120, 40, 20}, {144, 48, 24}, {192, 64, 32}, {99, 33, 17} /* 16.5 */};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LargeIconSize(c.ppi), c.large) << c.ppi;
        EXPECT_EQ(platform::SmallIconSize(c.ppi), c.small) << c.ppi;
    }
}

TEST(ImageLists, SelectSystemImageListSetsBothSizes) {
    TImageLists lists;
    for (const auto& [small, size] : {std::pair{false, 32}, {false, 48}, {true, 16}, {true, 20}}) {
        lists.SelectSystemImageList(small, size);
        EXPECT_EQ(lists.IconSize, size);
        // The theme draws any size: the list is the icon size itself.
        EXPECT_EQ(lists.SystemImageList, size);
    }
}

// --- File icons and the button pipeline ---------------------------------------

namespace {

class FileIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::InitIconTheme(); }

    // An application entry running `exec` and showing `icon`.
    QString WriteEntry(const QString& name, const QString& icon, const QString& exec) {
        dir.write(name, ("[Desktop Entry]\nType=Application\nName=Test\nIcon=" + icon + "\nExec=" + exec + "\n").toUtf8());
        return dir.file(name);
    }

    // A red picture twice as wide as high, for the entry's Icon key.
    QString WriteRedPicture() {
        QImage red(64, 32, QImage::Format_RGBA8888);
        red.fill(QColor(255, 0, 0));
        const QString path = dir.file("red.png");
        EXPECT_TRUE(red.save(path));
        return path;
    }

    std::unique_ptr<TButtonOption> Option(TOpenType type, const QString& location) {
        auto option = std::make_unique<TButtonOption>();
        option->OpenType = type;
        option->Location = location;
        return option;
    }

    TempDir dir;
};

// The red picture centred in a square of `size`: transparent above and below.
void ExpectCentredRed(const QImage& image, int size) {
    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(image.size(), QSize(size, size));
    const int middle = size / 2;
    EXPECT_EQ(image.pixelColor(middle, middle), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, middle), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(middle, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(middle, size - 1).alpha(), 0);
}

// The icons of every button of the list, in order, as scrolling through it
// fetches them.
void FetchAll(const TButtonList& list, std::vector<TButtonIcon>& icons, TImageLists& lists, bool largeIcons,
              int largeMetric, int smallMetric) {
    TButtonIconFetcher fetcher(lists, largeIcons, largeMetric, smallMetric);
    for (size_t i = 0; i < list.size(); ++i) fetcher.Fetch(list, icons, i);
}

}  // namespace

// Sizes the platform rule never asks for: a 48 pixel list serving 40 pixel
// icons, as on a system whose lists come in fixed sizes.
TEST_F(FileIcons, IconOfAnotherSizeIsResizedToIconSize) {
    TImageLists lists([](bool, int size) { return size > 32 ? 48 : 32; });
    lists.SelectSystemImageList(false, 40);
    ASSERT_EQ(lists.SystemImageList, 48);

    QImage image;
    lists.GetFileIconAsPng(WriteEntry("red.desktop", WriteRedPicture(), "sh"), image);
    ExpectCentredRed(image, 40);
}

TEST_F(FileIcons, NoIconLeavesTheImageAsItWas) {
    TImageLists lists;
    lists.SelectSystemImageList(false, 32);
    QImage image(5, 5, QImage::Format_RGB888);
    image.fill(Qt::blue);
    const QImage before = image;
    for (const QString& path : {dir.file("missing.txt"), QString(), dir.file("missing.desktop")}) {
        lists.GetFileIconAsPng(path, image);
        EXPECT_EQ(image, before) << path.toStdString();
    }
}

// A failing button shows the image of the button before it; the first one
// shows an empty image.
TEST_F(FileIcons, PipelineFillsEveryButtonAndCarriesTheLastImageOver) {
    const QString red = WriteEntry("red.desktop", WriteRedPicture(), "sh -c true");
    const QString broken = WriteEntry("broken.desktop", "red-does-not-matter", "no-such-program-tabrino");
    TButtonList list;
    list.push_back(Option(otFile, dir.file("missing-first.txt")));
    list.push_back(Option(otApp, red));
    list.push_back(Option(otFile, dir.file("missing.txt")));
    list.push_back(Option(otFolder, dir.path()));
    list.push_back(Option(otApp, broken));
    std::vector<TButtonIcon> icons(list.size());
    icons[0].PNGImage = QImage(3, 3, QImage::Format_RGB888);  // an old image is replaced

    TImageLists lists;
    FetchAll(list, icons, lists, true, 32, 16);

    EXPECT_EQ(lists.IconSize, 32);
    EXPECT_TRUE(icons[0].PNGImage.isNull());
    ExpectCentredRed(icons[1].PNGImage, 32);
    EXPECT_EQ(icons[2].PNGImage, icons[1].PNGImage);
    EXPECT_EQ(icons[3].PNGImage.size(), QSize(32, 32));
    EXPECT_NE(icons[3].PNGImage, icons[1].PNGImage);
    // The broken entry still shows an icon: its own, not the folder's.
    EXPECT_EQ(icons[4].PNGImage.size(), QSize(32, 32));
    EXPECT_NE(icons[4].PNGImage, icons[3].PNGImage);

    EXPECT_EQ(QFileInfo(icons[1].RealLocation).fileName(), "sh");
    EXPECT_TRUE(QFileInfo(icons[1].RealLocation).isAbsolute());
    EXPECT_EQ(icons[2].RealLocation, dir.file("missing.txt"));
    EXPECT_EQ(icons[3].RealLocation, dir.path());
    EXPECT_EQ(icons[4].RealLocation, "");
}

// Fetched as they come into view, the buttons get the images an in-order
// fetch gives them, reading only what they need.
TEST_F(FileIcons, AButtonFetchedAloneReadsBackwardsOnlyUntilAnImage) {
    const QString red = WriteEntry("red.desktop", WriteRedPicture(), "sh -c true");
    TButtonList list;
    list.push_back(Option(otFolder, dir.path()));
    list.push_back(Option(otApp, red));
    list.push_back(Option(otFile, dir.file("missing-1.txt")));
    list.push_back(Option(otFile, dir.file("missing-2.txt")));
    list.push_back(Option(otFile, dir.file("missing-3.txt")));

    TImageLists lists;
    std::vector<TButtonIcon> icons;
    TButtonIconFetcher fetcher(lists, true, 32, 16);
    fetcher.Fetch(list, icons, 3);
    ExpectCentredRed(icons[3].PNGImage, 32);
    EXPECT_EQ(icons[2].PNGImage, icons[1].PNGImage);
    EXPECT_TRUE(icons[1].ImageFetched && icons[2].ImageFetched && icons[3].ImageFetched);
    EXPECT_FALSE(icons[0].ImageFetched);  // not needed: the red entry has an icon
    EXPECT_FALSE(icons[4].ImageFetched);

    // A later one takes the carried image from the fetched one before it,
    // without reading that again.
    icons[3].PNGImage = QImage(2, 2, QImage::Format_RGB888);
    fetcher.Fetch(list, icons, 4);
    EXPECT_EQ(icons[4].PNGImage, icons[3].PNGImage);
    fetcher.Fetch(list, icons, 0);
    EXPECT_EQ(icons[0].PNGImage.size(), QSize(32, 32));
    EXPECT_NE(icons[0].PNGImage, icons[1].PNGImage);
    fetcher.Fetch(list, icons, 5);  // past the end: nothing

    // From the list's start with no icon at all: empty images.
    TButtonList missing;
    missing.push_back(Option(otFile, dir.file("missing-a.txt")));
    missing.push_back(Option(otFile, dir.file("missing-b.txt")));
    std::vector<TButtonIcon> missingIcons(missing.size());
    missingIcons[0].PNGImage = QImage(3, 3, QImage::Format_RGB888);
    fetcher.Fetch(missing, missingIcons, 1);
    EXPECT_TRUE(missingIcons[0].PNGImage.isNull());
    EXPECT_TRUE(missingIcons[1].PNGImage.isNull());
}

TEST_F(FileIcons, SmallIconsUseTheSmallMetric) {
    TButtonList list;
    list.push_back(Option(otFolder, dir.path()));
    TImageLists lists;
    std::vector<TButtonIcon> icons;
    FetchAll(list, icons, lists, false, 32, 20);
    EXPECT_EQ(lists.IconSize, 20);
    EXPECT_EQ(icons[0].PNGImage.size(), QSize(20, 20));
    EXPECT_EQ(icons[0].PNGImage.format(), QImage::Format_RGBA8888);
}

// A button whose entry is a pipe must not hold the first showing: reading
// a pipe waits for a writer that never comes.
TEST_F(FileIcons, AnEntryThatIsAPipeIsNeverWaitedOn) {
    const QString red = WriteEntry("red.desktop", WriteRedPicture(), "sh -c true");
    const QString pipe = dir.file("pipe.desktop");
    ASSERT_TRUE(MakePipe(pipe));
    TButtonList list;
    list.push_back(Option(otApp, red));
    list.push_back(Option(otApp, pipe));
    TImageLists lists;
    std::vector<TButtonIcon> icons;
    EXPECT_TRUE(ReturnsWithoutWaiting({pipe}, [&] { FetchAll(list, icons, lists, true, 32, 16); }));
    EXPECT_TRUE(icons[1].RealLocation.isEmpty());
}
