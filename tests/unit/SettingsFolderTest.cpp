/*
 * Checks how ChooseSettingsFolder picks the settings folder. The value comes from the plain file
 * written by platform::WriteCustomSettingsFolder, or otherwise from the CustomSettingsFolder entry
 * of the INI file that QSettings keeps for Tabrino. The fallback is Tabrino under XDG_DATA_HOME.
 * The value is trimmed, cut at its first line break, resolved against the home folder when
 * relative, and reported back as written. A folder that is missing or is not a folder is passed
 * over, and a value file or INI file that is not a plain file is reported rather than read.
 */
#include "config/SettingsFolder.h"
#include "platform/platform.h"

#include "ScopedCustomFolderFile.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {

// Written through QSettings itself, so that its per-process cache of the
// file always agrees with what the code under test reads.
void SetCustomFolder(const QVariant& value) {
    // With NativeFormat and UserScope this is the Tabrino.conf file under XDG_CONFIG_HOME, as the
    // check at 740 confirms.
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, "Tabrino");
    key.setValue("CustomSettingsFolder", value);
}

// This is the fallback folder. It is derived from XDG_DATA_HOME, so each check follows whatever
// the environment holds at that moment.
QString LocalFolder() { return QFile::decodeName(qgetenv("XDG_DATA_HOME")) + "/Tabrino"; }

}  // namespace

TEST(SettingsFolder, FirstStartCreatesTheEmptyValueAndUsesTheLocalFolder) {
    const QString keyFile = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tabrino").fileName();
    // With neither the INI file nor the local folder present, the call below must create both.
    QFile::remove(keyFile);
    QDir(LocalFolder()).removeRecursively();

    const TSettingsLocation location = ChooseSettingsFolder();
    EXPECT_EQ(location.SettingsFolder, LocalFolder());
    EXPECT_TRUE(QFileInfo(LocalFolder()).isDir());
    EXPECT_EQ(location.CustomSettingsFolder, "");
    EXPECT_FALSE(location.SettingsReadOnly);

    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The empty entry is written on a line of its own, after a preceding line.
    EXPECT_TRUE(file.readAll().contains("\nCustomSettingsFolder=\n"));
}

TEST(SettingsFolder, CustomFolderIsUsedTrimmed) {
    TempDir dir;
    // Spaces and tabs on both sides are cut away, both for the folder used and for the value
    // reported back.
    SetCustomFolder(" \t" + dir.path() + "  ");
    const TSettingsLocation location = ChooseSettingsFolder();
    EXPECT_EQ(location.SettingsFolder, dir.path());
    EXPECT_EQ(location.CustomSettingsFolder, dir.path());
    EXPECT_FALSE(location.SettingsReadOnly);
}

TEST(SettingsFolder, UnquotedCommaInTheValueIsKept) {
    TempDir dir;
    QDir(dir.path()).mkdir("Smith, John");
    // QSettings splits an unquoted comma into a list. The two parts are joined back with ", ":
    // {".../Smith", "John"} gives ".../Smith, John".
    SetCustomFolder(QStringList{dir.file("Smith"), "John"});  // as a hand-written comma reads back
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, dir.file("Smith, John"));
}

TEST(SettingsFolder, ReadOnlyFileInTheCustomFolderMakesTheSettingsReadOnly) {
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions writable = readOnly | QFile::WriteOwner;
    struct Case {
        const char* name;
        bool writeFiles;
        QFile::Permissions buttons, settings;
        bool expected;
    };
    // The folder counts as read-only when either file lacks owner write permission. A folder with
    // neither file is not read-only.
    const Case cases[] = {
        {"no files", false, {}, {}, false},
        {"both writable", true, writable, writable, false},
        {"Buttons.cfg read-only", true, readOnly, writable, true},
        {"Settings.cfg read-only", true, writable, readOnly, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.writeFiles) {
            dir.write("Buttons.cfg", "");
            dir.write("Settings.cfg", "");
            QFile::setPermissions(dir.file("Buttons.cfg"), c.buttons);
            QFile::setPermissions(dir.file("Settings.cfg"), c.settings);
        }
        SetCustomFolder(dir.path());
        const TSettingsLocation location = ChooseSettingsFolder();
        EXPECT_EQ(location.SettingsFolder, dir.path()) << c.name;
        EXPECT_EQ(location.SettingsReadOnly, c.expected) << c.name;
    }
}

TEST(SettingsFolder, MissingCustomFolderFallsBackAndIsNotCreated) {
    TempDir dir;
    dir.write("a-file", "");
    // The cases are a path that does not exist and a path that is a plain file. In both, the local
    // folder is used while the custom value is still reported as written.
    for (const QString& custom : {dir.file("missing"), dir.file("a-file")}) {
        SetCustomFolder(custom);
        const TSettingsLocation location = ChooseSettingsFolder();
        EXPECT_EQ(location.SettingsFolder, LocalFolder());
        EXPECT_EQ(location.CustomSettingsFolder, custom);
        EXPECT_FALSE(location.SettingsReadOnly);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.file("missing")));
}

TEST(SettingsFolder, MissingDataFolderIsCreatedWithTheLocalFolder) {
    TempDir dir;
    SetCustomFolder("");
    // XDG_DATA_HOME points at a path whose parents do not exist yet. They are created together
    // with the Tabrino folder.
    ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(dir.file("fresh/data")));
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, dir.file("fresh/data/Tabrino"));
    EXPECT_TRUE(QFileInfo(dir.file("fresh/data/Tabrino")).isDir());
}

TEST(SettingsFolder, AnyFolderNameComesBackAsWritten) {
    ScopedCustomFolderFile valueFile;
    TempDir dir;
    // What an INI file's reader takes apart: lists, escapes, quotes,
    // comments, keys and sections.
    const QString names[] = {"Smith, John", "a;b", "back\\slash", "\"quoted\"", "'single'", "key=value",
                             "#hash", ";semicolon first", "[General]", "%1 and %2", "ümlaut ✓"};
    for (const QString& name : names) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(name)) << name.toStdString();
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(dir.file(name).toStdU16String())) << name.toStdString();
        EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, dir.file(name)) << name.toStdString();
    }
    // The file holds the folder on one line, as it was written.
    QFile file(ScopedCustomFolderFile::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each write replaces the file, so it holds only the last name, in UTF-8, followed by a single
    // line feed.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), dir.file("ümlaut ✓") + "\n");
    file.close();

    // Once written, the plain file is what counts, not the older INI entry.
    SetCustomFolder(dir.file("Smith, John"));
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, dir.file("ümlaut ✓"));
    // Blanks around the name go, as they always did.
    ASSERT_TRUE(platform::WriteCustomSettingsFolder((" \t" + dir.file("a;b") + " ").toStdU16String()));
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, dir.file("a;b"));
    // Empty: the default folder.
    ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, LocalFolder());
    EXPECT_EQ(ChooseSettingsFolder().CustomSettingsFolder, "");
    // A line break cannot be kept on one line: refused, the value stays.
    EXPECT_FALSE(platform::WriteCustomSettingsFolder((dir.file("a;b") + "\nx").toStdU16String()));
    EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, LocalFolder());
    // The INI entry is reset, so later tests do not find the Smith, John folder.
    SetCustomFolder("");
}

namespace {

QString IniFile() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tabrino").fileName(); }

}  // namespace

TEST(SettingsFolder, AValueFileThatIsNoPlainFileIsNotWaitedOnAndIsReported) {
    const QString valueFile = ScopedCustomFolderFile::Path();
    const QString iniFile = IniFile();
    ASSERT_EQ(iniFile, QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + "/Tabrino.conf");
    QDir().mkpath(QFileInfo(valueFile).absolutePath());
    struct Case {
        const char* name;
        QString file;  // the value file or, without it, the older INI file
        std::function<bool(const QString&)> make;
    };
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    const auto zero = [](const QString& path) { return QFile::link("/dev/zero", path); };
    const auto huge = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(70 * 1024, 'a')) == 70 * 1024;
    };
    const auto folder = [](const QString& path) { return QDir().mkdir(path); };
    // The cases are pipes, links to /dev/zero, a file of 70 KiB and a folder in place of the value
    // file, plus a pipe and a /dev/zero link in place of the INI file. None of them may stall the
    // read or be taken as a value.
    const Case cases[] = {
        {"value file: a pipe", valueFile, fifo},     {"value file: /dev/zero", valueFile, zero},
        {"value file: too long", valueFile, huge},   {"value file: a folder", valueFile, folder},
        {"INI file: a pipe", iniFile, fifo},         {"INI file: /dev/zero", iniFile, zero},
    };
    for (const Case& c : cases) {
        ScopedCustomFolderFile noValueFile;
        // The INI file is removed, so the only source in play is the file that this case makes
        // special.
        QFile::remove(iniFile);
        ASSERT_TRUE(c.make(c.file)) << c.name;
        platform::Text unreadable;
        // The read gives an empty value and names the offending file through its out parameter.
        EXPECT_EQ(platform::ReadCustomSettingsFolder(&unreadable), u"") << c.name;
        EXPECT_EQ(QString::fromStdU16String(unreadable), c.file) << c.name;
        const TSettingsLocation location = ChooseSettingsFolder();
        EXPECT_EQ(location.SettingsFolder, LocalFolder()) << c.name;
        // The problem text names the same file, while the folder falls back to the local one.
        EXPECT_TRUE(location.CustomFolderProblem.contains(c.file)) << c.name << " " << location.CustomFolderProblem.toStdString();
        QFile::remove(c.file);
        // A folder made by the folder case is not removed by QFile::remove, so rmdir covers it.
        QDir().rmdir(c.file);
    }
    // A plain value file reports nothing.
    ScopedCustomFolderFile noValueFile;
    ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
    EXPECT_EQ(ChooseSettingsFolder().CustomFolderProblem, "");
}

TEST(SettingsFolder, TheValueIsItsFirstLineInBothFiles) {
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sync"));
    const QString folder = dir.file("Sync");
    struct Case {
        const char* name;
        QByteArray valueFile;  // empty: the INI value below is read
        QString iniValue;
    };
    // A value file holds the folder up to its first CR or LF. When the value file content is
    // empty, the INI entry is read instead, and a quoted line break there also ends the folder.
    const Case cases[] = {
        {"LF", (folder + "\n").toUtf8(), {}},
        {"CR LF", (folder + "\r\n").toUtf8(), {}},
        {"a CR inside the first line", (folder + "\rsomething else\n").toUtf8(), {}},
        {"CR alone", (folder + "\r").toUtf8(), {}},
        {"INI: an LF in a quoted value", {}, folder + "\nsomething else"},
        {"INI: a CR LF in a quoted value", {}, folder + "\r\n"},
        {"INI: a CR in a quoted value", {}, folder + "\rx"},
    };
    for (const Case& c : cases) {
        ScopedCustomFolderFile valueFile;
        SetCustomFolder(c.iniValue);
        if (!c.valueFile.isEmpty()) {
            QFile file(ScopedCustomFolderFile::Path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.valueFile);
        }
        const TSettingsLocation location = ChooseSettingsFolder();
        EXPECT_EQ(location.SettingsFolder, folder) << c.name;
        EXPECT_EQ(location.CustomFolderProblem, "") << c.name;
    }
    SetCustomFolder("");
}

TEST(SettingsFolder, ARelativeOrTildeValueIsTakenFromTheHomeFolder) {
    TempDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Sync/Tabrino"));
    TempDir elsewhere;
    // The same names beside the working folder must not be taken.
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath("Sync/Tabrino"));
    ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString inHome = home.path() + "/Sync/Tabrino";
    struct Case {
        QString value;
        QString folder;
    };
    const Case cases[] = {
        {"~/Sync/Tabrino", inHome}, {"Sync/Tabrino", inHome}, {"./Sync/Tabrino", home.path() + "/./Sync/Tabrino"},
        {"~", home.path()},         {"~other/Sync", LocalFolder()},
    };
    for (const Case& c : cases) {
        ScopedCustomFolderFile valueFile;
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(c.value.toStdU16String()));
        EXPECT_EQ(ChooseSettingsFolder().SettingsFolder, c.folder) << c.value.toStdString();
        // The reported value stays exactly as written, even when it resolves to another folder.
        EXPECT_EQ(ChooseSettingsFolder().CustomSettingsFolder, c.value) << c.value.toStdString();
    }
    QDir::setCurrent(cwd);
    // An absolute value is returned unchanged, whatever the home folder is.
    EXPECT_EQ(ResolveFromHome("/abs/x", "/home/u"), "/abs/x");
}
