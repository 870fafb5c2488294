/*
 * Gathers the "*.qss" files of an ordered list of folders into one list and sorts it by name;
 * FindSkin is the exact-name lookup used both here, to drop duplicates, and by callers.
 */
#include "config/SkinCatalog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QList<TSkinFile> FindSkins(const QStringList& folders) {
    QList<TSkinFile> skins;
    for (const QString& folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qss")}, QDir::Files | QDir::Readable);
        for (const QFileInfo& file : files) {
            const QString name = file.completeBaseName();
            // A file named only ".qss" has an empty name and is skipped; a name already in the
            // list came from an earlier folder, so that one is kept.
            if (name.isEmpty() || FindSkin(skins, name)) continue;
            skins.append({name, file.absoluteFilePath()});
        }
    }
    // Case-insensitive order first, and case-sensitive order only to break ties, so "Dark" always
    // comes before "dark".
    std::sort(skins.begin(), skins.end(), [](const TSkinFile& a, const TSkinFile& b) {
        const int folded = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.Name < b.Name;
    });
    return skins;
}

const TSkinFile* FindSkin(const QList<TSkinFile>& skins, const QString& name) {
    const auto it = std::find_if(skins.begin(), skins.end(), [&](const TSkinFile& s) { return s.Name == name; });
    return it == skins.end() ? nullptr : &*it;
}
