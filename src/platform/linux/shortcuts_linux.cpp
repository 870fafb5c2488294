// An application entry's target: the program its Exec line runs, found the
// way the desktop would find it.
#include "platform/shortcuts.h"

#include "platform/linux/qt_text.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

namespace platform {

// GIO needs no per-thread set-up.
struct ShortcutResolver::State {};

ShortcutResolver::ShortcutResolver() = default;
ShortcutResolver::~ShortcutResolver() = default;

Text ShortcutResolver::GetShortcutTarget(const Text& path) {
    if (path.empty()) return {};
    // Missing, unreadable or broken entries (no Exec, a TryExec that is not
    // installed) give no info.
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(detail::Q(path)).constData());
    if (!info) return {};
    // The first word of Exec, unquoted the way GIO splits the line when it
    // starts the entry (its own executable name stops at the first blank,
    // even inside quotes).
    QString target;
    const char* exec = g_app_info_get_commandline(G_APP_INFO(info));
    gchar** argv = nullptr;
    if (exec && g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
        if (argv[0] && *argv[0]) {
            if (gchar* found = g_find_program_in_path(argv[0])) {
                target = QFileInfo(QFile::decodeName(found)).absoluteFilePath();
                g_free(found);
            }
        }
        g_strfreev(argv);
    }
    g_object_unref(info);
    return detail::T(target);
}

ShortcutEntry ReadShortcutEntry(const Text& path) {
    ShortcutEntry entry;
    entry.Listed = false;
    if (path.empty()) return entry;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(detail::Q(path)).constData());
    if (!info) return entry;
    if (const char* name = g_app_info_get_name(G_APP_INFO(info))) entry.Name = detail::T(QString::fromUtf8(name));
    // GIO calls an entry without a Name "Unnamed"; such an entry is broken.
    entry.Listed = g_desktop_app_info_has_key(info, "Name") && !g_desktop_app_info_get_nodisplay(info) &&
                   !g_desktop_app_info_get_is_hidden(info);
    g_object_unref(info);
    return entry;
}

Text ShortcutFilePattern() { return u"*.desktop"; }

bool ShortcutsAboveApplicationFolders() { return false; }

bool HasExecutePermission(const Text& path) {
    const QFileInfo info(detail::Q(path));
    return info.isFile() && info.isExecutable();
}

}  // namespace platform
