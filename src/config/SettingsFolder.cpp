/*
 * Settles the settings folder. A per-user custom value, resolved against the home folder, wins
 * when it names an existing folder; otherwise a "Tabrino" folder under the local application data
 * folder is used. ResolveFromHome turns a hand-written value into a full path, and
 * ChooseSettingsFolder combines it with the platform's read of the stored value.
 */
#include "config/SettingsFolder.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QChar Separator() { return QChar(platform::PathSeparator()); }

QString Join(const QString& folder, const QString& name) { return folder + Separator() + name; }

bool IsReadOnly(const QString& path) { return platform::IsFileReadOnly(path.toStdU16String()); }

}  // namespace

QString SettingsFileName(TSettingsFile file) {
    return file == TSettingsFile::Buttons ? QStringLiteral("Buttons.cfg") : QStringLiteral("Settings.cfg");
}

QString ResolveFromHome(const QString& folder, const QString& home) {
    if (folder == QLatin1String("~")) return home;
    // Two characters are skipped for either form: with the home "/home/u", "~/conf" gives
    // "/home/u/conf". "~user" fits neither form, counts as relative and becomes "/home/u/~user".
    if (folder.startsWith(QLatin1String("~/")) || folder.startsWith(QLatin1Char('~') + Separator()))
        return Join(home, folder.mid(2));
    if (QDir::isRelativePath(folder)) return Join(home, folder);
    return folder;
}

TSettingsLocation ChooseSettingsFolder() {
    TSettingsLocation location;
    platform::Text unreadable;
    location.CustomSettingsFolder = QString::fromStdU16String(platform::ReadCustomSettingsFolder(&unreadable));

    const QString custom =
        location.CustomSettingsFolder.isEmpty() ? QString() : ResolveFromHome(location.CustomSettingsFolder, QDir::homePath());
    // A custom folder that is set but missing, or is not a folder, falls back to the default
    // without any message.
    if (!custom.isEmpty() && QFileInfo(custom).isDir()) {
        location.SettingsFolder = custom;
        // The folder counts as read-only when either file in it is.
        location.SettingsReadOnly = IsReadOnly(Join(custom, SettingsFileName(TSettingsFile::Buttons))) ||
                                    IsReadOnly(Join(custom, SettingsFileName(TSettingsFile::Settings)));
        return location;
    }

    location.SettingsFolder =
        Join(QString::fromStdU16String(platform::GetLocalAppDataFolder()), QStringLiteral("Tabrino"));
    // Unlike Windows' local data folder, ~/.local/share may not exist yet on
    // a fresh account; the XDG rules say to create it when writing there.
    QDir().mkpath(location.SettingsFolder);
    // The problem is reported only on this fallback path, never while the custom folder is in use.
    if (!unreadable.empty())
        location.CustomFolderProblem =
            QCoreApplication::translate("SettingsFolder",
                                        "The settings folder cannot be read from %1: only a plain file of at most "
                                        "64 KB that can be read names it. Tabrino uses its default settings "
                                        "folder, %2, until the settings folder is set again (tabrino "
                                        "--settings-folder DIR).")
                .arg(QDir::toNativeSeparators(QString::fromStdU16String(unreadable)),
                     QDir::toNativeSeparators(location.SettingsFolder));
    return location;
}
