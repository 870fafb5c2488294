#include "config/SettingsFolderCommand.h"

#include "config/SettingsFolder.h"

#include "ScopedCustomFolderFile.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QByteArray kButtons = "Home||Folder||/home/a||0||My Applications||\r\n";
const QByteArray kSettings = "ColCount=3\r\n";

// The default folder holds this user's files; no custom folder is set.
class SettingsFolderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
        defaultFolder = ChooseSettingsFolder().SettingsFolder;
        Write(defaultFolder + "/Buttons.cfg", kButtons);
        Write(defaultFolder + "/Settings.cfg", kSettings);
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString Chosen() { return ChooseSettingsFolder().SettingsFolder; }

    ScopedCustomFolderFile valueFile;
    QString defaultFolder;
    TempDir dir;
};

}  // namespace

TEST_F(SettingsFolderCommandTest, OtherCommandLinesAreLeftToTheProgram) {
    for (const QStringList& arguments : {QStringList{}, QStringList{"-update"}, QStringList{"--settings-folders", "x"},
                                         QStringList{"settings-folder", "x"}}) {
        EXPECT_FALSE(RunSettingsFolderCommand(arguments).Handled) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(Chosen(), defaultFolder);
}

TEST_F(SettingsFolderCommandTest, AnEmptyFolderGetsTheCurrentFiles) {
    for (const QStringList& arguments :
         {QStringList{"--settings-folder", dir.path()}, QStringList{"--settings-folder=" + dir.path()}}) {
        TempDir target;
        QStringList withTarget = arguments;
        withTarget.replaceInStrings(dir.path(), target.path());
        const TCommandOutcome outcome = RunSettingsFolderCommand(withTarget);
        EXPECT_TRUE(outcome.Handled);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
        EXPECT_EQ(Read(target.file("Buttons.cfg")), kButtons);
        EXPECT_EQ(Read(target.file("Settings.cfg")), kSettings);
        EXPECT_EQ(Chosen(), target.path());
        EXPECT_TRUE(outcome.Output.contains("Copied " + defaultFolder + "/Buttons.cfg to " + target.path()))
            << outcome.Output.toStdString();
        EXPECT_TRUE(outcome.Output.contains("start it again")) << outcome.Output.toStdString();
    }
    // The files at the old place stay.
    EXPECT_EQ(Read(defaultFolder + "/Buttons.cfg"), kButtons);
}

TEST_F(SettingsFolderCommandTest, AFolderThatHoldsSettingsFilesIsUsedAsItIs) {
    for (const char* present : {"Buttons.cfg", "Settings.cfg"}) {
        TempDir target;
        target.write(present, "theirs\r\n");
        const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", target.path()});
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
        EXPECT_EQ(target.read(present), "theirs\r\n") << present;
        // Nothing is copied beside a file that is there: the two belong together.
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{present});
        EXPECT_EQ(Chosen(), target.path());
        EXPECT_TRUE(outcome.Output.contains("already holds settings files")) << outcome.Output.toStdString();
    }
}

TEST_F(SettingsFolderCommandTest, BackToTheDefaultFolder) {
    ASSERT_EQ(RunSettingsFolderCommand({"--settings-folder", dir.path()}).ExitCode, 0);
    ASSERT_EQ(Chosen(), dir.path());
    const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", ""});
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(Chosen(), defaultFolder);
    EXPECT_TRUE(outcome.Output.contains("default folder again: " + defaultFolder)) << outcome.Output.toStdString();
    // The default folder's files are not touched by either way.
    EXPECT_EQ(Read(defaultFolder + "/Buttons.cfg"), kButtons);
}

TEST_F(SettingsFolderCommandTest, ARelativeFolderIsTakenFromTheCurrentFolder) {
    QDir(dir.path()).mkdir("shared, settings");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", "shared, settings"});
    QDir::setCurrent(previous);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
    EXPECT_EQ(Chosen(), dir.file("shared, settings"));
}

TEST_F(SettingsFolderCommandTest, AFailureChangesNothing) {
    struct Case {
        const char* what;
        QStringList arguments;
        bool writerWorks;
        int exitCode;
    };
    dir.write("a-file", "");
    const Case cases[] = {
        {"no folder given", {"--settings-folder"}, true, 2},
        {"a folder that does not exist", {"--settings-folder", dir.file("missing")}, true, 1},
        {"a file, not a folder", {"--settings-folder", dir.file("a-file")}, true, 1},
        {"a line break in the name", {"--settings-folder", dir.path() + "\nx"}, true, 1},
        {"the value cannot be written", {"--settings-folder", dir.path()}, false, 1},
    };
    for (const Case& c : cases) {
        const TCommandOutcome outcome =
            RunSettingsFolderCommand(c.arguments, [&](const platform::Text& folder) {
                return c.writerWorks && platform::WriteCustomSettingsFolder(folder);
            });
        EXPECT_TRUE(outcome.Handled) << c.what;
        EXPECT_EQ(outcome.ExitCode, c.exitCode) << c.what;
        EXPECT_FALSE(outcome.Output.isEmpty()) << c.what;
        EXPECT_EQ(Chosen(), defaultFolder) << c.what;
        // Copies made before the failure are taken back.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a-file"}) << c.what;
        EXPECT_FALSE(QFileInfo::exists(dir.file("missing"))) << c.what;
    }
}
