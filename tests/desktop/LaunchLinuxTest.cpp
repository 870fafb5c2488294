// Real launches on a desktop of the test's own: the default handlers are
// small scripts named in the test user's mimeapps.list, so that what the
// desktop would open is recorded and no real program starts.
#include "platform/launch.h"

#include "Pipes.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

using platform::LaunchTarget;
using platform::TargetKind;

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString Env(const char* name) { return QFile::decodeName(qgetenv(name)); }
platform::Text T(const QString& s) { return s.toStdU16String(); }

void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The test user's home folder, as a started program's pwd -P shows it.
QString Home() { return QFileInfo(QDir::homePath()).canonicalFilePath(); }

// Lines of a file that a started program writes, once it is complete.
QStringList WaitForLines(const QString& path, qsizetype count) {
    const QDeadlineTimer deadline(10000);
    QStringList lines;
    do {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(f.readAll()).split('\n');
            if (lines.size() > count && lines.last().isEmpty()) {
                lines.removeLast();
                return lines;
            }
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return lines;
}

// The folder of the fake desktop, made before GIO first reads its
// configuration (it keeps it for the life of the process).
class TestDesktop : public ::testing::Environment {
public:
    static QString Root() { return Env("HOME") + "/desktop"; }
    static QString Log() { return Root() + "/opened.log"; }

    void SetUp() override {
        const QString recorder = Root() + "/bin/record";
        WriteFile(recorder, "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$2\" >> '" + Native(Log()) + "'\n", true);
        const QString applications = Env("XDG_DATA_HOME") + "/applications/";
        for (const char* name : {"folder", "document", "web"})
            WriteFile(applications + "tabrino-test-" + name + ".desktop",
                      QByteArray("[Desktop Entry]\nType=Application\nName=Record ") + name + "\nExec=" +
                          Native(recorder) + " " + name + " %u\n");
        WriteFile(Env("XDG_CONFIG_HOME") + "/mimeapps.list",
                  "[Default Applications]\n"
                  "inode/directory=tabrino-test-folder.desktop\n"
                  "text/plain=tabrino-test-document.desktop\n"
                  "x-scheme-handler/https=tabrino-test-web.desktop\n"
                  "x-scheme-handler/http=tabrino-test-web.desktop\n");
        // No system applications; the system's file types stay known.
        const QString systemData = Root() + "/system-data";
        QDir().mkpath(systemData);
        QFile::link("/usr/share/mime", systemData + "/mime");
        QDir().mkpath(Root() + "/system-config");
        qputenv("XDG_DATA_DIRS", Native(systemData));
        qputenv("XDG_CONFIG_DIRS", Native(Root() + "/system-config"));
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
};

const auto* const desktop = ::testing::AddGlobalTestEnvironment(new TestDesktop);

// What the handlers were given, one "handler target" a line. GIO may hand
// a local file over as a path or as a file URI; both count as the path.
QStringList Opened() {
    QStringList opened;
    for (const QString& line : WaitForLines(TestDesktop::Log(), 1)) {
        const qsizetype blank = line.indexOf(' ');
        const QUrl url(line.mid(blank + 1));
        opened << line.left(blank + 1) + (url.isLocalFile() ? url.toLocalFile() : line.mid(blank + 1));
    }
    return opened;
}

class LaunchLinux : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(TestDesktop::Log()); }

    // A script that writes its working folder and then its arguments, one a
    // line, to out.
    QString ArgumentsScript(const QString& path, const QString& out) {
        WriteFile(path,
                  "#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + Native(out) + "'\n",
                  true);
        return path;
    }

    TempDir dir;
};

}  // namespace

TEST_F(LaunchLinux, ExecutableGetsItsParametersSplitAsACommandLineInTheHomeFolder) {
    QDir(dir.path()).mkpath("my tools");
    const QString folder = QFileInfo(dir.file("my tools")).canonicalFilePath();
    LaunchTarget target;
    target.Kind = TargetKind::File;
    target.Location = T(ArgumentsScript(folder + "/show args", dir.file("args.txt")));
    target.Parameters = T(R"(-a "b c" 'd e' f\"g "")");
    target.WorkingFolder = T(folder);

    EXPECT_TRUE(platform::OpenTarget(target));
    EXPECT_EQ(WaitForLines(dir.file("args.txt"), 6), QStringList({Home(), "-a", "b c", "d e", "f\"g", ""}));
}

TEST_F(LaunchLinux, AProgramStartsInTheHomeFolderAndAnEntryInItsOwnPath) {
    // As the desktop's launchers start them: a desktop entry in its Path,
    // else in the home folder; a program file (as a drop on the launcher
    // makes one, or the "Files" button that falls back to /usr/bin/...) in
    // the home folder, not in its own folder, which a file manager would show.
    QDir(dir.path()).mkpath("bin");
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString withPath = ArgumentsScript(dir.file("app"), dir.file("entry.txt"));
    WriteFile(dir.file("app.desktop"),
              "[Desktop Entry]\nType=Application\nName=App\nExec=" + Native(withPath) + " %F\nPath=" +
                  Native(folder) + "\n");
    const QString withoutPath = ArgumentsScript(dir.file("bin/plain"), dir.file("plain.txt"));
    WriteFile(dir.file("plain.desktop"),
              "[Desktop Entry]\nType=Application\nName=Plain\nExec=" + Native(withoutPath) + " %F\n");
    const struct {
        TargetKind kind;
        QString location, out, folder;
    } cases[] = {
        {TargetKind::App, dir.file("app.desktop"), dir.file("entry.txt"), folder},
        {TargetKind::App, dir.file("plain.desktop"), dir.file("plain.txt"), Home()},
        {TargetKind::App, ArgumentsScript(folder + "/bin/tool", dir.file("tool.txt")), dir.file("tool.txt"), Home()},
        {TargetKind::File, ArgumentsScript(folder + "/bin/file", dir.file("file.txt")), dir.file("file.txt"), Home()},
    };
    for (const auto& c : cases) {
        LaunchTarget target;
        target.Kind = c.kind;
        target.Location = T(c.location);
        target.WorkingFolder = T(QFileInfo(c.location).absolutePath());  // as a file button has it
        EXPECT_TRUE(platform::OpenTarget(target)) << c.location.toStdString();
        EXPECT_EQ(WaitForLines(c.out, 1), QStringList({c.folder})) << c.location.toStdString();
    }
}

TEST_F(LaunchLinux, AsAdministratorPkexecGetsTheProgramAloneInTheHomeFolder) {
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    ArgumentsScript(dir.file("fake-bin/pkexec"), dir.file("pkexec.txt"));
    ScopedEnv path("PATH", Native(dir.file("fake-bin")) + ":" + qgetenv("PATH"));
    LaunchTarget target;
    target.Kind = TargetKind::File;
    target.Location = T(folder + "/tool");
    target.Parameters = T("-never");
    target.RunAsAdmin = true;
    target.WorkingFolder = T(folder);

    EXPECT_TRUE(platform::OpenTarget(target));
    EXPECT_EQ(WaitForLines(dir.file("pkexec.txt"), 3), QStringList({Home(), "--keep-cwd", folder + "/tool"}));
}

TEST_F(LaunchLinux, DocumentsFoldersAndWebAddressesGoToTheDefaultHandler) {
    dir.write("note.txt", "plain words\n");
    QDir(dir.path()).mkpath("docs");
    const std::pair<LaunchTarget, QString> cases[] = {
        {{TargetKind::File, T(dir.file("note.txt")), T("-ignored"), false, T(dir.path())},
         "document " + dir.file("note.txt")},
        {{TargetKind::Folder, T(dir.file("docs")), {}, false, {}}, "folder " + dir.file("docs")},
        {{TargetKind::Website, T("https://example.org/a?b=1"), {}, false, {}}, "web https://example.org/a?b=1"},
        {{TargetKind::Website, T("example.org/start"), {}, false, {}}, "web http://example.org/start"},
    };
    for (const auto& [target, opened] : cases) {
        QFile::remove(TestDesktop::Log());
        EXPECT_TRUE(platform::OpenTarget(target)) << opened.toStdString();
        EXPECT_EQ(Opened(), QStringList({opened}));
    }
}

TEST_F(LaunchLinux, WhatCannotStartShowsItsFolderAndFails) {
    dir.write("data.bin", QByteArray("\x00\x01\x02\xff", 4));  // a type without a handler
    WriteFile(dir.file("no-interpreter"), "#!/nonexistent/interpreter\n", true);
    WriteFile(dir.file("quoted"), "#!/bin/sh\n", true);
    WriteFile(dir.file("apps/broken.desktop"),
              "[Desktop Entry]\nType=Application\nName=Broken\nExec=" + Native(dir.file("missing-program")) + "\n");
    struct Case {
        LaunchTarget target;
        QString shown;
    };
    const Case cases[] = {
        {{TargetKind::File, T(dir.file("data.bin")), {}, false, T(dir.path())}, dir.path()},
        {{TargetKind::File, T(dir.file("no-interpreter")), {}, false, T(dir.path())}, dir.path()},
        {{TargetKind::File, T(dir.file("quoted")), T("\"unclosed"), false, T(dir.path())}, dir.path()},
        {{TargetKind::App, T(dir.file("apps/broken.desktop")), {}, false, {}}, dir.file("apps")},
        // No pkexec on the path.
        {{TargetKind::File, T(dir.file("quoted")), {}, true, T(dir.path())}, dir.path()},
    };
    ScopedEnv noPkexec("PATH", Native(dir.file("empty-bin")));
    for (const Case& c : cases) {
        QFile::remove(TestDesktop::Log());
        EXPECT_FALSE(platform::OpenTarget(c.target)) << QString::fromStdU16String(c.target.Location).toStdString();
        EXPECT_EQ(Opened(), QStringList({"folder " + c.shown}));
    }
}

// Reading a pipe waits for a writer that never comes.
TEST_F(LaunchLinux, AnEntryThatIsAPipeFailsAtOnce) {
    QDir().mkpath(dir.file("apps"));
    const QString pipe = dir.file("apps/pipe.desktop");
    ASSERT_TRUE(MakePipe(pipe));
    bool started = true;
    EXPECT_TRUE(ReturnsWithoutWaiting(
        {pipe}, [&] { started = platform::OpenTarget({TargetKind::App, T(pipe), {}, false, {}}); }));
    EXPECT_FALSE(started);
}
