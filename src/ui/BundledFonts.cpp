/*
 * Registers a folder's .ttf and .otf files with Qt's font database in file-name order, and returns
 * each family they add once; LoadBundledFonts points it at the Fonts folder beside the executable.
 */
#include "ui/BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

QStringList LoadFontsFrom(const QString& folder) {
    QStringList families;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                            QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        // Qt gives a negative id for a file it cannot load.
        if (id < 0) continue;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family)) families.append(family);
    }
    return families;
}

QStringList LoadBundledFonts() {
    return LoadFontsFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts"));
}
