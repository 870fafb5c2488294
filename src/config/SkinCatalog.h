#pragma once
// Where the skins are: every "*.qss" file in the skin folders, named by its
// file name without the extension.

#include <QList>
#include <QString>
#include <QStringList>

struct TSkinFile {
    QString Name;
    QString Path;

    bool operator==(const TSkinFile&) const = default;
};

// The skins of the folders, sorted by name (case-insensitively). When two
// folders hold a skin of the same name, the earlier folder's wins. Missing
// folders are skipped.
QList<TSkinFile> FindSkins(const QStringList& folders);

// The skin of that exact name, or nullptr.
const TSkinFile* FindSkin(const QList<TSkinFile>& skins, const QString& name);
