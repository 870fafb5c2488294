#include "config/ConfigStore.h"

#include "config/Errors.h"

#include "RecordingMessages.h"
#include "TempDir.h"
#include "TinyDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The per-user custom settings folder, for one scope.
class ScopedCustomFolder {
public:
    explicit ScopedCustomFolder(const QString& folder) { Set(folder); }
    ~ScopedCustomFolder() { Set(QString()); }

private:
    static void Set(const QString& folder) {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tabrino").setValue("CustomSettingsFolder", folder);
    }
};

// A store over a folder of the test's own, its buttons read, counting what
// it announces.
class ConfigStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Buttons.cfg", "a||Folder||/a||0||B||\r\nb||Folder||/b||0||A||\r\n");
        store.Config().Location.SettingsFolder = dir.path();
        store.Config().Settings.Groups = "\"A\",\"B\"";
        store.LoadButtons();
        QObject::connect(&store, &TConfigStore::ButtonsChanged, [this] { ++buttonsChanged; });
        QObject::connect(&store, &TConfigStore::SettingsChanged, [this] { ++settingsChanged; });
    }
    QStringList Captions() const {
        QStringList captions;
        for (const auto& option : store.Buttons()) captions << option->Caption;
        return captions;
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

}  // namespace

TEST_F(ConfigStoreTest, StoringWritesThenRereadsWhatWasWritten) {
    ASSERT_EQ(Captions(), QStringList({"b", "a"}));
    const TButtonOption* before = store.Buttons()[0].get();
    store.Buttons()[0]->Caption = "c";
    store.StoreButtons();
    EXPECT_EQ(dir.read("Buttons.cfg"), "c||Folder||/b||0||A||\r\na||Folder||/a||0||B||\r\n");
    EXPECT_EQ(Captions(), QStringList({"c", "a"}));
    EXPECT_NE(store.Buttons()[0].get(), before);  // read afresh
    EXPECT_EQ(buttonsChanged, 1);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(ConfigStoreTest, AFailedSaveIsReportedAndTheChangeStaysInGroupOrder) {
    BlockTheFile();
    auto added = std::make_unique<TButtonOption>();
    added->Caption = "c";
    added->Group = "A";
    store.Buttons().push_back(std::move(added));
    EXPECT_FALSE(store.SaveButtons());
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(buttonsChanged, 0);  // a plain save changes nothing shown

    store.StoreButtons();
    EXPECT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(Captions(), QStringList({"b", "c", "a"}));
    EXPECT_EQ(buttonsChanged, 1);
}

TEST_F(ConfigStoreTest, AFailedRereadKeepsTheListInTheNewGroupOrder) {
    BlockTheFile();
    TSettings settings = store.Settings();
    settings.Groups = "\"B\",\"A\"";
    store.StoreSettings(settings);
    EXPECT_EQ(store.Settings().Groups, "\"B\",\"A\"");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("Tabrino cannot use its settings file\n")) << messages.errors[0].toStdString();
    EXPECT_EQ(Captions(), QStringList({"a", "b"}));
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_EQ(buttonsChanged, 1);
    EXPECT_TRUE(dir.read("Settings.cfg").contains("Groups=\"B\",\"A\"\r\n"));
}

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

TEST(ConfigStoreStart, CopiesThatACutOffSaveLeftAreRemovedAtStart) {
    TempDir dir;
    const ScopedCustomFolder custom(dir.path());
    dir.write("Settings.cfg", "");
    dir.write("Buttons.cfg", "a||Folder||/a||0||My Applications||\r\n");
    for (const QString& name : {QStringLiteral("Settings.cfg.AbCdEf"), QStringLiteral("Buttons.cfg.GhIjKl")}) {
        dir.write(name, "copy");
        QFile copy(dir.file(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    }
    RecordingMessages messages;
    TConfigStore store(messages);
    store.Load();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Buttons.cfg", "Settings.cfg"}));
}
