// The first start's buttons on Windows: Start-menu shortcuts of the machine,
// two of them with a program file to fall back on.
#include "platform/windows/default_buttons_win.h"

#include "platform/windows/win_text.h"

#include <windows.h>

namespace platform {

namespace {

struct Candidate {
    const char16_t* caption;
    const char16_t* shortcut;  // below the machine-wide application data folder
    const char16_t* fallbackCaption;  // nullptr: no fallback
    const char16_t* fallback;
};

constexpr Candidate Candidates[] = {
    {u"Notepad", u"\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\Notepad.lnk", u"Notepad",
     u"C:\\Windows\\notepad.exe"},
    {u"Paint", u"\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\Paint.lnk", u"Explorer",
     u"C:\\Windows\\explorer.exe"},
    {u"WordPad", u"\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\WordPad.lnk", nullptr, nullptr},
    {u"Task Manager", u"\\Microsoft\\Windows\\Start Menu\\Programs\\System Tools\\Task Manager.lnk", nullptr, nullptr},
};

bool FileExists(const Text& path) {
    const DWORD attributes = GetFileAttributesW(detail::W(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

namespace detail {

std::vector<DefaultButton> FindDefaultButtonsIn(const Text& commonAppData) {
    std::vector<DefaultButton> found;
    for (const Candidate& c : Candidates) {
        const Text shortcut = commonAppData + c.shortcut;
        if (FileExists(shortcut))
            found.push_back({c.caption, shortcut, true});
        else if (c.fallback && FileExists(c.fallback))
            found.push_back({c.fallbackCaption, c.fallback, false});
    }
    return found;
}

}  // namespace detail

std::vector<DefaultButton> FindDefaultButtons() {
    return detail::FindDefaultButtonsIn(GetSpecialFolder(SpecialFolder::CommonAppData));
}

}  // namespace platform
