// The per-user key on Linux. The value lives in a plain file of its own,
// $XDG_CONFIG_HOME/Tabrino/CustomSettingsFolder: its first line, in UTF-8,
// is the folder exactly as written, with no quoting or escaping, so that any
// folder name comes back unchanged (commas, semicolons, backslashes, quotes,
// "=" and "#" included). It is written atomically.
//
// Earlier versions kept the value in an INI file of QSettings' native format
// ($XDG_CONFIG_HOME/Tabrino.conf, entry CustomSettingsFolder), which people
// may have written by hand. Without the plain file that one is read as
// before, and a first start creates its empty entry.
#include "platform/linux/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

using detail::T;

namespace {

const QString ValueName = QStringLiteral("CustomSettingsFolder");

QString ValueFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tabrino");
}

QString ValueFile() { return ValueFolder() + QLatin1Char('/') + ValueName; }

// The first line of a value, trimmed: a value is one line in both files.
Text FirstLine(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return T((end < 0 ? text : text.left(end)).trimmed());
}

Text ReadIniValue(Text* unreadable) {
    // Asked before QSettings opens the file, which would wait on a pipe for
    // ever.
    const QFileInfo file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Tabrino.conf"));
    if ((file.exists() || file.isSymLink()) && (!file.isFile() || file.size() > qint64(CustomSettingsFolderLimit))) {
        if (unreadable) *unreadable = T(file.filePath());
        return {};
    }
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tabrino"));
    if (QFile::exists(key.fileName())) {
        // A folder written by hand with an unquoted comma ("Smith, John")
        // comes back from QSettings as a list; join it the way it was typed.
        const QVariant value = key.value(ValueName);
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QStringLiteral(", "))
                                 : value.toString();
        return FirstLine(text);
    }
    // No key yet: create it with the empty value.
    key.setValue(ValueName, QString());
    key.sync();
    return {};
}

}  // namespace

Text ReadCustomSettingsFolder(Text* unreadable) {
    const QString path = ValueFile();
    // A dangling link counts as a file that is there.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return ReadIniValue(unreadable);
    // Only a regular file is read, and only so much of it: a pipe or a
    // device would hold the start for ever. One that cannot be read names
    // no folder: the default one is used.
    std::string bytes;
    if (!ReadRegularFile(T(path), CustomSettingsFolderLimit + 1, bytes) || bytes.size() > CustomSettingsFolderLimit) {
        if (unreadable) *unreadable = T(path);
        return {};
    }
    return FirstLine(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
}

bool WriteCustomSettingsFolder(const Text& folder) {
    const QString value = detail::Q(folder);
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) return false;
    if (!QDir().mkpath(ValueFolder())) return false;
    QSaveFile file(ValueFile());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = value.toUtf8() + '\n';
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

}  // namespace platform
