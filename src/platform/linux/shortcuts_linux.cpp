// An application entry's target: the program its Exec line runs, found the
// way the desktop would find it.
#include "platform/shortcuts.h"

#include "platform/linux/desktop_entry_linux.h"
#include "platform/linux/qt_text.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

namespace platform {

namespace {

// The first word of Exec, unquoted the way GIO splits the line when it
// starts the entry (its own executable name stops at the first blank, even
// inside quotes), as an absolute path; empty when it is not installed.
QString ExecProgram(GDesktopAppInfo* info) {
    QString program;
    const char* exec = g_app_info_get_commandline(G_APP_INFO(info));
    gchar** argv = nullptr;
    if (exec && g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
        if (argv[0] && *argv[0]) {
            if (gchar* found = g_find_program_in_path(argv[0])) {
                program = QFileInfo(QFile::decodeName(found)).absoluteFilePath();
                g_free(found);
            }
        }
        g_strfreev(argv);
    }
    return program;
}

QString KeyText(GKeyFile* keys, const char* key, bool localised = false) {
    gchar* value = localised ? g_key_file_get_locale_string(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr, nullptr)
                             : g_key_file_get_string(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

QStringList KeyList(GKeyFile* keys, const char* key) {
    QStringList list;
    gchar** values = g_key_file_get_string_list(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr, nullptr);
    for (gchar** value = values; value && *value; ++value) list << QString::fromUtf8(*value);
    g_strfreev(values);
    return list;
}

}  // namespace

// GIO needs no per-thread set-up.
struct ShortcutResolver::State {};

ShortcutResolver::ShortcutResolver() = default;
ShortcutResolver::~ShortcutResolver() = default;

Text ShortcutResolver::GetShortcutTarget(const Text& path) {
    // Missing, unreadable or broken entries (no Exec, a TryExec that is not
    // installed) give no info.
    GDesktopAppInfo* info = detail::LoadDesktopApp(detail::Q(path));
    if (!info) return {};
    const QString target = ExecProgram(info);
    g_object_unref(info);
    return detail::T(target);
}

ShortcutEntry ReadShortcutEntry(const Text& path) {
    ShortcutEntry entry;
    entry.Listed = false;
    entry.Startable = false;
    GKeyFile* keys = detail::LoadDesktopEntry(detail::Q(path));
    if (!keys) return entry;
    if (KeyText(keys, G_KEY_FILE_DESKTOP_KEY_TYPE) == QLatin1String(G_KEY_FILE_DESKTOP_TYPE_LINK)) {
        entry.Name = detail::T(KeyText(keys, G_KEY_FILE_DESKTOP_KEY_NAME, true));
        entry.Address = detail::T(KeyText(keys, G_KEY_FILE_DESKTOP_KEY_URL));
    } else if (GDesktopAppInfo* info = g_desktop_app_info_new_from_keyfile(keys)) {
        if (const char* name = g_app_info_get_name(G_APP_INFO(info))) entry.Name = detail::T(QString::fromUtf8(name));
        const bool hidden = g_desktop_app_info_get_is_hidden(info);
        // GIO calls an entry without a Name "Unnamed"; such an entry is broken.
        entry.Listed = g_desktop_app_info_has_key(info, G_KEY_FILE_DESKTOP_KEY_NAME) &&
                       !g_desktop_app_info_get_nodisplay(info) && !hidden &&
                       detail::ShownOnDesktops(KeyList(keys, G_KEY_FILE_DESKTOP_KEY_ONLY_SHOW_IN),
                                               KeyList(keys, G_KEY_FILE_DESKTOP_KEY_NOT_SHOW_IN),
                                               detail::CurrentDesktops());
        // Hidden means deleted.
        entry.Startable = !hidden && !ExecProgram(info).isEmpty();
        g_object_unref(info);
    }
    g_key_file_unref(keys);
    return entry;
}

Text ShortcutFilePattern() { return u"*.desktop"; }

bool ShortcutsAboveApplicationFolders() { return false; }

bool HasExecutePermission(const Text& path) {
    const QFileInfo info(detail::Q(path));
    return info.isFile() && info.isExecutable();
}

bool ProgramsKnownByExtension() { return false; }

}  // namespace platform
