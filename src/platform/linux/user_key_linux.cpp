// The per-user key on Linux: QSettings' native format, an INI file in the
// user's configuration folder ($XDG_CONFIG_HOME/Tabrino.conf). The file
// stands for the key, its entry for the value.
#include "platform/linux/qt_text.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace platform {

using detail::T;

namespace {
const QString ValueName = QStringLiteral("CustomSettingsFolder");
}  // namespace

Text ReadCustomSettingsFolder() {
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

}  // namespace platform
