// File icons from the shell's system image lists (small 16, large 32,
// extra-large 48 pixels at 96 dpi).
#include "platform/windows/icons_win.h"

#include "platform/windows/win_text.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <wrl/client.h>

namespace platform {

using Microsoft::WRL::ComPtr;

namespace {

int ImageListClass(int listSize) {
    if (listSize <= 16) return SHIL_SMALL;
    if (listSize <= 32) return SHIL_LARGE;
    return SHIL_EXTRALARGE;
}

// SHGetImageList, looked up by its ordinal: older shell32 versions export
// it under no name.
ComPtr<IImageList> SystemImageList(int listClass) {
    ComPtr<IImageList> list;
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell) return list;
    using GetImageList = HRESULT(WINAPI*)(int, REFIID, void**);
    const auto get = reinterpret_cast<GetImageList>(
        reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(727))));
    if (get && FAILED(get(listClass, __uuidof(IImageList), reinterpret_cast<void**>(list.GetAddressOf()))))
        list.Reset();
    FreeLibrary(shell);
    return list;
}

// Deletes a GDI object when it goes out of scope.
struct GdiObject {
    HGDIOBJ object;
    ~GdiObject() {
        if (object) DeleteObject(object);
    }
};

// The bitmap's pixels as top-down 32-bit BGRA.
bool ReadPixels(HDC dc, HBITMAP bitmap, int width, int height, std::vector<std::uint8_t>& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) == height;
}

}  // namespace

namespace detail {

bool IconToRgba(HICON icon, RgbaImage& image) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    const GdiObject colour{info.hbmColor};
    const GdiObject mask{info.hbmMask};
    // Monochrome icons (no colour bitmap) do not occur in the system lists.
    if (!info.hbmColor) return false;
    BITMAP bitmap{};
    if (!GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return false;
    const int width = bitmap.bmWidth;
    const int height = bitmap.bmHeight;

    HDC dc = GetDC(nullptr);
    std::vector<std::uint8_t> bgra;
    std::vector<std::uint8_t> maskPixels;
    bool ok = ReadPixels(dc, info.hbmColor, width, height, bgra);
    bool hasAlpha = false;
    for (size_t i = 3; ok && i < bgra.size() && !hasAlpha; i += 4) hasAlpha = bgra[i] != 0;
    if (ok && !hasAlpha) ok = ReadPixels(dc, info.hbmMask, width, height, maskPixels);
    ReleaseDC(nullptr, dc);
    if (!ok) return false;

    RgbaImage result{width, height, std::vector<std::uint8_t>(bgra.size())};
    for (size_t i = 0; i < bgra.size(); i += 4) {
        result.Pixels[i] = bgra[i + 2];
        result.Pixels[i + 1] = bgra[i + 1];
        result.Pixels[i + 2] = bgra[i];
        // A set mask bit (white) marks a transparent pixel.
        result.Pixels[i + 3] = hasAlpha ? bgra[i + 3] : (maskPixels[i] ? 0 : 255);
    }
    image = std::move(result);
    return true;
}

}  // namespace detail

// The shell draws the icons; there is no theme to prepare.
void InitIconTheme() {}

int LargeIconSize(int ppi) { return GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(ppi)); }

int SmallIconSize(int ppi) { return GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(ppi)); }

int SystemImageListSize(bool small, int size) {
    if (small) return size > 16 ? 32 : 16;
    return size > 32 ? 48 : 32;
}

// The icon of an application button is its shortcut target's.
Text IconSource(const Text& /*location*/, const Text& realLocation, bool /*isApp*/) { return realLocation; }

bool GetFileIcon(const Text& path, int listSize, RgbaImage& image) {
    if (path.empty()) return false;
    SHFILEINFOW file{};
    if (!SHGetFileInfoW(detail::W(path).c_str(), FILE_ATTRIBUTE_NORMAL, &file, sizeof file, SHGFI_SYSICONINDEX))
        return false;
    const ComPtr<IImageList> list = SystemImageList(ImageListClass(listSize));
    HICON icon = nullptr;
    if (!list || FAILED(list->GetIcon(file.iIcon, ILD_NORMAL, &icon)) || !icon) return false;
    const bool ok = detail::IconToRgba(icon, image);
    DestroyIcon(icon);
    return ok;
}

}  // namespace platform
