#include "config/SettingsFolder.h"

#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Join(const QString& folder, const QString& name) {
    return folder + QChar(platform::PathSeparator()) + name;
}

bool IsReadOnly(const QString& path) { return platform::IsFileReadOnly(path.toStdU16String()); }

}  // namespace

QString SettingsFileName(TSettingsFile file) {
    return file == TSettingsFile::Buttons ? QStringLiteral("Buttons.cfg") : QStringLiteral("Settings.cfg");
}

TSettingsLocation ChooseSettingsFolder() {
    TSettingsLocation location;
    location.CustomSettingsFolder = QString::fromStdU16String(platform::ReadCustomSettingsFolder());

    const QString custom = location.CustomSettingsFolder;
    if (!custom.isEmpty() && QFileInfo(custom).isDir()) {
        location.SettingsFolder = custom;
        location.SettingsReadOnly = IsReadOnly(Join(custom, SettingsFileName(TSettingsFile::Buttons))) ||
                                    IsReadOnly(Join(custom, SettingsFileName(TSettingsFile::Settings)));
        return location;
    }

    location.SettingsFolder =
        Join(QString::fromStdU16String(platform::GetLocalAppDataFolder()), QStringLiteral("Tabrino"));
    // Unlike Windows' local data folder, ~/.local/share may not exist yet on
    // a fresh account; the XDG rules say to create it when writing there.
    QDir().mkpath(location.SettingsFolder);
    return location;
}
