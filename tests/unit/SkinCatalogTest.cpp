/*
 * Checks that FindSkins gathers .qss files from a list of folders into one name-sorted list, and
 * that FindSkin looks one up by exact name. TempDir gives each test a throwaway folder to write
 * into.
 */
#include "config/SkinCatalog.h"

#include "TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
QStringList Names(const QList<TSkinFile>& skins) {
    QStringList names;
    for (const TSkinFile& s : skins) names << s.Name;
    return names;
}
}  // namespace

// Graphite.QSS counts even with an upper-case suffix. The folder named Folder.qss, Readme.txt,
// old.qss.bak and the missing folder add nothing. ocean sorts between Midnight and Windows 10, so
// the order ignores case.
TEST(SkinCatalog, ListsQssFilesSortedAndTheFirstFolderWins) {
    TempDir first, second;
    first.write("Windows 10.qss", "a");
    first.write("ocean.qss", "a");
    first.write("Readme.txt", "a");
    first.write("old.qss.bak", "a");
    QDir(first.path()).mkdir("Folder.qss");
    second.write("Windows 10.qss", "b");
    second.write("Midnight.qss", "b");
    second.write("Graphite.QSS", "b");

    const QList<TSkinFile> skins = FindSkins({first.path(), first.file("missing"), second.path()});
    EXPECT_EQ(Names(skins), (QStringList{"Graphite", "Midnight", "ocean", "Windows 10"}));
    const TSkinFile* win10 = FindSkin(skins, "Windows 10");
    ASSERT_NE(win10, nullptr);
    EXPECT_EQ(win10->Path, QDir(first.path()).absoluteFilePath("Windows 10.qss"));
}

TEST(SkinCatalog, FindsOnlyTheExactName) {
    TempDir dir;
    dir.write("Ocean.qss", "");
    const QList<TSkinFile> skins = FindSkins({dir.path()});
    EXPECT_NE(FindSkin(skins, "Ocean"), nullptr);
    for (const char* name : {"ocean", "Ocean.qss", "", "Ocean "}) {
        EXPECT_EQ(FindSkin(skins, name), nullptr) << name;
    }
    EXPECT_TRUE(FindSkins({}).isEmpty());
}
