/*
 * Checks how copies of Buttons.cfg and Settings.cfg left by file-sync services are found, merged
 * and set aside. FindConflictCopies picks copy names out of a folder listing and says which main
 * file each belongs to. MergeButtons adds what a copy holds to the current button list, and
 * MergeSettingsLines combines two settings files. SetMergedCopyAside moves a handled copy out of
 * the folder.
 */
#include "config/SyncConflicts.h"

#include "config/ButtonList.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// An empty key is handed to SaveButtons and LoadButtons in the round trip.
QString NoKey() { return QString(); }

// "Caption@Group" stands for a folder button of that caption and group.
TButtonList List(const QStringList& items) {
    TButtonList list;
    for (const QString& item : items) {
        auto b = std::make_unique<TButtonOption>();
        // section splits at the first @, so Z@ gives an empty group. Every button gets /data/ plus
        // its caption as its location.
        b->Caption = item.section('@', 0, 0);
        b->Group = item.section('@', 1);
        b->Location = "/data/" + b->Caption;
        list.push_back(std::move(b));
    }
    return list;
}

QStringList Items(const TButtonList& list) {
    QStringList items;
    for (const auto& b : list) items << b->Caption + '@' + b->Group;
    return items;
}

}  // namespace

// Three forms count. The first is .sync-conflict- with an 8-digit date, a 6-digit time and seven
// upper-case letters or digits. The second is (conflicted copy ...), with an optional owner and an
// optional (n) after it. The third is a -name suffix such as a computer name. Near misses are
// refused: a lower-case id or main name, anything after .cfg, a bare number or date, an empty
// part, and a 16-character name.
TEST(SyncConflicts, ConflictCopiesAreFoundByTheSyncServicesNames) {
    struct Case {
        QString name;
        bool copy;
        TSettingsFile of;
    };
    const Case cases[] = {
        {"Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg", true, TSettingsFile::Buttons},
        {"Settings.sync-conflict-20261214-101500-Z2Z2Z2Z.cfg", true, TSettingsFile::Settings},
        {"Buttons (conflicted copy 2026-12-14 101500).cfg", true, TSettingsFile::Buttons},
        {"Settings (conflicted copy 2026-12-14 101500).cfg", true, TSettingsFile::Settings},
        {"Buttons (Someone's conflicted copy 2026-12-14).cfg", true, TSettingsFile::Buttons},
        {"Buttons (Someone's conflicted copy 2026-12-14) (1).cfg", true, TSettingsFile::Buttons},
        {"Buttons-DESKTOP-AB12CD3.cfg", true, TSettingsFile::Buttons},
        {"Settings-LAPTOP.cfg", true, TSettingsFile::Settings},
        {"Buttons-PC7-2.cfg", true, TSettingsFile::Buttons},
        // Not copies: the files themselves, Syncthing's temporary files,
        // other names, and what a person may have saved by hand.
        {"Buttons.cfg", false, {}},
        {"Settings.cfg", false, {}},
        {".syncthing.Buttons.cfg.tmp", false, {}},
        {"~syncthing~Buttons.cfg.tmp", false, {}},
        {"Buttons.cfg.XXXXXX", false, {}},
        {"Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg.2", false, {}},
        {"Buttons.sync-conflict-2026-101500-ABCDEFG.cfg", false, {}},
        {"Buttons.sync-conflict-20261214-101500-abcdefg.cfg", false, {}},
        {"Other.sync-conflict-20261214-101500-ABCDEFG.cfg", false, {}},
        {"Buttons (copy).cfg", false, {}},
        {"buttons (conflicted copy 2026-12-14 101500).cfg", false, {}},
        {"Buttons-old.cfg", false, {}},
        {"Buttons-Backup.cfg", false, {}},
        {"Buttons-2.cfg", false, {}},
        {"Buttons-20261214.cfg", false, {}},
        {"Buttons--PC.cfg", false, {}},
        {"Buttons-PC-.cfg", false, {}},
        {"Buttons-ABCDEFGHIJKLMNOP.cfg", false, {}},  // 16 characters: longer than a computer name
        {"Buttons-PC.cfg.bak", false, {}},
        {"Buttons-PC.txt", false, {}},
    };
    for (const Case& c : cases) {
        // Both main files are always listed beside the candidate, so the computer-name form, which
        // needs its main file present, can match.
        const auto found = FindConflictCopies({"Buttons.cfg", "Settings.cfg", c.name});
        const auto copy = std::find_if(found.begin(), found.end(), [&](auto& f) { return f.FileName == c.name; });
        EXPECT_EQ(copy != found.end(), c.copy) << c.name.toStdString();
        if (c.copy && copy != found.end()) {
            EXPECT_EQ(copy->Of, c.of) << c.name.toStdString();
        }
    }
    // The main files themselves are never copies.
    EXPECT_TRUE(FindConflictCopies({"Buttons.cfg", "Settings.cfg"}).empty());
}

// A name like Buttons-DESKTOP-AB12CD3.cfg counts as a copy only when its own main file is in the
// same listing. The sync-conflict form needs nothing beside it.
TEST(SyncConflicts, TheComputerNameFormNeedsTheMainFileBesideIt) {
    const QStringList names{"Buttons-DESKTOP-AB12CD3.cfg", "Settings-DESKTOP-AB12CD3.cfg",
                            "Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg"};
    // Without the main files only the unmistakable form counts.
    auto found = FindConflictCopies(names);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].FileName, names[2]);
    // Beside Buttons.cfg alone: its copy counts, the settings' does not.
    found = FindConflictCopies(names + QStringList{"Buttons.cfg"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].FileName, names[0]);
    EXPECT_EQ(found[0].Of, TSettingsFile::Buttons);
}

// Buttons only the copy holds are added next to the neighbours they had in the copy, in the copy's
// order and within their own group. Nothing in the current list is removed, so an edit made here
// keeps both versions and a button deleted here returns. Duplicates are matched by count. A group
// that only the copy names is appended, quoted, to the group string. The return value is the
// number of buttons added.
TEST(SyncConflicts, MergeAddsWhatTheCopyHoldsAndRemovesNothing) {
    struct Case {
        const char* what;
        QString groups;
        QStringList list;
        QStringList copy;
        QStringList merged;
        QString mergedGroups;
    };
    // For example, with list A, B, C and copy A, X, B, C, X lands after A, its neighbour in the
    // copy. With copy X, Y against list A@G, C@H, no neighbour is held, so both go to the end of
    // group G.
    const Case cases[] = {
        {"the same list", "\"G\"", {"A@G", "B@G"}, {"A@G", "B@G"}, {"A@G", "B@G"}, "\"G\""},
        {"an empty copy", "\"G\"", {"A@G"}, {}, {"A@G"}, "\"G\""},
        {"added between two", "\"G\"", {"A@G", "B@G", "C@G"}, {"A@G", "X@G", "B@G", "C@G"},
         {"A@G", "X@G", "B@G", "C@G"}, "\"G\""},
        {"added first", "\"G\"", {"A@G", "B@G"}, {"X@G", "Y@G", "A@G", "B@G"}, {"X@G", "Y@G", "A@G", "B@G"}, "\"G\""},
        {"added on both sides", "\"G\"", {"A@G", "B@G", "Y@G"}, {"A@G", "X@G", "B@G"},
         {"A@G", "X@G", "B@G", "Y@G"}, "\"G\""},
        {"deleted here comes back", "\"G\"", {"A@G", "C@G"}, {"A@G", "B@G", "C@G"}, {"A@G", "B@G", "C@G"}, "\"G\""},
        {"edited here: both versions", "\"G\"", {"A@G", "B2@G"}, {"A@G", "B@G"}, {"A@G", "B@G", "B2@G"}, "\"G\""},
        {"moved to another group elsewhere", "\"G\",\"H\"", {"A@G", "B@G", "C@H"}, {"A@G", "C@H", "B@H"},
         {"A@G", "B@G", "C@H", "B@H"}, "\"G\",\"H\""},
        {"each into its own group, in the copy's order", "\"G\",\"H\"", {"A@G", "C@H"},
         {"C@H", "D@H", "A@G", "E@G"}, {"A@G", "E@G", "C@H", "D@H"}, "\"G\",\"H\""},
        {"no neighbour held: at the end of its group", "\"G\",\"H\"", {"A@G", "C@H"}, {"X@G", "Y@G"},
         {"A@G", "X@G", "Y@G", "C@H"}, "\"G\",\"H\""},
        {"a group only the copy names", "\"G\"", {"A@G"}, {"A@G", "N@New", "M@New"}, {"A@G", "N@New", "M@New"},
         "\"G\",\"New\""},
        {"an unlisted group the list has too", "G", {"A@G", "U@U"}, {"A@G", "U@U", "V@U"}, {"A@G", "U@U", "V@U"}, "G"},
        {"a button without a group", "\"G\"", {"A@G"}, {"Z@", "A@G"}, {"A@G", "Z@"}, "\"G\""},
        {"into an empty list", "\"G\"", {}, {"A@G", "B@H"}, {"A@G", "B@H"}, "\"G\",\"H\""},
        {"no groups listed", "", {"A@G"}, {"A@G", "B@H"}, {"B@H", "A@G"}, "\"H\""},
        {"held twice by the copy, once here", "\"G\"", {"A@G"}, {"A@G", "A@G"}, {"A@G", "A@G"}, "\"G\""},
        {"held twice here, once by the copy", "\"G\"", {"A@G", "A@G"}, {"A@G"}, {"A@G", "A@G"}, "\"G\""},
    };
    for (const Case& c : cases) {
        TButtonList list = List(c.list);
        const TButtonList copy = List(c.copy);
        QString groups = c.groups;
        // groups is updated in place, and added must equal how much the list grew.
        const int added = MergeButtons(list, copy, groups);
        EXPECT_EQ(Items(list), c.merged) << c.what;
        EXPECT_EQ(groups, c.mergedGroups) << c.what;
        EXPECT_EQ(added, int(c.merged.size() - c.list.size())) << c.what;

        // The merged list is what the saved file gives when read again.
        TempDir dir;
        // Writing the merged list and reading it back with the merged group string must give the
        // same order.
        SaveButtons(list, dir.path(), groups, NoKey);
        TButtonList reread;
        LoadButtons(reread, dir.path(), groups, NoKey);
        EXPECT_EQ(Items(reread), Items(list)) << c.what;
    }
}

// Every line of the newer file stands, and the older file's other settings are dropped. Only the
// last Groups line changes: it gains, in the older file's order and quoted, each group the older
// names that the newer lacks. B and "B" count as one name. A missing Groups line counts as the
// default My Applications, and Groups= counts as no groups. Doubled quotes inside a name are kept.
TEST(SyncConflicts, SettingsOfTheNewerFileStandWithTheGroupsOfBoth) {
    struct Case {
        const char* what;
        QStringList newer;
        QStringList older;
        QStringList merged;
    };
    const Case cases[] = {
        {"newer values stand", {"ColCount=3", "Groups=\"A\""}, {"ColCount=5", "Groups=\"A\"", "Theme=Dark"},
         {"ColCount=3", "Groups=\"A\""}},
        {"groups only the older names are appended", {"ColCount=3", "Groups=\"A\",B"}, {"Groups=\"C\",\"B\",\"D\""},
         {"ColCount=3", "Groups=\"A\",B,\"C\",\"D\""}},
        {"the last Groups line is the one that counts", {"Groups=\"X\"", "Groups=\"A\"", "ColCount=3"},
         {"Groups=\"A\",\"B\""}, {"Groups=\"X\"", "Groups=\"A\",\"B\"", "ColCount=3"}},
        {"no Groups line in the newer: its default", {"ColCount=3"}, {"Groups=\"Work\""},
         {"ColCount=3", "Groups=My Applications,\"Work\""}},
        {"no Groups line in the older: its default", {"Groups=\"Work\""}, {"ColCount=5"},
         {"Groups=\"Work\",\"My Applications\""}},
        {"no groups in the newer", {"Groups="}, {"Groups=\"A\""}, {"Groups=\"A\""}},
        {"a quote inside a name", {"Groups=\"A\""}, {"Groups=\"Say \"\"hi\"\"\""},
         {"Groups=\"A\",\"Say \"\"hi\"\"\""}},
        {"empty files", {}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MergeSettingsLines(c.newer, c.older), c.merged) << c.what;
}

// The copy moves into a merged subfolder under its own name. A later copy of the same name gets
// .2, then .3, so earlier ones are kept. The call returns false when the named file is absent.
TEST(SyncConflicts, AMergedCopyIsSetAsideUnderANameOfItsOwn) {
    TempDir dir;
    const QString name = "Buttons (conflicted copy 2026-12-14 101500).cfg";
    dir.write(name, "first");
    ASSERT_TRUE(SetMergedCopyAside(dir.path(), name));
    EXPECT_FALSE(QFileInfo::exists(dir.file(name)));
    EXPECT_EQ(dir.read("merged/" + name), "first");

    // The same name again (OneDrive's form recurs) keeps both.
    dir.write(name, "second");
    ASSERT_TRUE(SetMergedCopyAside(dir.path(), name));
    dir.write(name, "third");
    ASSERT_TRUE(SetMergedCopyAside(dir.path(), name));
    EXPECT_EQ(dir.read("merged/" + name), "first");
    EXPECT_EQ(dir.read("merged/" + name + ".2"), "second");
    EXPECT_EQ(dir.read("merged/" + name + ".3"), "third");
    // The settings folder holds no conflict copy any more.
    EXPECT_TRUE(FindConflictCopies(QDir(dir.path()).entryList(QDir::Files)).empty());

    // A copy that is gone cannot be set aside.
    EXPECT_FALSE(SetMergedCopyAside(dir.path(), name));
}
