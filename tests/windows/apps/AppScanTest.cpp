// The application scan on Windows: a Start Menu laid out in a fresh Wine
// prefix with shortcuts made through the shell, then the list the scan
// builds from the machine's own Start Menu folders.
#include "editor/AppList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <wrl/client.h>

namespace {

using Microsoft::WRL::ComPtr;

// The targets live outside the Start Menu, so only the shortcuts place them there.
const QString kTargets = QStringLiteral("C:/tabrino-scan");

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

void MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("MZ");
}

// The shell takes native separators. QString's 16-bit units are reinterpreted as wchar_t, which is
// also 16 bits on Windows.
void MakeShortcut(const QString& link, const QString& target) {
    QDir().mkpath(QFileInfo(link).path());
    ComPtr<IShellLinkW> shell;
    ComPtr<IPersistFile> file;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shell))));
    ASSERT_TRUE(SUCCEEDED(shell->SetPath(reinterpret_cast<const wchar_t*>(Native(target).utf16()))));
    ASSERT_TRUE(SUCCEEDED(shell.As(&file)));
    ASSERT_TRUE(SUCCEEDED(file->Save(reinterpret_cast<const wchar_t*>(Native(link).utf16()), TRUE)))
        << link.toStdString();
}

class AppScan : public ::testing::Test {
protected:
    // Runs once before all AppScan tests. COM is initialised here because MakeShortcut creates
    // shell link objects. folders[0] is the all-users Programs folder, folders[1] the per-user
    // one, and the Start Menu is their parent.
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folders = DefaultAppFolders();
        ASSERT_EQ(folders.size(), 2);
        const QString programs = QDir::cleanPath(QDir::fromNativeSeparators(folders[0]));  // all users
        const QString userPrograms = QDir::cleanPath(QDir::fromNativeSeparators(folders[1]));
        const QString startMenu = QFileInfo(programs).path();  // above Programs
        const QString userStartMenu = QFileInfo(userPrograms).path();
        ASSERT_TRUE(startMenu.endsWith(QStringLiteral("/Start Menu"))) << startMenu.toStdString();

        // Every target exists when its shortcut is made.
        for (const char* name : {"alpha.exe", "beta.cmd", "gamma.msc", "zeta.bat", "common.exe", "user.exe",
                                 "notes.txt", "old.pif", "gone.exe"})
            MakeFile(kTargets + "/" + name);
        const std::pair<QString, const char*> shortcuts[] = {
            {programs + "/Zeta Tool.lnk", "zeta.bat"},
            {programs + "/Sub/alpha tool.lnk", "alpha.exe"},
            {programs + "/Sub/Deeper/Too Deep.lnk", "alpha.exe"},
            {startMenu + "/Beta Direct.lnk", "beta.cmd"},
            {userStartMenu + "/Gamma Console.lnk", "gamma.msc"},
            {programs + "/Shared.lnk", "common.exe"},
            {userPrograms + "/Shared.lnk", "user.exe"},
            {programs + "/Missing.lnk", "gone.exe"},
            {programs + "/Readme.lnk", "notes.txt"},
            {programs + "/Old Dos.lnk", "old.pif"},
            {programs + "/Uninstall Alpha.lnk", "alpha.exe"},
            {programs + "/uninstall lower.lnk", "alpha.exe"},
        };
        for (const auto& [link, target] : shortcuts) MakeShortcut(link, kTargets + "/" + target);
        // gone.exe is removed only after its shortcut was saved, leaving a link whose target is
        // missing.
        QFile::remove(kTargets + "/gone.exe");
        // A .url file, not a .lnk, placed among the shortcuts.
        QFile url(programs + "/Web Site.url");
        ASSERT_TRUE(url.open(QIODevice::WriteOnly));
        url.write("[InternetShortcut]\r\nURL=https://example.invalid/\r\n");
    }
    // Static, so the folders found once in SetUpTestSuite are shared by every test.
    static inline QStringList folders;
};

TEST_F(AppScan, ListsTheStartMenusProgramsInNameOrder) {
    TAppList apps;
    BuildAppList(apps, folders);
    QStringList names;
    for (const TApp& app : apps) names << app.AppName;

    // The prefix may hold shortcuts of its own; ours come in this order.
    const QStringList ours{"alpha tool", "Beta Direct", "Gamma Console", "Shared", "uninstall lower", "Zeta Tool"};
    QStringList seen;
    for (const QString& name : names)
        if (ours.contains(name)) seen << name;
    EXPECT_EQ(seen, ours) << names.join(", ").toStdString();
    // Each neighbouring pair must be in AppNameLess order across the whole list, foreign entries
    // included.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_FALSE(AppNameLess(names[i], names[i - 1])) << names[i - 1].toStdString() << " / " << names[i].toStdString();

    // Left out: a link two levels below Programs, a missing target, .txt and .pif targets,
    // "Uninstall Alpha" and the .url file.
    for (const char* left : {"Too Deep", "Missing", "Readme", "Old Dos", "Uninstall Alpha", "Web Site"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(left))) << left;

    // Returns the target with forward slashes in lower case for comparison, or an empty string
    // when no app has that name.
    const auto target = [&](const QString& name) {
        for (const TApp& app : apps)
            if (app.AppName == name) return QDir::fromNativeSeparators(app.AppFilename).toLower();
        return QString();
    };
    // Shared.lnk exists in both Programs folders, and the all-users one must win.
    EXPECT_EQ(target("Shared"), (kTargets + "/common.exe").toLower()) << "the all-users shortcut wins";
    EXPECT_EQ(target("Beta Direct"), (kTargets + "/beta.cmd").toLower());
    EXPECT_EQ(target("Gamma Console"), (kTargets + "/gamma.msc").toLower());
    EXPECT_EQ(target("alpha tool"), (kTargets + "/alpha.exe").toLower());
    // Beta Direct's link lies in the all-users Start Menu itself, one level above Programs.
    for (const TApp& app : apps) {
        if (app.AppName != "Beta Direct") continue;
        EXPECT_EQ(QDir::fromNativeSeparators(app.LinkFilename),
                  QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(folders[0]))).path() + "/Beta Direct.lnk");
    }
}

TEST_F(AppScan, AShortcutWhoseTargetIsGoneStillReachesTheResolver) {
    // The missing target is filtered out later, not when the shortcut files are listed.
    EXPECT_TRUE(ShortcutFiles(folders[0]).contains(QStringLiteral("Missing.lnk")));
}

TEST_F(AppScan, OnlyTheExtensionListMakesAProgram) {
    EXPECT_TRUE(IsExecutableTarget(kTargets + "/alpha.exe"));
    EXPECT_TRUE(IsExecutableTarget(kTargets + "/gamma.msc"));
    EXPECT_FALSE(IsExecutableTarget(kTargets + "/old.pif"));
    EXPECT_FALSE(IsExecutableTarget(kTargets + "/notes.txt"));
}

}  // namespace

int main(int argc, char** argv) {
    // The Qt core application is created before any test and lives until all have run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
