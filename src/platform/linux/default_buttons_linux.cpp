// The first start's buttons on Linux: a text editor, a paint program, a word
// processor and a system monitor, each found by the desktop entry names that
// the common desktops install. The first two fall back to a program file.
#include "platform/linux/qt_text.h"

#include <QFileInfo>

namespace platform {

namespace {

// One button on offer: its desktop entry file names are tried first, in order, and the fallback
// program paths only when none of them is found.
struct Candidate {
    const char16_t* caption;
    std::vector<const char16_t*> entries;
    const char16_t* fallbackCaption;          // nullptr: no fallback
    std::vector<const char16_t*> fallbacks;   // program files
};

// Built once on first call; this order is the order of the buttons found. When no paint program's
// entry exists, the second button becomes a file manager captioned "Files".
const std::vector<Candidate>& Candidates() {
    static const std::vector<Candidate> candidates = {
        {u"Text Editor",
         {u"org.gnome.TextEditor.desktop", u"org.gnome.gedit.desktop", u"gedit.desktop", u"org.kde.kate.desktop",
          u"org.kde.kwrite.desktop", u"org.xfce.mousepad.desktop", u"mousepad.desktop", u"pluma.desktop",
          u"xed.desktop", u"featherpad.desktop", u"l3afpad.desktop", u"leafpad.desktop"},
         u"Text Editor",
         {u"/usr/bin/gnome-text-editor", u"/usr/bin/gedit", u"/usr/bin/kate", u"/usr/bin/kwrite",
          u"/usr/bin/mousepad", u"/usr/bin/pluma", u"/usr/bin/xed", u"/usr/bin/featherpad", u"/usr/bin/l3afpad"}},
        {u"Paint",
         {u"org.kde.kolourpaint.desktop", u"kolourpaint.desktop", u"com.github.PintaProject.Pinta.desktop",
          u"pinta.desktop", u"com.github.maoschanz.drawing.desktop", u"mtpaint.desktop", u"gimp.desktop",
          u"org.gimp.GIMP.desktop"},
         u"Files",
         {u"/usr/bin/nautilus", u"/usr/bin/dolphin", u"/usr/bin/thunar", u"/usr/bin/pcmanfm",
          u"/usr/bin/pcmanfm-qt", u"/usr/bin/nemo", u"/usr/bin/caja"}},
        {u"Word Processor",
         {u"libreoffice-writer.desktop", u"org.libreoffice.LibreOffice.writer.desktop", u"abiword.desktop",
          u"org.kde.calligrawords.desktop"},
         nullptr,
         {}},
        {u"System Monitor",
         {u"org.gnome.SystemMonitor.desktop", u"gnome-system-monitor.desktop",
          u"org.kde.plasma-systemmonitor.desktop", u"org.kde.ksysguard.desktop", u"xfce4-taskmanager.desktop",
          u"mate-system-monitor.desktop", u"lxtask.desktop", u"lxqt-qps.desktop"},
         nullptr,
         {}},
    };
    return candidates;
}

// The first application folder that holds one of the entries.
QString FindEntry(const std::vector<const char16_t*>& names) {
    // Names form the outer loop, so an earlier name beats a later one in any folder. For one name,
    // the system folders are tried before the user's own.
    const std::vector<Text> folders = GetApplicationFolders();
    for (const char16_t* name : names) {
        for (const Text& folder : folders) {
            const QString path = detail::Q(folder) + QLatin1Char('/') + QString::fromUtf16(name);
            // A folder or other non-file named like the entry is passed over.
            if (QFileInfo(path).isFile()) return path;
        }
    }
    return {};
}

QString FindProgram(const std::vector<const char16_t*>& paths) {
    for (const char16_t* path : paths) {
        const QFileInfo info(QString::fromUtf16(path));
        // Only an executable file counts; its path is returned as listed.
        if (info.isFile() && info.isExecutable()) return info.filePath();
    }
    return {};
}

}  // namespace

// At most one button per candidate, so zero to four in all. The third value is true for a desktop
// entry and false for a program file.
std::vector<DefaultButton> FindDefaultButtons() {
    std::vector<DefaultButton> found;
    for (const Candidate& c : Candidates()) {
        if (const QString entry = FindEntry(c.entries); !entry.isEmpty()) {
            found.push_back({c.caption, detail::T(entry), true});
        } else if (c.fallbackCaption) {
            if (const QString program = FindProgram(c.fallbacks); !program.isEmpty())
                found.push_back({c.fallbackCaption, detail::T(program), false});
        }
    }
    return found;
}

}  // namespace platform
