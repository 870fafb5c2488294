/*
 * Checks how a button click becomes an action and how that action is carried out.
 * ButtonClickAction takes a button option or null plus a move-mode flag and yields Ignore,
 * HideOnly, Warn with a worded message, or Open with a launch target. PerformButtonClickAction
 * then either reports the warning through a message sink or hands the target to an opener
 * callback. The fixture builds real files and folders, so existing and missing targets can both be
 * checked.
 */
#include "launcher/TargetOpening.h"

#include "RecordingMessages.h"
#include "TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using platform::TargetKind;

namespace {

// Launch targets hold UTF-16 text; this turns it into a QString for comparison.
QString Q(const platform::Text& t) { return QString::fromStdU16String(t); }

// Unless given, a button has no parameters and does not run as admin.
TButtonOption Option(TOpenType type, const QString& location, const QString& params = {}, bool admin = false) {
    TButtonOption option;
    option.OpenType = type;
    option.Location = location;
    option.Params = params;
    option.RunAsAdmin = admin;
    return option;
}

class TargetOpening : public ::testing::Test {
protected:
    // Each test gets a fresh folder with "a b" (a name with a space) holding the script tool, an
    // empty docs folder, and app.desktop.
    TargetOpening() {
        QDir(dir.path()).mkpath("a b");
        QDir(dir.path()).mkpath("docs");
        dir.write("a b/tool", "#!/bin/sh\n");
        dir.write("app.desktop", "[Desktop Entry]\n");
    }
    TempDir dir;
};

}  // namespace

TEST_F(TargetOpening, LaunchTableGivesParametersAndFolderToFilesOnly) {
    struct Case {
        TButtonOption option;
        TargetKind kind;
        QString parameters;
        bool admin;
        QString folder;
    };
    const QString tool = dir.file("a b/tool");
    // Only file rows keep parameters, the admin flag and the file's own folder as working folder;
    // app, folder and website rows drop all three even when set.
    const Case cases[] = {
        {Option(otFile, tool, R"(-x "y z" 'w')"), TargetKind::File, R"(-x "y z" 'w')", false, dir.file("a b")},
        {Option(otFile, tool, "-x", true), TargetKind::File, "", true, dir.file("a b")},
        {Option(otApp, dir.file("app.desktop"), "-x", true), TargetKind::App, "", false, ""},
        {Option(otFolder, dir.file("docs"), "-x", true), TargetKind::Folder, "", false, ""},
        // Never checked: no file or folder can be named like a web address.
        {Option(otWebsite, "https://example.org/a b?q=1", "-x", true), TargetKind::Website, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.Location.toStdString());
        // False means not in move mode.
        const TButtonClickAction action = ButtonClickAction(&c.option, false);
        ASSERT_EQ(action.Kind, TButtonClickKind::Open);
        EXPECT_EQ(action.Target.Kind, c.kind);
        EXPECT_EQ(Q(action.Target.Location), c.option.Location);
        EXPECT_EQ(Q(action.Target.Parameters), c.parameters);
        EXPECT_EQ(action.Target.RunAsAdmin, c.admin);
        EXPECT_EQ(Q(action.Target.WorkingFolder), c.folder);
        // A target that exists gives no warning.
        EXPECT_TRUE(action.Warning.isEmpty());
    }
}

TEST_F(TargetOpening, MissingFileOrFolderIsWarnedWordForWord) {
    // A missing path, a folder given as a file, a file given as a folder and an empty location all
    // warn; the message names the kind and quotes the path.
    const std::pair<TButtonOption, QString> cases[] = {
        {Option(otFile, dir.file("gone.sh"), "-x"), "File \"" + dir.file("gone.sh") + "\" does not exist."},
        {Option(otFile, dir.file("docs")), "File \"" + dir.file("docs") + "\" does not exist."},
        {Option(otApp, dir.file("gone.desktop")), "File \"" + dir.file("gone.desktop") + "\" does not exist."},
        {Option(otFile, ""), "File \"\" does not exist."},
        {Option(otFolder, dir.file("old")), "Folder \"" + dir.file("old") + "\" does not exist."},
        {Option(otFolder, dir.file("a b/tool")), "Folder \"" + dir.file("a b/tool") + "\" does not exist."},
    };
    for (const auto& [option, warning] : cases) {
        const TButtonClickAction action = ButtonClickAction(&option, false);
        EXPECT_EQ(action.Kind, TButtonClickKind::Warn) << option.Location.toStdString();
        EXPECT_EQ(action.Warning, warning);
    }
}

TEST_F(TargetOpening, MoveModeIgnoresTheClickAndNoButtonOnlyHides) {
    const TButtonOption present = Option(otFolder, dir.file("docs"));
    const TButtonOption missing = Option(otFile, dir.file("gone.sh"));
    // In move mode every click is ignored, even with a missing target or no button; outside move
    // mode a null button only hides.
    EXPECT_EQ(ButtonClickAction(&present, true).Kind, TButtonClickKind::Ignore);
    EXPECT_EQ(ButtonClickAction(&missing, true).Kind, TButtonClickKind::Ignore);
    EXPECT_EQ(ButtonClickAction(nullptr, true).Kind, TButtonClickKind::Ignore);
    EXPECT_EQ(ButtonClickAction(nullptr, false).Kind, TButtonClickKind::HideOnly);
}

TEST_F(TargetOpening, PerformingShowsTheWarningOrOpensNeverBoth) {
    const TButtonOption file = Option(otFile, dir.file("a b/tool"), "-v");
    const TButtonOption missing = Option(otFolder, dir.file("old"));
    struct Case {
        TButtonClickAction action;
        bool opens;
        QStringList warnings;
    };
    const Case cases[] = {
        {ButtonClickAction(&file, false), true, {}},
        {ButtonClickAction(&missing, false), false, {"Folder \"" + dir.file("old") + "\" does not exist."}},
        {ButtonClickAction(&file, true), false, {}},
        {ButtonClickAction(nullptr, false), false, {}},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        std::vector<platform::LaunchTarget> opened;
        // A failed launch is not reported either: the opener falls back itself.
        PerformButtonClickAction(c.action, messages, [&](const platform::LaunchTarget& target) {
            opened.push_back(target);
            return false;
        });
        // Only the action for the existing file outside move mode opens, and it keeps its
        // parameters.
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(Q(opened[0].Parameters), "-v");
        }
        EXPECT_EQ(messages.warnings, c.warnings);
        EXPECT_TRUE(messages.errors.isEmpty());
    }
}
