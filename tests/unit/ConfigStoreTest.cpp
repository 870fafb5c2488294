/*
 * Tests TConfigStore, which holds the settings and button list read from one settings folder. It
 * writes each accepted edit to Buttons.cfg or Settings.cfg and announces it through the
 * ButtonsChanged or SettingsChanged signal. Errors and warnings go to a RecordingMessages sink.
 * The fixture runs every operation from a table and checks that the store's list then equals what
 * a fresh LoadButtons reads, with exactly one signal. Other tests cover saves that fail, edits
 * made elsewhere to the same folder, conflict copies and first starts.
 */
#include "config/ConfigStore.h"

#include "config/Errors.h"

#include "RecordingMessages.h"
#include "ScopedCustomFolderFile.h"
#include "TempDir.h"
#include "TinyDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The per-user custom settings folder, for one scope.
class ScopedCustomFolder {
public:
    // Sets the user-scope value that a Load() without arguments uses as the settings folder. The
    // destructor clears it again, so the folder applies only while the object lives.
    explicit ScopedCustomFolder(const QString& folder) { Set(folder); }
    ~ScopedCustomFolder() { Set(QString()); }

private:
    static void Set(const QString& folder) {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tabrino").setValue("CustomSettingsFolder", folder);
    }
};

// A store over a folder of the test's own: groups A, B and Empty (which
// has no buttons), a file button with parameters, and a button of a group
// that Groups does not name; counting what it announces.
class ConfigStoreTest : public ::testing::Test {
protected:
    // The file order is a (B), u (Unlisted), b (A), f (B). The store shows b, a, f, u: group A
    // first, then B in file order, then the unlisted group. f's line is written with ParamsKey, so
    // its parameters are scrambled the way the store reads them.
    void SetUp() override {
        dir.write("Settings.cfg", "Groups=\"A\",\"B\",\"Empty\"\r\n");
        TButtonOption file;
        file.Caption = "f";
        file.Location = "/f";
        file.OpenType = otFile;
        file.Params = "--x";
        file.Group = "B";
        dir.write("Buttons.cfg", "a||Folder||/a||0||B||\r\nu||Folder||/u||0||Unlisted||\r\nb||Folder||/b||0||A||\r\n" +
                                     ButtonToLine(file, ParamsKey).toUtf8() + "\r\n");
        store.Load(TSettingsLocation{dir.path(), QString(), false});
        // Connected after Load, so the first load is not counted.
        QObject::connect(&store, &TConfigStore::ButtonsChanged, [this] { ++buttonsChanged; });
        QObject::connect(&store, &TConfigStore::SettingsChanged, [this] { ++settingsChanged; });
    }
    QStringList Captions() const {
        QStringList captions;
        for (const auto& option : store.Buttons()) captions << option->Caption;
        return captions;
    }
    // What a start would read from the folder now.
    TButtonList Reread() const {
        TButtonList list;
        // Reads with the store's current Groups, so the order matches the order the store shows.
        LoadButtons(list, dir.path(), store.Settings().Groups);
        return list;
    }
    // Compares element by element using the buttons' equality operator. Lists of different lengths
    // are never the same.
    static bool Same(const TButtonList& a, const TButtonList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) { return *x == *y; });
    }
    // A folder in the file's place can be neither read as a file nor replaced.
    void BlockTheFile() const {
        ASSERT_TRUE(QFile::remove(dir.file("Buttons.cfg")));
        ASSERT_TRUE(QDir(dir.path()).mkdir("Buttons.cfg"));
    }

    TempDir dir;
    RecordingMessages messages;
    TConfigStore store{messages};
    int buttonsChanged = 0;
    int settingsChanged = 0;
};

TButtonOption Button(const QString& caption, const QString& group, TOpenType kind = otFolder) {
    TButtonOption button;
    button.Caption = caption;
    button.Location = "/" + caption;
    button.OpenType = kind;
    button.Group = group;
    return button;
}

TSettings WithGroups(const TSettings& settings, const QString& groups) {
    TSettings changed = settings;
    changed.Groups = groups;
    return changed;
}

// Every operation of the store, as a table: what it does and the captions
// it leaves, in display order (the store reads b, a, f, u).
struct Operation {
    const char* name;
    std::function<bool(TConfigStore&)> run;
    QStringList captions;
    bool settings = false;  // announced as a change of the settings
};

// The expected captions follow the grouping rule. A button added to Empty goes after B's last
// button, since Empty is listed after B, and before the unlisted u. The renames operation maps B
// to Beta and orders Beta, A, Unlisted, which gives a, f, b, u.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"add to a group", [](TConfigStore& s) { return s.AddButton(Button("n", "A")); }, {"b", "n", "a", "f", "u"}},
        {"add to the empty group", [](TConfigStore& s) { return s.AddButton(Button("n", "Empty")); },
         {"b", "a", "f", "n", "u"}},
        {"add to an unlisted group", [](TConfigStore& s) { return s.AddButton(Button("n", "New")); },
         {"b", "a", "f", "u", "n"}},
        {"update in place", [](TConfigStore& s) { return s.UpdateButton(1, Button("a2", "B")); }, {"b", "a2", "f", "u"}},
        {"update into another group", [](TConfigStore& s) { return s.UpdateButton(2, Button("f", "A")); },
         {"b", "f", "a", "u"}},
        {"update into the unlisted group", [](TConfigStore& s) { return s.UpdateButton(0, Button("b", "Unlisted")); },
         {"a", "f", "u", "b"}},
        {"update the parameters",
         [](TConfigStore& s) {
             TButtonOption f = *s.Buttons()[2];
             f.Params = "--y";
             return s.UpdateButton(2, f);
         },
         {"b", "a", "f", "u"}},
        {"a file becomes a folder",
         [](TConfigStore& s) {
             TButtonOption f = *s.Buttons()[2];
             f.OpenType = otFolder;
             return s.UpdateButton(2, f);
         },
         {"b", "a", "f", "u"}},
        {"remove", [](TConfigStore& s) { return s.RemoveButton(0); }, {"a", "f", "u"}},
        {"remove from the unlisted group", [](TConfigStore& s) { return s.RemoveButton(3); }, {"b", "a", "f"}},
        {"move within a group", [](TConfigStore& s) { return s.MoveButton(2, 1, "B"); }, {"b", "f", "a", "u"}},
        {"move to another group", [](TConfigStore& s) { return s.MoveButton(0, 2, "B"); }, {"a", "b", "f", "u"}},
        {"move to the end of the empty group", [](TConfigStore& s) { return s.MoveButton(1, 3, "Empty"); },
         {"b", "f", "a", "u"}},
        {"settings: new group order",
         [](TConfigStore& s) { return s.ApplySettings(WithGroups(s.Settings(), "\"B\",\"A\""), {}); },
         {"a", "f", "b", "u"}, true},
        {"settings: renames",
         [](TConfigStore& s) {
             return s.ApplySettings(WithGroups(s.Settings(), "\"Beta\",\"A\",\"Unlisted\""),
                                    {"B=Beta"});
         },
         {"a", "f", "b", "u"}, true},
    };
    return operations;
}

}  // namespace

TEST_F(ConfigStoreTest, EachOperationSavesAndLeavesWhatARereadGivesAnnouncedOnce) {
    ASSERT_EQ(Captions(), QStringList({"b", "a", "f", "u"}));
    const QByteArray start = dir.read("Buttons.cfg");
    const QByteArray settingsStart = dir.read("Settings.cfg");
    // Each operation starts from the original files and a fresh Load, with counters reset, so no
    // operation depends on the one before.
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        dir.write("Buttons.cfg", start);
        dir.write("Settings.cfg", settingsStart);
        store.Load(TSettingsLocation{dir.path(), QString(), false});
        buttonsChanged = settingsChanged = 0;

        EXPECT_TRUE(op.run(store));
        EXPECT_EQ(Captions(), op.captions);
        EXPECT_TRUE(Same(store.Buttons(), Reread()));
        EXPECT_EQ(buttonsChanged + settingsChanged, 1);
        EXPECT_EQ(settingsChanged, op.settings ? 1 : 0);
        EXPECT_TRUE(messages.errors.isEmpty());
    }
    // The parameters survive the round trip, kept as the file keeps them.
    dir.write("Buttons.cfg", start);
    dir.write("Settings.cfg", settingsStart);
    store.Load(TSettingsLocation{dir.path(), QString(), false});
    // Index 6 is "update the parameters", which stores "--y" freshly scrambled.
    Operations()[6].run(store);
    EXPECT_EQ(store.Buttons()[2]->Params, "--y");
    const QByteArray once = dir.read("Buttons.cfg");
    // Saving a button as itself writes the stored text back and does not scramble it again, so the
    // bytes match.
    ASSERT_TRUE(store.UpdateButton(0, *store.Buttons()[0]));
    EXPECT_EQ(dir.read("Buttons.cfg"), once);  // not scrambled anew
}

TEST_F(ConfigStoreTest, AnOperationThatCannotBeSavedChangesNothingAndAnnouncesNothing) {
    BlockTheFile();
    for (const Operation& op : Operations()) {
        if (op.settings) continue;
        SCOPED_TRACE(op.name);
        const TButtonList before = CopyButtons(store.Buttons());
        messages.errors.clear();
        EXPECT_FALSE(op.run(store));
        EXPECT_TRUE(Same(store.Buttons(), before));
        EXPECT_EQ(buttonsChanged, 0);
        ASSERT_EQ(messages.errors.size(), 1);
        EXPECT_TRUE(messages.errors[0].startsWith("Tabrino cannot use its settings file\n"));
        EXPECT_TRUE(QFileInfo(dir.file("Buttons.cfg")).isDir());
    }
}

// Indexes out of range are refused without any message. Removing the last remaining button gives
// the only warning. The file differs at the end because the removals before it were saved.
TEST_F(ConfigStoreTest, RefusedOperationsChangeNothing) {
    const QByteArray file = dir.read("Buttons.cfg");
    EXPECT_FALSE(store.RemoveButton(4));
    EXPECT_FALSE(store.UpdateButton(-1, Button("x", "A")));
    EXPECT_FALSE(store.MoveButton(0, 5, "A"));
    while (store.Buttons().size() > 1) ASSERT_TRUE(store.RemoveButton(0));
    EXPECT_FALSE(store.RemoveButton(0));
    EXPECT_EQ(messages.warnings, QStringList{"You must have at least one button displayed."});
    EXPECT_EQ(store.Buttons().size(), 1u);
    EXPECT_NE(dir.read("Buttons.cfg"), file);
}

// The settings are saved and take effect, but the buttons file is blocked, so their groups keep
// the old name B. B is no longer listed, so a and f sort after A's button b.
TEST_F(ConfigStoreTest, SettingsThatCannotBeSavedStayInEffectAndUnsavedRenamesKeepTheOldGroups) {
    BlockTheFile();
    ASSERT_TRUE(store.ApplySettings(WithGroups(store.Settings(), "\"Beta\",\"A\""), {"B=Beta"}));
    EXPECT_EQ(store.Settings().Groups, "\"Beta\",\"A\"");
    EXPECT_TRUE(dir.read("Settings.cfg").contains("Groups=\"Beta\",\"A\"\r\n"));
    ASSERT_EQ(messages.errors.size(), 1);
    // Not renamed, so their groups are no longer named: after A's button.
    EXPECT_EQ(Captions(), QStringList({"b", "a", "f", "u"}));
    EXPECT_EQ(store.Buttons()[1]->Group, "B");
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_EQ(buttonsChanged, 0);

    // A settings file that cannot be written: the settings hold in memory.
    ASSERT_TRUE(QDir(dir.path()).rmdir("Buttons.cfg"));
    ASSERT_TRUE(QFile::remove(dir.file("Settings.cfg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Settings.cfg"));
    TSettings settings = store.Settings();
    settings.ColCount = 7;
    EXPECT_FALSE(store.ApplySettings(settings, {}));
    EXPECT_EQ(store.Settings().ColCount, 7);
    EXPECT_EQ(messages.errors.last(), "Settings file cannot be saved.");
    EXPECT_EQ(settingsChanged, 2);
}

// Opens the file for writing only to set its modification time, so a later comparison shows
// whether the store wrote the file.
void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Each case loads with an older copy beside the files. Only a copy that adds something writes the
// files, and then once, with one signal. A copy that names a new group also writes Settings.cfg.
// In every case the copy is moved unchanged into merged/.
TEST_F(ConfigStoreTest, AConflictCopyIsMergedOnceAndOneThatAddsNothingWritesNothing) {
    // Two machines that share the folder both see the copy; the second
    // finds it merged already. A write then would travel to every machine.
    const QByteArray buttons = dir.read("Buttons.cfg"), settings = dir.read("Settings.cfg");
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(-1);
    const QString buttonsCopy = "Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg";
    const QString settingsCopy = "Settings.sync-conflict-20261214-101500-ABCDEFG.cfg";
    struct Case {
        const char* name;
        QString copyName;
        QByteArray copy;
        QStringList captions;
        bool buttonsWritten, settingsWritten;
    } cases[] = {
        {"a button added elsewhere", buttonsCopy, "b||Folder||/b||0||A||\r\nc||Folder||/c||0||A||\r\n",
         {"b", "c", "a", "f", "u"}, true, false},
        {"a group named only in the copy", buttonsCopy, "n||Folder||/n||0||New||\r\n", {"b", "a", "f", "n", "u"}, true,
         true},
        {"buttons merged already", buttonsCopy, "b||Folder||/b||0||A||\r\na||Folder||/a||0||B||\r\n",
         {"b", "a", "f", "u"}, false, false},
        {"settings merged already", settingsCopy, "Groups=\"A\",\"B\"\r\n", {"b", "a", "f", "u"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears copies set aside by the previous case.
        QDir(dir.file("merged")).removeRecursively();
        dir.write("Buttons.cfg", buttons);
        dir.write("Settings.cfg", settings);
        dir.write(c.copyName, c.copy);
        SetModified(dir.file(c.copyName), before.addSecs(-60));  // older than the files
        SetModified(dir.file("Buttons.cfg"), before);
        SetModified(dir.file("Settings.cfg"), before);
        store.Load(TSettingsLocation{dir.path(), QString(), false});
        buttonsChanged = settingsChanged = 0;

        store.MergeConflictCopies({TConflictCopy{c.copyName, c.copyName.startsWith("Buttons") ? TSettingsFile::Buttons
                                                                                            : TSettingsFile::Settings}});
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(QFileInfo(dir.file("Buttons.cfg")).lastModified() != before, c.buttonsWritten);
        EXPECT_EQ(QFileInfo(dir.file("Settings.cfg")).lastModified() != before, c.settingsWritten);
        EXPECT_EQ(buttonsChanged + settingsChanged, c.buttonsWritten || c.settingsWritten ? 1 : 0);
        EXPECT_TRUE(Same(store.Buttons(), Reread()));
        EXPECT_FALSE(QFileInfo::exists(dir.file(c.copyName)));
        EXPECT_EQ(dir.read("merged/" + c.copyName), c.copy);
    }
    EXPECT_TRUE(messages.errors.isEmpty() && messages.warnings.isEmpty());
}

// A 16 KiB tmpfs, filled up, so the first start cannot write the default buttons. Load throws,
// FirstRun stays set and Settings.cfg is not left behind. Once the disk is emptied, the next start
// is a first start again and succeeds, and only the start after it is not.
TEST(ConfigStoreStart, AFirstStartThatFailsOnAFullDiskLeavesTheNextAFirstStart) {
    TinyDisk disk(16 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const ScopedCustomFolder custom(disk.path());
    disk.fill(0);
    RecordingMessages messages;
    {
        TConfigStore store(messages);
        EXPECT_THROW(store.Load(), TFileError);  // the default buttons do not fit
        EXPECT_TRUE(store.Settings().FirstRun);
    }
    EXPECT_FALSE(QFileInfo::exists(disk.file("Settings.cfg")));

    disk.empty();
    TConfigStore store(messages);
    store.Load();
    EXPECT_TRUE(store.Settings().FirstRun);
    EXPECT_FALSE(store.Buttons().empty());
    TConfigStore next(messages);
    next.Load();
    EXPECT_FALSE(next.Settings().FirstRun);
    EXPECT_TRUE(messages.errors.isEmpty());
}

// Settings.cfg is removed only if this start created it. A file that already existed stays, even
// though the start fails.
TEST(ConfigStoreStart, ButtonsThatCannotBeMadeTakeBackOnlyTheSettingsFileOfAFirstStart) {
    for (const bool existed : {false, true}) {
        TempDir dir;
        const ScopedCustomFolder custom(dir.path());
        if (existed) dir.write("Settings.cfg", "");
        ASSERT_TRUE(QDir(dir.path()).mkdir("Buttons.cfg"));  // can be neither read nor made
        RecordingMessages messages;
        TConfigStore store(messages);
        EXPECT_THROW(store.Load(), TFileError);
        EXPECT_EQ(QFileInfo(dir.file("Settings.cfg")).isFile(), existed);
    }
}

// Both hidden save copies, set a day old, are deleted at Load. Buttons.cfg.backup does not match
// their pattern and stays.
TEST(ConfigStoreStart, CopiesThatACutOffSaveLeftAreRemovedAtStart) {
    TempDir dir;
    const ScopedCustomFolder custom(dir.path());
    dir.write("Settings.cfg", "");
    dir.write("Buttons.cfg", "a||Folder||/a||0||My Applications||\r\n");
    for (const QString& name : {QStringLiteral(".Settings.cfg.tabrino-save-AbCdEf"),
                                QStringLiteral(".Buttons.cfg.tabrino-save-GhIjKl"), QStringLiteral("Buttons.cfg.backup")}) {
        dir.write(name, "copy");
        QFile copy(dir.file(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    }
    RecordingMessages messages;
    TConfigStore store(messages);
    store.Load();
    // The user's own copy stays.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Buttons.cfg", "Buttons.cfg.backup", "Settings.cfg"}));
}

// The file holding the custom folder value is made a FIFO, which cannot be read as a normal file.
// Load warns once, naming that path, and falls back to the default folder under XDG_DATA_HOME.
TEST(ConfigStoreStart, AnUnusableSettingsFolderValueIsReportedAtStart) {
    const ScopedCustomFolderFile valueFile;
    QDir().mkpath(QFileInfo(ScopedCustomFolderFile::Path()).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(ScopedCustomFolderFile::Path()).constData(), 0600), 0);
    RecordingMessages messages;
    TConfigStore store(messages);
    store.Load();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(ScopedCustomFolderFile::Path())) << messages.warnings[0].toStdString();
    EXPECT_EQ(store.Config().SettingsFolder(), QFile::decodeName(qgetenv("XDG_DATA_HOME")) + "/Tabrino");
}

// --- A folder that others change too ------------------------------------------------

// Another machine or a hand edit changed Buttons.cfg after the store read it.
TEST_F(ConfigStoreTest, AChangeIsMadeOnTheFileAsItIsNowAndLosesWhatOthersAdded) {
    // x is added in group A behind the store's back. RemoveButton(1) removes a, the button this
    // instance showed at 1, from the file as it is now. x, read from that file, is kept and shows
    // after b.
    const QByteArray outside = dir.read("Buttons.cfg") + "x||Folder||/x||0||A||\r\n";
    dir.write("Buttons.cfg", outside);
    ASSERT_TRUE(store.RemoveButton(1));  // a, as this instance shows it
    EXPECT_EQ(Captions(), QStringList({"b", "x", "f", "u"}));
    EXPECT_TRUE(Same(store.Buttons(), Reread()));
    EXPECT_EQ(buttonsChanged, 1);
    EXPECT_TRUE(messages.errors.isEmpty() && messages.warnings.isEmpty());

    // The store now knows the file it wrote: the next change goes straight on.
    ASSERT_TRUE(store.AddButton(Button("n", "A")));
    EXPECT_EQ(Captions(), QStringList({"b", "x", "n", "f", "u"}));
    EXPECT_TRUE(Same(store.Buttons(), Reread()));
}

// a's caption was changed elsewhere, so the update no longer matches a stored button. It is
// refused and nothing is written. The list switches to the file's contents, with one warning and
// one ButtonsChanged.
TEST_F(ConfigStoreTest, AButtonChangedElsewhereIsNotWrittenOverAndTheFileShows) {
    QByteArray outside = dir.read("Buttons.cfg");
    outside.replace("a||Folder||/a||", "a2||Folder||/a||");
    dir.write("Buttons.cfg", outside);
    EXPECT_FALSE(store.UpdateButton(1, Button("mine", "B")));
    EXPECT_EQ(dir.read("Buttons.cfg"), outside);
    EXPECT_EQ(Captions(), QStringList({"b", "a2", "f", "u"}));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("This button was changed or removed elsewhere"));
    EXPECT_EQ(buttonsChanged, 1);  // the file's list shows
}

// Reload only reads and never writes. Content equal to what the store has sends no signal. A
// settings file with an unparsable value is ignored whole.
TEST_F(ConfigStoreTest, AFileChangedElsewhereIsReadAgainAndNeverWritten) {
    const QByteArray outside = "z||Folder||/z||0||B||\r\n";
    dir.write("Buttons.cfg", outside);
    store.Reload(TSettingsFile::Buttons);
    EXPECT_EQ(Captions(), QStringList({"z"}));
    EXPECT_EQ(buttonsChanged, 1);
    store.Reload(TSettingsFile::Buttons);  // the same content: nothing new
    EXPECT_EQ(buttonsChanged, 1);
    EXPECT_EQ(dir.read("Buttons.cfg"), outside);

    // Settings that do not parse leave everything as it was.
    const QByteArray settings = dir.read("Settings.cfg");
    dir.write("Settings.cfg", settings + "ColCount=abc\r\n");
    store.Reload(TSettingsFile::Settings);
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_EQ(store.Settings().ColCount, TSettings().ColCount);
    dir.write("Settings.cfg", "Groups=\"B\",\"A\"\r\nColCount=7\r\n");
    store.Reload(TSettingsFile::Settings);
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_EQ(store.Settings().ColCount, 7);
    EXPECT_EQ(dir.read("Settings.cfg"), "Groups=\"B\",\"A\"\r\nColCount=7\r\n");
    EXPECT_TRUE(messages.errors.isEmpty() && messages.warnings.isEmpty());
}

// A sync service kept both versions: what the copy holds that the file does
// not is added, once, and the copy is set aside.
TEST_F(ConfigStoreTest, ConflictCopiesAreMergedOnceAndSetAside) {
    // The copy adds new in group Travel, which Groups did not name. Travel is appended to Groups
    // and saved to Settings.cfg, and the copy moves to merged/.
    const QString copy = "Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg";
    dir.write(copy, "b||Folder||/b||0||A||\r\nnew||Folder||/new||0||Travel||\r\n");
    store.MergeConflictCopies({{copy, TSettingsFile::Buttons}});
    EXPECT_EQ(Captions(), QStringList({"b", "a", "f", "new", "u"}));
    EXPECT_EQ(store.Settings().Groups, "\"A\",\"B\",\"Empty\",\"Travel\"");
    EXPECT_TRUE(Same(store.Buttons(), Reread()));
    EXPECT_TRUE(dir.read("Settings.cfg").contains("Groups=\"A\",\"B\",\"Empty\",\"Travel\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(copy)));
    EXPECT_TRUE(QFileInfo::exists(dir.file("merged/" + copy)));
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_TRUE(messages.errors.isEmpty());
}

// A folder someone follows with the store: what changes in it shows.
TEST_F(ConfigStoreTest, AWatchedFolderIsFollowed) {
    // The file is replaced by a rename, not rewritten in place. The loop pumps events for up to 5
    // seconds until the watcher's ButtonsChanged arrives.
    store.WatchFolder();
    const QByteArray outside = dir.read("Buttons.cfg") + "w||Folder||/w||0||A||\r\n";
    dir.write("Buttons.cfg.new", outside);
    ASSERT_TRUE(QFile::remove(dir.file("Buttons.cfg")));
    ASSERT_TRUE(QFile::rename(dir.file("Buttons.cfg.new"), dir.file("Buttons.cfg")));
    QElapsedTimer timer;
    timer.start();
    while (buttonsChanged == 0 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Captions(), QStringList({"b", "w", "a", "f", "u"}));
    // Its own writes are not news.
    ASSERT_TRUE(store.RemoveButton(1));
    const int changes = buttonsChanged;
    timer.restart();
    while (timer.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(buttonsChanged, changes);
}
