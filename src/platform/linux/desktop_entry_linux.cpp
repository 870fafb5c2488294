#include "platform/linux/desktop_entry_linux.h"

#include "platform/linux/qt_text.h"

#include <string>

namespace platform::detail {

GKeyFile* LoadDesktopEntry(const QString& path) {
    std::string bytes;
    if (path.isEmpty() || !ReadRegularFile(T(path), ShortcutFileLimit + 1, bytes) || bytes.size() > ShortcutFileLimit)
        return nullptr;
    GKeyFile* keys = g_key_file_new();
    if (!g_key_file_load_from_data(keys, bytes.data(), bytes.size(), G_KEY_FILE_NONE, nullptr) ||
        !g_key_file_has_group(keys, G_KEY_FILE_DESKTOP_GROUP)) {
        g_key_file_unref(keys);
        return nullptr;
    }
    return keys;
}

GDesktopAppInfo* LoadDesktopApp(const QString& path) {
    GKeyFile* keys = LoadDesktopEntry(path);
    if (!keys) return nullptr;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_keyfile(keys);  // keeps a reference if it needs one
    g_key_file_unref(keys);
    return info;
}

bool ShownOnDesktops(const QStringList& onlyShowIn, const QStringList& notShowIn, const QStringList& desktops) {
    for (const QString& desktop : desktops) {
        if (onlyShowIn.contains(desktop)) return true;
        if (notShowIn.contains(desktop)) return false;
    }
    return onlyShowIn.isEmpty();
}

QStringList CurrentDesktops() {
    // Read at each call: GIO reads it once per process.
    return QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

}  // namespace platform::detail
