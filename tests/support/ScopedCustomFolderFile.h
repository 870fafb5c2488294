#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// The plain file that holds the per-user custom settings folder on Linux,
// removed at the end of a scope, so that later tests read the older INI
// entry as before.
class ScopedCustomFolderFile {
public:
    // Its folder is made: a test run on its own may be the first to need it.
    ScopedCustomFolderFile() {
        QFile::remove(Path());
        QDir().mkpath(QFileInfo(Path()).path());
    }
    ~ScopedCustomFolderFile() { QFile::remove(Path()); }
    static QString Path() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               "/Tabrino/CustomSettingsFolder";
    }
};
