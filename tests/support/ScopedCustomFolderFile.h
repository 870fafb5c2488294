#pragma once
#include <QFile>
#include <QStandardPaths>
#include <QString>

// The plain file that holds the per-user custom settings folder on Linux,
// removed at the end of a scope, so that later tests read the older INI
// entry as before.
class ScopedCustomFolderFile {
public:
    ScopedCustomFolderFile() { QFile::remove(Path()); }
    ~ScopedCustomFolderFile() { QFile::remove(Path()); }
    static QString Path() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               "/Tabrino/CustomSettingsFolder";
    }
};
