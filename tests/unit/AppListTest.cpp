// The application search's list: which entries a scan keeps, their order,
// and which of them a search leaves.
#include "editor/AppList.h"
#include "editor/AppListModel.h"
#include "config/ButtonList.h"

#include "AppEntries.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The names in list order, readable in a failure message.
std::string Names(const TAppList& apps) {
    // Joins the names with ", " so EXPECT_EQ compares a single string and a failure prints both
    // lists in full.
    QStringList names;
    for (const TApp& app : apps) names << app.AppName;
    return names.join(QStringLiteral(", ")).toStdString();
}
std::string Names(const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); }

// Builds one minimal entry per name, in the given order, with a link file named after it; the
// order and search tests need nothing more.
TAppList AppsNamed(const QStringList& names) {
    TAppList apps;
    for (const QString& name : names) apps.push_back(TApp{name, {}, name + QStringLiteral(".desktop"), {}, true, 0});
    return apps;
}

// --- Order ------------------------------------------------------------------

TEST(AppOrder, AsciiLettersWithoutCaseOthersByCodePrefixFirst) {
    // Each case expects AppNameLess(a, b) to equal less. ASCII letters compare as capitals, so
    // "apple" < "_tool" because 'A' (0x41) is below '_' (0x5F). Other characters compare by UTF-16
    // code: '1' (0x31) comes before 'A', and 'É' (0xC9) comes after 'Z' (0x5A) but before 'é'
    // (0xE9). A name also sorts before any longer name that starts with it.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool less;
    };
    const Case cases[] = {
        {u"apple", u"Banana", true},  {u"Banana", u"apple", false},
        {u"Note", u"notepad", true},  {u"notepad", u"Note", false},  // a prefix first
        {u"note", u"NOTE", false},    {u"NOTE", u"note", false},     // equal
        {u"Zebra", u"_tool", true},   {u"apple", u"_tool", true},    // letters compare as capitals
        {u"1st", u"Apple", true},     {u"Zoo", u"\u00c9mile", true}, // other characters by code
        {u"\u00c9mile", u"\u00e9mile", true},                        // no folding beyond ASCII
        {u"", u"a", true},            {u"a", u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppNameLess(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.less)
            << QString::fromUtf16(c.a).toStdString() << " < " << QString::fromUtf16(c.b).toStdString();
}

TEST(AppOrder, SortIsStableForNamesEqualWithoutCase) {
    // The three spellings of "note" are equal under AppNameLess, and so are both spellings of
    // "calc". The expected order keeps them as given (NOTE, note, Note), so SortApps must be
    // stable. "notepad" follows because "note" is its prefix.
    TAppList apps = AppsNamed({"notepad", "NOTE", "Calc", "note", "Note", "calc", "Alpha"});
    SortApps(apps);
    EXPECT_EQ(Names(apps), Names(QStringList({"Alpha", "Calc", "calc", "NOTE", "note", "Note", "notepad"})));
}

// --- Search -----------------------------------------------------------------

TEST(AppSearch, FoldsAsciiCaseOnlyAndKeepsBlanksUnlessBlankOnly) {
    // FilterApps returns the indices into apps, in list order, of names that contain the search
    // text with ASCII case folded. "note" finds Notepad, Keynote, GNOTES and My notes, but not
    // NÖTE, whose Ö is not folded. An empty search, or one of only blanks or control characters,
    // returns every index. Otherwise blanks count as part of the text, so " note" finds only My
    // notes.
    const TAppList apps = AppsNamed({"Notepad", "Keynote", "GNOTES", "Calculator", "My notes", "N\u00d6TE"});
    struct Case {
        QString search;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"NOTE", {0, 1, 2, 4}},
        {"note", {0, 1, 2, 4}},
        {"Note", {0, 1, 2, 4}},
        {" note", {4}},                       // a leading blank is searched for
        {"   ", {0, 1, 2, 3, 4, 5}},          // only blanks: everything
        {"", {0, 1, 2, 3, 4, 5}},
        {"\t ", {0, 1, 2, 3, 4, 5}},          // control characters count as blanks
        {"n\u00f6te", {}},                    // no folding beyond ASCII
        {"N\u00d6TE", {5}},
        {"xyz", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterApps(apps, c.search), c.rows) << c.search.toStdString();
}

TEST(AppSearch, ModelListsTheFilteredEntriesAndMapsRowsBack) {
    TAppList apps = AppsNamed({"Calculator", "Notepad", "Keynote"});
    // The model works on apps itself: the checks below read Visible and Row from apps after
    // ShowEntries and ShowAll.
    TAppListModel model(apps);
    model.ShowEntries(FilterApps(apps, "note"));
    ASSERT_EQ(model.rowCount(), 2);
    // AppIndex maps a model row to the entry's index in apps: row 0 gives Notepad (1), row 1 gives
    // Keynote (2), and a row past the end gives -1.
    EXPECT_EQ(model.AppIndex(0), 1);
    EXPECT_EQ(model.AppIndex(1), 2);
    EXPECT_EQ(model.AppIndex(2), -1);
    // The name column shows the name after two spaces. The index column shows the index in apps as
    // text.
    EXPECT_EQ(model.index(1, TAppListModel::colName).data().toString(), "  Keynote");
    EXPECT_EQ(model.index(1, TAppListModel::colAppIndex).data().toString(), "2");
    // ShowEntries marks left-out entries as not Visible and gives shown entries their model row.
    // Keynote is row 1 while filtered and row 2 after ShowAll lists all three.
    EXPECT_FALSE(apps[0].Visible);
    EXPECT_TRUE(apps[2].Visible);
    EXPECT_EQ(apps[2].Row, 1);
    model.ShowAll();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(apps[2].Row, 2);
}

// --- Programs ---------------------------------------------------------------

TEST(AppTargets, ProgramsAreExecutableFilesOrListedExtensions) {
    // A file written as a program counts, and so does any file with a listed extension, whatever
    // its content or letter case (run.BAT, the empty console.msc). A text file, a folder and a
    // missing path do not count.
    TempDir dir;
    WriteProgram(dir.file("bin/tool"));
    dir.write("notes.txt", "text");
    dir.write("run.BAT", "@echo off");
    dir.write("console.msc", "");
    QDir().mkpath(dir.file("folder"));
    EXPECT_TRUE(IsExecutableTarget(dir.file("bin/tool")));
    EXPECT_TRUE(IsExecutableTarget(dir.file("run.BAT")));
    EXPECT_TRUE(IsExecutableTarget(dir.file("console.msc")));
    EXPECT_FALSE(IsExecutableTarget(dir.file("notes.txt")));
    EXPECT_FALSE(IsExecutableTarget(dir.file("folder")));  // a folder may be "executable" but is no program
    EXPECT_FALSE(IsExecutableTarget(dir.file("missing")));
}

// --- Scan -------------------------------------------------------------------

// Two system folders and a user folder, with a program each entry can run.
class AppScan : public ::testing::Test {
protected:
    // Three application folders share one temporary root; Folders() gives the scan order System1,
    // System2, User.
    QString System1() const { return root.file("sys1/applications"); }
    QString System2() const { return root.file("sys2/applications"); }
    QString User() const { return root.file("user/applications"); }
    QStringList Folders() const { return {System1(), System2(), User()}; }
    // Writes the program on the first request only, so several entries can share one path, such as
    // bin/p.
    QString Program(const QString& name) const {
        const QString path = root.file("bin/" + name);
        if (!QFileInfo::exists(path)) WriteProgram(path);
        return path;
    }
    const TApp* Find(const TAppList& apps, const QString& name) const {
        for (const TApp& app : apps)
            if (app.AppName == name) return &app;
        return nullptr;
    }

    TempDir root;
};

TEST_F(AppScan, KeepsListedProgramsByTheirShownName) {
    // Only three of these entries are expected to be kept. The editor's Exec carries a %F field
    // code, yet its AppFilename is the bare program path. Entries are left out when they have
    // NoDisplay or Hidden set, or a target that is a text file, a folder or missing. They are also
    // left out for an unbalanced quote, a missing or empty Exec, a missing Name, or a TryExec that
    // does not exist. A file not ending in .desktop, an empty file and 5000 bytes of 0xff are left
    // out too.
    WriteAppEntry(System1(), "editor.desktop", "Text Editor", Program("editor") + " %F");
    WriteAppEntry(System1(), "a.desktop", "Uninstall Foo", Program("a"));
    WriteAppEntry(System1(), "b.desktop", "uninstall bar", Program("b"));
    WriteAppEntry(System1(), "c.desktop", "Uninstall", Program("c"));
    WriteAppEntry(System1(), "d.desktop", "No Display", Program("d"), "NoDisplay=true\n");
    WriteAppEntry(System1(), "e.desktop", "Hidden One", Program("e"), "Hidden=true\n");
    root.write("document.txt", "text");
    WriteAppEntry(System1(), "f.desktop", "Document", root.file("document.txt"));
    WriteAppEntry(System1(), "g.desktop", "Folder", root.path());
    WriteAppEntry(System1(), "h.desktop", "Missing", root.file("bin/missing"));
    WriteAppEntry(System1(), "i.desktop", "Broken Quote", "\"" + Program("i"));
    WriteAppEntry(System1(), "j.desktop", "No Exec", QString());
    WriteAppEntry(System1(), "k.desktop", QString(), Program("k"));
    WriteAppEntry(System1(), "l.desktop", "Empty Exec", "");
    WriteAppEntry(System1(), "m.desktop", "Not Installed", Program("m"), "TryExec=/nonexistent/program\n");
    WriteAppEntry(System1(), "readme.txt", "Not An Entry", Program("n"));
    QFile(System1() + "/garbage.desktop").open(QIODevice::WriteOnly);
    {
        QFile junk(System1() + "/junk.desktop");
        junk.open(QIODevice::WriteOnly);
        junk.write(QByteArray(5000, '\xff'));
    }

    TAppList apps;
    BuildAppList(apps, Folders());
    // "Uninstall Foo" is left out, while "uninstall bar" and a bare "Uninstall" are kept. The name
    // rule therefore matches case and needs a word after "Uninstall". "Uninstall" sorts first
    // because it is a prefix of "uninstall bar".
    EXPECT_EQ(Names(apps), Names(QStringList({"Text Editor", "Uninstall", "uninstall bar"})));
    const TApp* editor = Find(apps, "Text Editor");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->AppFilename, root.file("bin/editor"));
    EXPECT_EQ(editor->LinkFilename, System1() + "/editor.desktop");
    // The scan loads no image, so Image stays null.
    EXPECT_TRUE(editor->Image.isNull());
    EXPECT_TRUE(editor->Visible);
}

// Entries meant for other desktops are left out: the desktops that run
// are named, most specific first, in XDG_CURRENT_DESKTOP.
TEST_F(AppScan, EntriesForOtherDesktopsAreLeftOut) {
    WriteAppEntry(System1(), "all.desktop", "Everywhere", Program("all"));
    WriteAppEntry(System1(), "xfce.desktop", "Xfce Panel", Program("xfce"), "OnlyShowIn=XFCE;\n");
    WriteAppEntry(System1(), "ob.desktop", "Openbox Menu", Program("ob"), "OnlyShowIn=LXDE;openbox;\n");
    WriteAppEntry(System1(), "notgnome.desktop", "Not In GNOME", Program("ng"), "NotShowIn=GNOME;\n");
    WriteAppEntry(System1(), "ubuntu.desktop", "Ubuntu Only", Program("ub"), "OnlyShowIn=ubuntu;\nNotShowIn=GNOME;\n");
    struct Case {
        QByteArray desktops;  // null: not set
        QStringList listed;
    } cases[] = {
        {"openbox", {"Everywhere", "Not In GNOME", "Openbox Menu"}},
        {"XFCE", {"Everywhere", "Not In GNOME", "Xfce Panel"}},
        {"GNOME", {"Everywhere"}},
        // The first desktop that an entry names decides.
        {"ubuntu:GNOME", {"Everywhere", "Ubuntu Only"}},
        {"X-Cinnamon:GNOME", {"Everywhere"}},
        {QByteArray(), {"Everywhere", "Not In GNOME"}},
    };
    // With "ubuntu:GNOME", Ubuntu Only stays even though its NotShowIn names GNOME, because its
    // OnlyShowIn names ubuntu, which comes first. No entry names X-Cinnamon, so with
    // "X-Cinnamon:GNOME" GNOME decides. When the variable is unset, only entries with OnlyShowIn
    // are left out.
    for (const Case& c : cases) {
        ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktops);
        TAppList apps;
        BuildAppList(apps, Folders());
        EXPECT_EQ(Names(apps), Names(c.listed)) << c.desktops.toStdString();
    }
}

TEST_F(AppScan, FirstOfANameWinsInFolderOrderAndOneLevelOfSubfolders) {
    // A top-level entry of a later folder wins over one in a subfolder of an earlier folder. Same
    // comes from System2, not System1/sub, and Mine comes from User, not System1/games. One level
    // of subfolders is read, in User as well, but kde/deeper is not read.
    WriteAppEntry(System2(), "same.desktop", "Same", Program("system2"));
    WriteAppEntry(User(), "same.desktop", "Same", Program("user"));
    WriteAppEntry(System1() + "/sub", "same.desktop", "Same", Program("sub"));
    WriteAppEntry(User(), "mine.desktop", "Mine", Program("user"));
    WriteAppEntry(System1() + "/games", "mine.desktop", "Mine", Program("games"));
    WriteAppEntry(System1() + "/kde", "kde.desktop", "In Subfolder", Program("kde"));
    WriteAppEntry(User() + "/mine", "sub.desktop", "User Subfolder", Program("usersub"));
    WriteAppEntry(System1() + "/kde/deeper", "deep.desktop", "Too Deep", Program("deep"));

    TAppList apps;
    BuildAppList(apps, Folders());
    EXPECT_EQ(Names(apps), Names(QStringList({"In Subfolder", "Mine", "Same", "User Subfolder"})));
    EXPECT_EQ(Find(apps, "Same")->AppFilename, root.file("bin/system2"));
    EXPECT_EQ(Find(apps, "Mine")->AppFilename, root.file("bin/user"));
}

TEST_F(AppScan, MissingUnreadableAndLoopingFoldersEndTheScan) {
    WriteAppEntry(System1(), "ok.desktop", "Fine", Program("ok"));
    WriteAppEntry(User() + "/locked", "x.desktop", "Locked", Program("locked"));
    // With every permission cleared, the folder is unreadable unless the test runs as root, which
    // ignores permissions; stillReadable picks the expected list.
    QFile::setPermissions(User() + "/locked", QFileDevice::Permissions());
    const bool stillReadable = QDir(User() + "/locked").isReadable();  // by root
    // These are links back to the folder, to themselves, to each other and to nothing. The scan
    // must still finish and list nothing from them.
    QFile::link(System1(), System1() + "/loop");          // a subfolder that is the folder itself
    QFile::link(System1() + "/self", System1() + "/self");  // links to itself
    QFile::link(System1() + "/self.desktop", System1() + "/self.desktop");
    QFile::link(System1() + "/b", System1() + "/a");
    QFile::link(System1() + "/a", System1() + "/b");
    QFile::link(root.file("nowhere"), System1() + "/dangling.desktop");

    TAppList apps;
    // A missing folder and an empty path in the list must not stop System1 and User from being
    // scanned.
    BuildAppList(apps, {root.file("missing/applications"), System1(), QString(), User()});
    // Gives the owner its rights back straight after the scan, so the locked folder can be read
    // and deleted again.
    QFile::setPermissions(User() + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Names(apps), Names(stillReadable ? QStringList{"Fine", "Locked"} : QStringList{"Fine"}));
}

// What the Edit Button dialog's OK would refuse is not offered: an entry
// whose own path one line of Buttons.cfg cannot carry is left out, and a
// Name with line breaks or tabs is listed on one line, as a drop names it.
TEST_F(AppScan, OffersOnlyWhatTheEditButtonDialogTakes) {
    // Entries are left out when their folder or file name holds "||" or their file name holds a
    // line break; a single "|" is fine. In Name, escaped \n, \t and \r and U+2028 become single
    // blanks between words and are dropped at the ends, so "\tTabbed\tName\r\n" is listed as
    // "Tabbed Name".
    struct Case {
        QString folder;
        QString file;
        QString name;    // as written in the entry, escapes and all
        QString listed;  // empty: left out
    } cases[] = {
        {System1(), "plain.desktop", "Plain", "Plain"},
        {System1() + "/a||b", "pipes.desktop", "Pipes In Folder", ""},
        {System1(), "two||pipes.desktop", "Pipes In File", ""},
        {System1(), "one|pipe.desktop", "One Pipe", "One Pipe"},
        {System1(), "line\nbreak.desktop", "Break In File", ""},
        {System1(), "two-lines.desktop", "Two\\nLines", "Two Lines"},
        {System1(), "tabbed.desktop", "\\tTabbed\\tName\\r\\n", "Tabbed Name"},
        {System1(), "separator.desktop", QStringLiteral("Line\u2028Separator"), "Line Separator"},
    };
    for (const Case& c : cases) WriteAppEntry(c.folder, c.file, c.name, Program("p"));
    TAppList apps;
    BuildAppList(apps, Folders());
    QStringList expected;
    for (const Case& c : cases)
        if (!c.listed.isEmpty()) expected << c.listed;
    // The scan returns a sorted list, so the expected names are sorted with the same AppNameLess.
    std::sort(expected.begin(), expected.end(), AppNameLess);
    EXPECT_EQ(Names(apps), Names(expected));
    for (const TApp& app : apps) {
        // UnstorableFieldMessage must return empty text for every kept link path and every kept
        // name.
        EXPECT_TRUE(UnstorableFieldMessage("location", app.LinkFilename).isEmpty()) << app.LinkFilename.toStdString();
        EXPECT_TRUE(UnstorableFieldMessage("button text", app.AppName).isEmpty()) << app.AppName.toStdString();
    }
}

TEST_F(AppScan, RescanKeepsWhatWasFoundAndAddsWhatIsNew) {
    WriteAppEntry(System1(), "old.desktop", "Zeta Old", Program("old"));
    WriteAppEntry(User(), "gone.desktop", "Gone Later", Program("gone"));
    TAppList apps;
    BuildAppList(apps, Folders());
    ASSERT_EQ(Names(apps), Names(QStringList({"Gone Later", "Zeta Old"})));
    QImage icon(4, 4, QImage::Format_RGBA8888);
    icon.fill(Qt::red);
    // Zeta Old is apps[1] at this point; its image is set by hand to show whether a rescan keeps
    // the entry's data.
    apps[1].Image = icon;

    QFile::remove(User() + "/gone.desktop");
    WriteAppEntry(System2(), "new.desktop", "Alpha New", Program("new"));
    WriteAppEntry(User(), "again.desktop", "Zeta Old", Program("again"));  // the name is taken
    // Rescanning the same list keeps entries found before, even Gone Later, whose file is gone.
    // Zeta Old keeps its image and its first program, although a User entry now has the same name.
    // Alpha New is added and sorts first, which moves Zeta Old to apps[2].
    BuildAppList(apps, Folders());
    EXPECT_EQ(Names(apps), Names(QStringList({"Alpha New", "Gone Later", "Zeta Old"})));
    EXPECT_EQ(apps[2].Image, icon);
    EXPECT_EQ(apps[2].AppFilename, root.file("bin/old"));
}

TEST_F(AppScan, AStopRequestEndsTheScanEarly) {
    for (int i = 0; i < 20; ++i)
        WriteAppEntry(System1(), QStringLiteral("app%1.desktop").arg(i), QStringLiteral("App %1").arg(i), Program("p"));
    int asked = 0;
    TAppList apps;
    // The stop callback returns true from its sixth call, and five entries are expected: one for
    // each call that let the scan go on.
    BuildAppList(apps, Folders(), [&] { return ++asked > 5; });
    EXPECT_EQ(apps.size(), 5u);
}

TEST_F(AppScan, FiveThousandEntries) {
    const QString program = Program("p");
    // Odd-numbered entries go into a subfolder, and all entries share one program. Names are
    // padded to four digits so the sorted order is the numeric order, from 0000 to 4999.
    for (int i = 0; i < 5000; ++i)
        WriteAppEntry(System1() + (i % 2 ? "/sub" : ""), QStringLiteral("app%1.desktop").arg(i),
                      QStringLiteral("Application %1").arg(i, 4, 10, QLatin1Char('0')), program);
    TAppList apps;
    BuildAppList(apps, Folders());
    ASSERT_EQ(apps.size(), 5000u);
    EXPECT_EQ(apps.front().AppName, "Application 0000");
    EXPECT_EQ(apps.back().AppName, "Application 4999");
}

}  // namespace
