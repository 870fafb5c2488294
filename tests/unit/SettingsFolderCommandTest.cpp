/*
 * Checks the command line that moves the settings to another folder. It covers which argument
 * forms the command handles, and how it copies Buttons.cfg and Settings.cfg from the current
 * folder into an empty target. It also covers when a target is used as it stands, and that a
 * failure leaves both the chosen folder and the target as they were. Each test starts from the
 * fixture, which clears the custom folder value and writes known contents to both files in the
 * default folder. ChooseSettingsFolder then reports which folder is in use.
 */
#include "config/SettingsFolderCommand.h"

#include "config/SettingsFolder.h"

#include "ScopedCustomFolderFile.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {

const QByteArray kButtons = "Home||Folder||/home/a||0||My Applications||\r\n";
const QByteArray kSettings = "ColCount=3\r\n";

// The default folder holds this user's files; no custom folder is set.
class SettingsFolderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty value selects the default folder, so the next line learns where that is for
        // this run.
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
    // This is read fresh on each call, so it reflects whatever value the command under test has
    // just written.
    static QString Chosen() { return ChooseSettingsFolder().SettingsFolder; }

    ScopedCustomFolderFile valueFile;
    QString defaultFolder;
    TempDir dir;
};

}  // namespace

TEST_F(SettingsFolderCommandTest, OtherCommandLinesAreLeftToTheProgram) {
    // These are an empty command line, another option, a near miss with a plural name, and the
    // option without its dashes. None of them is claimed, and the value stays unset.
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
        // Each round gets a fresh empty target: the space form and the = form are each checked
        // against an empty folder.
        withTarget.replaceInStrings(dir.path(), target.path());
        const TCommandOutcome outcome = RunSettingsFolderCommand(withTarget);
        EXPECT_TRUE(outcome.Handled);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
        EXPECT_EQ(Read(target.file("Buttons.cfg")), kButtons);
        EXPECT_EQ(Read(target.file("Settings.cfg")), kSettings);
        EXPECT_EQ(Chosen(), target.path());
        EXPECT_TRUE(outcome.Output.contains("Copied " + defaultFolder + "/Buttons.cfg to " + target.path()))
            << outcome.Output.toStdString();
        // The output tells the user that the program must be started again before the new folder
        // is used.
        EXPECT_TRUE(outcome.Output.contains("start it again")) << outcome.Output.toStdString();
    }
    // The files at the old place stay.
    EXPECT_EQ(Read(defaultFolder + "/Buttons.cfg"), kButtons);
}

TEST_F(SettingsFolderCommandTest, AFolderThatHoldsSettingsFilesIsUsedAsItIs) {
    struct Case {
        const char* present;
        bool userHasButtons;
        QStringList files;  // in the folder afterwards
        const char* says;
    };
    // Each case puts one file in the target with the content "theirs". The case then says whether
    // this user has buttons, which files the target should hold afterwards, and a phrase the
    // output must contain.
    const Case cases[] = {
        // Nothing is copied beside buttons that are there: their settings may differ.
        {"Buttons.cfg", true, {"Buttons.cfg"}, "already holds settings files"},
        // This user's buttons come along: they replace nothing.
        {"Settings.cfg", true, {"Buttons.cfg", "Settings.cfg"}, "Copied"},
        {"Settings.cfg", false, {"Settings.cfg"}, "makes its default buttons there"},
    };
    for (const Case& c : cases) {
        TempDir target;
        target.write(c.present, "theirs\r\n");
        // The third case removes this user's Buttons.cfg, so that nothing can be copied into the
        // target.
        if (!c.userHasButtons) QFile::remove(defaultFolder + "/Buttons.cfg");
        const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", target.path()});
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
        EXPECT_EQ(target.read(c.present), "theirs\r\n") << c.present;
        // The list is name-sorted, so the two-file case reads Buttons.cfg, Settings.cfg.
        // Settings.cfg is never copied over the target's own file.
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), c.files) << c.present;
        if (c.files.size() == 2) EXPECT_EQ(target.read("Buttons.cfg"), kButtons);
        EXPECT_EQ(Chosen(), target.path());
        EXPECT_TRUE(outcome.Output.contains(c.says)) << outcome.Output.toStdString();
        // The value and this user's buttons are put back, so that each case starts from the
        // fixture's state.
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
        Write(defaultFolder + "/Buttons.cfg", kButtons);
    }
}

TEST_F(SettingsFolderCommandTest, OnlyPlainFilesAreCopiedAllOrNothing) {
    struct Case {
        const char* what;
        const char* file;  // of the current folder
        std::function<bool(const QString&)> make;
    };
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    // A link to /dev/zero would give endless bytes if it were read as a file.
    const auto zero = [](const QString& path) { return QFile::link("/dev/zero", path); };
    const auto folder = [](const QString& path) { return QDir().mkdir(path); };
    // In every case one source file is special and the other stays plain. The empty target then
    // shows that the plain file was not copied alone either.
    const Case cases[] = {
        {"Buttons.cfg a pipe", "Buttons.cfg", fifo},   {"Buttons.cfg a link to /dev/zero", "Buttons.cfg", zero},
        {"Settings.cfg a pipe", "Settings.cfg", fifo}, {"Settings.cfg a link to /dev/zero", "Settings.cfg", zero},
        {"Buttons.cfg a folder", "Buttons.cfg", folder},
    };
    for (const Case& c : cases) {
        const QString special = defaultFolder + "/" + c.file;
        // The plain file is removed first, so that the pipe, link or folder can take its name.
        QFile::remove(special);
        ASSERT_TRUE(c.make(special)) << c.what;
        TempDir target;
        const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", target.path()});
        EXPECT_EQ(outcome.ExitCode, 1) << c.what;
        EXPECT_TRUE(outcome.Output.contains("not a plain file")) << outcome.Output.toStdString();
        // Nothing was copied, and the value is unchanged.
        EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << c.what;
        EXPECT_EQ(Chosen(), defaultFolder) << c.what;
        QFile::remove(special);
        // A folder is not removed by QFile::remove, so rmdir clears the folder case. The plain
        // files are then rewritten for the next case.
        QDir().rmdir(special);
        Write(defaultFolder + "/Buttons.cfg", kButtons);
        Write(defaultFolder + "/Settings.cfg", kSettings);
    }
}

TEST_F(SettingsFolderCommandTest, CopiesTakeTheUsersOwnPermissions) {
    // The source file is made 0666.
    ASSERT_TRUE(QFile::setPermissions(defaultFolder + "/Buttons.cfg",
                                      QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup |
                                          QFile::ReadOther | QFile::WriteOther));
    // A fixed mask of 022 makes the result independent of the runner's own mask, and the old mask
    // is restored at once. The mode 0666 with 022 masked out gives the 0644 checked below.
    const mode_t mask = ::umask(022);
    const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", dir.path()});
    ::umask(mask);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("Buttons.cfg")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(Read(dir.file("Buttons.cfg")), kButtons);
}

TEST_F(SettingsFolderCommandTest, ALeadingTildeIsTheHomeFolder) {
    TempDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir("shared"));
    // HOME points at a temporary folder, so ~/shared must resolve to the shared folder inside it,
    // in both argument forms.
    ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    for (const QStringList& arguments :
         {QStringList{"--settings-folder=~/shared"}, QStringList{"--settings-folder", "~/shared"}}) {
        const TCommandOutcome outcome = RunSettingsFolderCommand(arguments);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output.toStdString();
        EXPECT_EQ(Chosen(), home.file("shared"));
        // The value is cleared between rounds, so the second form is not satisfied by the first
        // form's result.
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
    }
}

TEST_F(SettingsFolderCommandTest, BackToTheDefaultFolder) {
    ASSERT_EQ(RunSettingsFolderCommand({"--settings-folder", dir.path()}).ExitCode, 0);
    ASSERT_EQ(Chosen(), dir.path());
    // An empty folder argument returns to the default folder. It is handled with exit code 0
    // rather than as a missing argument.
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
    // The name holds a comma and a space, and is resolved against the working folder set just
    // above.
    const TCommandOutcome outcome = RunSettingsFolderCommand({"--settings-folder", "shared, settings"});
    // The working folder is restored before the checks, so later tests do not run inside the
    // temporary folder.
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
        const char* says;
    };
    dir.write("a-file", "");
    // A missing folder argument is a usage error with exit code 2. Each other failure exits with 1
    // and names its reason in the output.
    const Case cases[] = {
        {"no folder given", {"--settings-folder"}, true, 2, "Usage"},
        {"a folder that does not exist", {"--settings-folder", dir.file("missing")}, true, 1, "does not exist"},
        {"a file, not a folder", {"--settings-folder", dir.file("a-file")}, true, 1, "is not a folder"},
        {"a line break in the name", {"--settings-folder", dir.path() + "\nx"}, true, 1, "line break"},
        {"the value cannot be written", {"--settings-folder", dir.path()}, false, 1, "cannot be written"},
    };
    for (const Case& c : cases) {
        const TCommandOutcome outcome =
            RunSettingsFolderCommand(c.arguments, [&](const platform::Text& folder) {
                return c.writerWorks && platform::WriteCustomSettingsFolder(folder);
            });
        EXPECT_TRUE(outcome.Handled) << c.what;
        EXPECT_EQ(outcome.ExitCode, c.exitCode) << c.what;
        EXPECT_TRUE(outcome.Output.contains(c.says)) << c.what << ": " << outcome.Output.toStdString();
        EXPECT_EQ(Chosen(), defaultFolder) << c.what;
        // Copies made before the failure are taken back.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a-file"}) << c.what;
        // The missing folder is not created by a failed attempt either.
        EXPECT_FALSE(QFileInfo::exists(dir.file("missing"))) << c.what;
    }
}
