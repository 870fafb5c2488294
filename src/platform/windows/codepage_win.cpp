// The system's ANSI code page, for settings files without a byte-order mark.
#include "platform/platform.h"
#include "platform/windows/win_text.h"

#include <windows.h>

namespace platform {

using detail::T;
using detail::W;

bool EncodeSystemCodePage(const Text& text, std::string& bytes) {
    bytes.clear();
    if (text.empty()) return true;
    const std::wstring wide = W(text);
    const UINT codePage = GetACP();
    // UTF-8 as the system code page takes no default character, and any
    // text but a broken surrogate fits into it.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, usedDefaultOut);
    if (size <= 0 || usedDefault) return false;
    std::string out(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, flags, wide.data(), length, out.data(), size, nullptr, usedDefaultOut) != size ||
        usedDefault)
        return false;
    bytes = std::move(out);
    return true;
}

Text DecodeSystemCodePage(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), size);
    return T(wide);
}

}  // namespace platform
