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

Text ReadIniValue() {
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tabrino"));
    if (QFile::exists(key.fileName())) {
        // A folder written by hand with an unquoted comma ("Smith, John")
        // comes back from QSettings as a list; join it the way it was typed.
        const QVariant value = key.value(ValueName);
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QStringLiteral(", "))
                                 : value.toString();
        return T(text.trimmed());
    }
    // No key yet: create it with the empty value.
    key.setValue(ValueName, QString());
    key.sync();
    return {};
}

}  // namespace

Text ReadCustomSettingsFolder() {
    QFile file(ValueFile());
    if (!file.exists()) return ReadIniValue();
    // A file that cannot be read names no folder: the default one is used.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = file.readLine();
    return T(QString::fromUtf8(line).trimmed());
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
