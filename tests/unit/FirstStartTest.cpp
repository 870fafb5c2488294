/*
 * Checks the per-machine first-start marker and how it combines with a settings folder.
 * IsFirstStartDue reads the marker and whether settings were just made, FirstStartDue writes "due"
 * without overwriting "taken", and FirstStartTaken writes "taken". The second test switches to a
 * shared folder through the settings-folder command and checks that LoadSettings reports FirstRun
 * and turns on start at log-on only on a machine that never ran before.
 */
#include "config/FirstStart.h"
#include "config/Settings.h"
#include "config/SettingsFolder.h"
#include "config/SettingsFolderCommand.h"
#include "platform/platform.h"

#include "RecordingMessages.h"
#include "ScopedCustomFolderFile.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The marker lives under XDG_STATE_HOME, so the environment's value decides which file every test
// here reads and removes.
QString MarkerPath() { return qEnvironmentVariable("XDG_STATE_HOME") + "/Tabrino/FirstStart"; }

// This machine's marker, set for one test and gone after it.
class ScopedMarker {
public:
    // Any old marker is removed first, so std::nullopt leaves no file at all; otherwise the folder
    // is created and the given bytes are written.
    explicit ScopedMarker(const std::optional<QByteArray>& marker) {
        QFile::remove(MarkerPath());
        if (!marker) return;
        QDir().mkpath(QFileInfo(MarkerPath()).absolutePath());
        QFile file(MarkerPath());
        if (file.open(QIODevice::WriteOnly)) file.write(*marker);
    }
    ~ScopedMarker() { QFile::remove(MarkerPath()); }
    // Returns "none" when the file can't be opened, the same text the failure messages use for a
    // missing marker.
    static QByteArray Now() {
        QFile file(MarkerPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    }
};

}  // namespace

TEST(FirstStart, IsTakenOncePerMachine) {
    struct Case {
        std::optional<QByteArray> marker;
        bool settingsMade;
        bool due;
    };
    // With no marker, a start is due only if settings were just made; "due" is due either way;
    // "taken" never is.
    const Case cases[] = {
        {std::nullopt, true, true},     // a new user
        {std::nullopt, false, false},   // an existing user from before the marker
        {"due\n", false, true},         // a machine that joined a shared folder
        {"due\n", true, true},
        {"taken\n", true, false},       // a new folder on a machine that has had its first start
        {"taken\n", false, false},
    };
    for (const Case& c : cases) {
        const ScopedMarker marker(c.marker);
        EXPECT_EQ(IsFirstStartDue(c.settingsMade), c.due) << c.marker.value_or("none").toStdString() << c.settingsMade;
        FirstStartDue();
        // Marking due turns a missing marker into "due" but leaves "taken" as it was.
        EXPECT_EQ(ScopedMarker::Now(), c.marker == "taken\n" ? "taken\n" : "due\n");
        FirstStartTaken();
        EXPECT_EQ(ScopedMarker::Now(), "taken\n");
        // Once taken, no value of settingsMade makes a first start due again.
        EXPECT_FALSE(IsFirstStartDue(c.settingsMade));
    }
}

TEST(FirstStart, AMachineThatJoinsAFolderTakesItsFirstStartThere) {
    ScopedCustomFolderFile valueFile;
    // With an empty custom folder, ChooseSettingsFolder gives the default folder, which the cases
    // below treat as this machine's own.
    ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
    const QString defaultFolder = ChooseSettingsFolder().SettingsFolder;
    TempDir shared;
    shared.write("Settings.cfg", "ColCount=3\r\n");
    shared.write("Buttons.cfg", "Home||Folder||/home/a||0||G||\r\n");
    struct Case {
        const char* what;
        bool ranHereBefore;  // this machine's own folder holds Settings.cfg
        bool firstRun;
    };
    const Case cases[] = {
        {"a machine where Tabrino never ran", false, true},
        {"an existing user's machine", true, false},
    };
    for (const Case& c : cases) {
        const ScopedMarker marker(std::nullopt);
        QFile::remove(defaultFolder + "/Settings.cfg");
        // Opening for writing creates an empty Settings.cfg, which is what makes the machine count
        // as having run here before.
        if (c.ranHereBefore) {
            QFile file(defaultFolder + "/Settings.cfg");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The custom folder is reset on each pass, so the command always switches away from the
        // default folder.
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(u""));
        ASSERT_EQ(RunSettingsFolderCommand({"--settings-folder", shared.path()}).ExitCode, 0) << c.what;
        // Start at log-on is cleared first, so the check below shows whether loading the settings
        // turned it on.
        platform::SetStartAtLogOn(false);
        TSettings settings;
        RecordingMessages messages;
        settings.LoadSettings(ChooseSettingsFolder().SettingsFolder, TFontSpec(), messages);
        EXPECT_EQ(settings.FirstRun, c.firstRun) << c.what;
        EXPECT_EQ(platform::IsStartAtLogOn(), c.firstRun) << c.what;
        // Once taken, the next start is no first start.
        FirstStartTaken();
        settings.LoadSettings(ChooseSettingsFolder().SettingsFolder, TFontSpec(), messages);
        EXPECT_FALSE(settings.FirstRun) << c.what;
    }
    // Leaves the default folder and start at log-on as the tests found them.
    QFile::remove(defaultFolder + "/Settings.cfg");
    platform::SetStartAtLogOn(false);
}
