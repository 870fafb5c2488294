// File icons as RGBA pixels, from the shell's image lists and from icons
// made here with a known alpha channel or mask.
#include "platform/icons.h"
#include "platform/windows/icons_win.h"
#include "platform/windows/win_text.h"

#include "Processes.h"

#include <gtest/gtest.h>

#include <cstdint>

using platform::RgbaImage;
using platform::detail::T;

namespace {

// Each asked size rounds up to the next list size. Large lists come at 32 and 48, so 24 gives 32
// and 40 gives 48. Small lists come at 16 and 32, so 20 gives 32.
TEST(Icons, ImageListSizeForTheAskedSize) {
    struct Case { bool small; int size; int list; };
    const Case cases[] = {{false, 32, 32}, {false, 40, 48}, {false, 48, 48}, {false, 24, 32},
                          {true, 16, 16},  {true, 20, 32},  {true, 32, 32}};
    for (const Case& c : cases) EXPECT_EQ(platform::SystemImageListSize(c.small, c.size), c.list) << c.small << " " << c.size;
}

TEST(Icons, SystemIconSizesAt96Dpi) {
    EXPECT_EQ(platform::LargeIconSize(96), 32);
    EXPECT_EQ(platform::SmallIconSize(96), 16);
}

// The test program's own icon is read at both large list sizes. Alpha is the fourth byte of each
// RGBA pixel, so the loop starts at index 3 and steps by 4. At least one fully transparent and one
// fully opaque pixel show that alpha is carried through.
TEST(Icons, ProgramIconComesAtTheListSizeWithAlpha) {
    for (const int size : {32, 48}) {
        RgbaImage image;
        ASSERT_TRUE(platform::GetFileIcon(T(SelfPath()), size, image)) << size;
        EXPECT_EQ(image.Width, size);
        EXPECT_EQ(image.Height, size);
        ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(size * size * 4));
        int transparent = 0;
        int opaque = 0;
        for (size_t i = 3; i < image.Pixels.size(); i += 4) {
            transparent += image.Pixels[i] == 0;
            opaque += image.Pixels[i] == 255;
        }
        EXPECT_GT(transparent, 0) << size;
        EXPECT_GT(opaque, 0) << size;
    }
}

// Both a missing file and an empty path must fail and leave the earlier 1x1 image untouched.
TEST(Icons, MissingFileLeavesTheImageAlone) {
    RgbaImage image{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(platform::GetFileIcon(u"C:\\no such folder\\no such file.exe", 32, image));
    EXPECT_FALSE(platform::GetFileIcon(u"", 32, image));
    EXPECT_EQ(image.Width, 1);
    EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// A 16-pixel icon: every colour pixel is bgra; the mask's left half set.
HICON MakeIcon(std::uint32_t bgra) {
    constexpr int size = 16;
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so pixel i sits at row i / 16 and column i % 16,
    // the indexing both IconToRgba tests use.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // In little-endian memory each value is stored as blue, green, red, then alpha bytes. So
    // 0x80FF2010 becomes blue 0x10, green 0x20, red 0xFF and alpha 0x80.
    for (int i = 0; i < size * size; ++i) static_cast<std::uint32_t*>(bits)[i] = bgra;
    // Each 16-pixel monochrome row takes two bytes. 0xFF sets pixels 0 to 7, and 0x00 clears
    // pixels 8 to 15.
    std::uint8_t maskBits[size * 2];
    for (int row = 0; row < size; ++row) {
        maskBits[row * 2] = 0xFF;
        maskBits[row * 2 + 1] = 0x00;
    }
    HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits);
    ICONINFO iconInfo{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&iconInfo);
    // CreateIconIndirect copies both bitmaps, so they are deleted here. The caller must still
    // DestroyIcon the result.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

TEST(IconToRgba, AlphaChannelIsKept) {
    HICON icon = MakeIcon(0x80FF2010);  // alpha 128, red 255, green 32, blue 16
    ASSERT_TRUE(icon);
    RgbaImage image;
    ASSERT_TRUE(platform::detail::IconToRgba(icon, image));
    DestroyIcon(icon);
    ASSERT_EQ(image.Width, 16);
    // Pixels 0, 15 and 255 are the first pixel, the last of the first row and the last overall.
    // Each must read R 255, G 32, B 16, A 128.
    for (const int pixel : {0, 15, 255}) {
        EXPECT_EQ(image.Pixels[pixel * 4 + 0], 255);
        EXPECT_EQ(image.Pixels[pixel * 4 + 1], 32);
        EXPECT_EQ(image.Pixels[pixel * 4 + 2], 16);
        EXPECT_EQ(image.Pixels[pixel * 4 + 3], 128);
    }
}

TEST(IconToRgba, WithoutAlphaTheMaskGivesTransparency) {
    // Every pixel has alpha zero, so IconToRgba has to take transparency from the mask. Pixel 7 is
    // the last one in the masked left half, pixel 8 the first in the right half, and (15 * 16 + 8)
    // is row 15, column 8.
    HICON icon = MakeIcon(0x0000FF00);  // no alpha, green
    ASSERT_TRUE(icon);
    RgbaImage image;
    ASSERT_TRUE(platform::detail::IconToRgba(icon, image));
    DestroyIcon(icon);
    ASSERT_EQ(image.Width, 16);
    EXPECT_EQ(image.Pixels[7 * 4 + 3], 0);     // left half: mask set
    EXPECT_EQ(image.Pixels[8 * 4 + 1], 255);   // right half: green, opaque
    EXPECT_EQ(image.Pixels[8 * 4 + 3], 255);
    EXPECT_EQ(image.Pixels[(15 * 16 + 8) * 4 + 3], 255);
}

}  // namespace
