// Folders on Linux: the XDG base directories stand in for the shell folders.
#include "platform/linux/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

using detail::Q;
using detail::T;

namespace {

QString UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The XDG_DATA_DIRS entries (default /usr/local/share, /usr/share), without
// the per-user data folder that Qt lists first.
QStringList SystemDataFolders() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!folders.isEmpty() && folders.first() == UserDataFolder()) folders.removeFirst();
    return folders;
}

QString WithSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

// The fallback keeps the program folder's trailing separator, as on Windows;
// a doubled separator in a joined path is harmless.
Text GetLocalAppDataFolder() {
    const QString folder = UserDataFolder();
    return folder.isEmpty() ? GetProgramFolder() : T(folder);
}

// $TMPDIR, created if missing, else /tmp. Qt's tempPath() is empty when
// $TMPDIR names a missing folder, so the variable is read here as well.
Text GetTempFolder() {
    QStringList candidates{QDir::tempPath()};
    const QString tmpdir = qEnvironmentVariable("TMPDIR");
    if (QDir::isAbsolutePath(tmpdir)) candidates << QDir::cleanPath(tmpdir);
    candidates << QStringLiteral("/tmp");
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QDir().mkpath(folder)) return T(WithSeparator(folder));
    }
    return {};
}

// $XDG_CACHE_HOME (~/.cache), else $XDG_RUNTIME_DIR: both the user's own,
// unlike /tmp, where another user could make the folder first.
Text GetUpdateFolder() {
    const QString sub = QStringLiteral("/Tabrino/updates");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (QDir::isAbsolutePath(cache)) return T(cache + sub);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) return T(runtime + sub);
    return {};
}

// Qt 6.4 knows no state location yet: the XDG rule is followed here.
Text GetStateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        if (!QDir::isAbsolutePath(home)) return {};
        state = home + QStringLiteral("/.local/state");
    }
    return T(QDir::cleanPath(state) + QStringLiteral("/Tabrino"));
}

Text GetProgramFile() {
    // Works before (or without) a QCoreApplication, e.g. in small tools.
    if (QCoreApplication::instance()) return T(QCoreApplication::applicationFilePath());
    return T(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
}

Text GetProgramFolder() {
    return T(WithSeparator(QFileInfo(Q(GetProgramFile())).absolutePath()));
}

Text GetSpecialFolder(SpecialFolder folder) {
    switch (folder) {
    case SpecialFolder::CommonAppData: {
        const QStringList system = SystemDataFolders();
        return system.isEmpty() ? Text() : T(system.first());
    }
    case SpecialFolder::UserAppData:
        return T(UserDataFolder());
    }
    return {};
}

std::vector<Text> GetApplicationFolders() {
    const QString applications = QStringLiteral("/applications");
    std::vector<Text> folders;
    for (const QString& data : SystemDataFolders()) folders.push_back(T(data + applications));
    const QString user = UserDataFolder();
    if (!user.isEmpty()) folders.push_back(T(user + applications));
    return folders;
}

}  // namespace platform
