/*
 * Tests the Linux platform layer. It covers choosing the window system from session variables,
 * folders derived from the XDG and TMPDIR variables, the read-only check, wildcard deletion, the
 * autostart desktop entry, and conversion between UTF-8 and UTF-16. Each case sets its variables
 * through ScopedEnv. Several expectations read variables that the test program's main sets up
 * beforehand.
 */
#include "platform/desktop.h"
#include "platform/linux/autostart_linux.h"
#include "platform/platform.h"

#include "ScopedEnv.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Converts between the platform's UTF-16 text type and QString, so results can be compared with Qt
// strings.
QString Q(const platform::Text& t) { return QString::fromStdU16String(t); }
platform::Text T(const QString& s) { return s.toStdU16String(); }
// Decodes an environment variable with Qt's file-name encoding, as the expected paths are built
// from it.
QString Env(const char* name) { return QFile::decodeName(qgetenv(name)); }

}  // namespace

// --- Window system -------------------------------------------------------

TEST(PlatformLinux, AWaylandSessionRunsOnXWaylandUnlessTheUserChoseAPlatform) {
    struct Case {
        const char* session;
        const char* waylandDisplay;
        const char* chosen;
        // Null pointers in a case mean the variable is unset during that run.
        const char* result;  // QT_QPA_PLATFORM afterwards; nullptr: unset
    };
    const Case cases[] = {
        {"wayland", "wayland-0", nullptr, "xcb"},
        {nullptr, "wayland-0", nullptr, "xcb"},
        {"wayland", "wayland-0", "wayland", "wayland"},
        {"wayland", nullptr, "offscreen", "offscreen"},
        {"x11", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A null QByteArray leaves the variable unset, so DISPLAY is always absent in this loop.
        ScopedEnv session("XDG_SESSION_TYPE", c.session ? QByteArray(c.session) : QByteArray());
        ScopedEnv wayland("WAYLAND_DISPLAY", c.waylandDisplay ? QByteArray(c.waylandDisplay) : QByteArray());
        ScopedEnv chosen("QT_QPA_PLATFORM", c.chosen ? QByteArray(c.chosen) : QByteArray());
        ScopedEnv display("DISPLAY", QByteArray());
        // The returned message is ignored here; only the QT_QPA_PLATFORM variable it leaves behind
        // is checked.
        platform::ChooseWindowSystem();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.result != nullptr) << c.session << c.chosen;
        if (c.result) {
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.result);
        }
    }
}

// ChooseWindowSystem returns a message naming the cause when no X server can be used, and empty
// text otherwise. :65000 is a display number that nothing serves.
TEST(PlatformLinux, WithoutAReachableXServerTheProgramSaysWhy) {
    ScopedEnv chosen("QT_QPA_PLATFORM", QByteArray());
    ScopedEnv session("XDG_SESSION_TYPE", "wayland");
    {
        ScopedEnv display("DISPLAY", QByteArray());
        EXPECT_EQ(Q(platform::ChooseWindowSystem()),
                  "Tabrino needs an X server, or XWayland on a Wayland desktop, and DISPLAY is not set.");
    }
    {
        ScopedEnv display("DISPLAY", ":65000");
        EXPECT_EQ(Q(platform::ChooseWindowSystem()), "Tabrino needs an X server, or XWayland on a Wayland desktop, "
                                                     "and cannot reach the one at DISPLAY=:65000.");
    }
    // A window system of the user's choice needs no X server.
    ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv display("DISPLAY", QByteArray());
    EXPECT_TRUE(platform::ChooseWindowSystem().empty());
}

// --- Folders -------------------------------------------------------------

TEST(PlatformLinux, TempFolderEndsWithSeparatorAndIsCreated) {
    // TMPDIR is set by main; the result is that folder with a separator appended.
    EXPECT_EQ(Q(platform::GetTempFolder()), Env("TMPDIR") + "/");

    TempDir dir;
    dir.write("a-file", "");
    const std::pair<QString, QString> cases[] = {
        {dir.file("not/yet"), dir.file("not/yet") + "/"},
        {dir.file("a-file/sub"), "/tmp/"},  // cannot be created
    };
    for (const auto& [tmpdir, expected] : cases) {
        ScopedEnv tmp("TMPDIR", QFile::encodeName(tmpdir));
        EXPECT_EQ(Q(platform::GetTempFolder()), expected);
        // Every returned folder, including the one just created, exists as a directory.
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
}

TEST(PlatformLinux, DataAndProgramFolders) {
    // Local and per-user application data both come from XDG_DATA_HOME.
    EXPECT_EQ(Q(platform::GetLocalAppDataFolder()), Env("XDG_DATA_HOME"));
    EXPECT_EQ(Q(platform::GetSpecialFolder(platform::SpecialFolder::UserAppData)), Env("XDG_DATA_HOME"));

    const QString program = Q(platform::GetProgramFile());
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    // The program folder ends with a separator, so appending the test binary's name gives the
    // program file.
    EXPECT_EQ(Q(platform::GetProgramFolder()) + "unit_tests", program);
}

// With XDG_DATA_DIRS unset, the defaults /usr/local/share and /usr/share apply. Relative and empty
// entries are skipped and trailing separators are dropped. CommonAppData is the first remaining
// entry, and the user's folder always comes last.
TEST(PlatformLinux, ApplicationFoldersListSystemThenUser) {
    struct Case {
        QByteArray dataDirs;  // null: unset
        QString common;
        QStringList system;
    };
    const Case cases[] = {
        {QByteArray(), "/usr/local/share", {"/usr/local/share/applications", "/usr/share/applications"}},
        {"/opt/a:relative::/opt/b/", "/opt/a", {"/opt/a/applications", "/opt/b/applications"}},
    };
    for (const Case& c : cases) {
        ScopedEnv dirs("XDG_DATA_DIRS", c.dataDirs);
        QStringList expected = c.system;
        expected << Env("XDG_DATA_HOME") + "/applications";
        QStringList got;
        for (const auto& folder : platform::GetApplicationFolders()) got << Q(folder);
        EXPECT_EQ(got, expected) << c.dataDirs.toStdString();
        EXPECT_EQ(Q(platform::GetSpecialFolder(platform::SpecialFolder::CommonAppData)), c.common);
    }
}

// --- Files ---------------------------------------------------------------

TEST(PlatformLinux, ReadOnlyIsTheOwnerWriteBit) {
    // "read only" means the owner write bit is missing after following links. A missing file or a
    // dangling link counts as not read only, and a directory without write permission counts as
    // read only.
    TempDir dir;
    dir.write("normal", "x");
    dir.write("locked", "x");
    dir.write("writeonly", "x");
    QDir(dir.path()).mkdir("folder");
    QFile::setPermissions(dir.file("locked"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(dir.file("writeonly"), QFile::WriteOwner);
    QFile::setPermissions(dir.file("folder"), QFile::ReadOwner | QFile::ExeOwner);
    QFile::link(dir.file("locked"), dir.file("link-to-locked"));
    QFile::link(dir.file("nothing"), dir.file("dangling"));

    const std::pair<const char*, bool> cases[] = {
        {"missing", false}, {"normal", false},        {"locked", true},   {"writeonly", false},
        {"folder", true},   {"link-to-locked", true}, {"dangling", false},
    };
    for (const auto& [name, readOnly] : cases)
        EXPECT_EQ(platform::IsFileReadOnly(T(dir.file(name))), readOnly) << name;
}

// The pattern applies to the last path part only; it deletes matching files and links but never
// folders or what is inside them.
TEST(PlatformLinux, DeleteFileSilentlyTakesMatchingFilesOnly) {
    TempDir dir;
    for (const char* name : {"a.tmp", "b.tmp", ".hidden.tmp", "keep.txt", "README", "x[1].tmp"})
        dir.write(name, "x");
    QDir(dir.path()).mkpath("sub.tmp");
    dir.write("sub.tmp/inner.tmp", "x");
    QFile::link(dir.file("keep.txt"), dir.file("link.tmp"));
    QFile::link(dir.file("nothing"), dir.file("dangling.tmp"));
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    };

    // "[" has no special meaning; "?" stands for one character.
    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("x[?].tmp"))));
    EXPECT_FALSE(QFile::exists(dir.file("x[1].tmp")));

    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("*.tmp"))));
    EXPECT_EQ(entries(), QStringList({"README", "keep.txt", "sub.tmp"}));
    EXPECT_TRUE(QFile::exists(dir.file("sub.tmp/inner.tmp")));

    // Nothing matches, or only a folder: nothing to do, which is success.
    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("*.log"))));
    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("sub.tmp"))));
    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("missing/*.*"))));

    // "*.*" means every file, with or without a dot, as on Windows.
    EXPECT_TRUE(platform::DeleteFileSilently(T(dir.file("*.*"))));
    EXPECT_EQ(entries(), QStringList({"sub.tmp"}));
}

// --- Start at log-on -----------------------------------------------------

class AutostartTest : public ::testing::Test {
protected:
    // Cleaning before and after covers entries left by a failed run, and also the file that
    // AnUnusableFolderIsLeftAloneSilently puts where the folder should be.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    void Clean() const {
        if (QFileInfo(folder).isFile())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
    }
    void WriteEntry(const QString& text) const {
        QDir().mkpath(folder);
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString ReadEntry() const {
        QFile file(entry);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Read when the test runs: the test folders are set up by main().
    const QString folder = Env("XDG_CONFIG_HOME") + "/autostart";
    const QString entry = folder + "/Tabrino.desktop";
    const QString program = Q(platform::GetProgramFile());
};

TEST_F(AutostartTest, SetWritesTheTrueCasePathAndFalseRemovesTheEntry) {
    EXPECT_EQ(platform::detail::AutostartEntryPath(), entry);
    // The program path must contain nothing that needs escaping, so the expected Exec line is just
    // the path in double quotes.
    ASSERT_FALSE(program.contains(QRegularExpression(R"([\\"`$%\s])")));
    // An entry that starts another path does not count as this program's.
    WriteEntry("[Desktop Entry]\nExec=\"/old/place/tabrino\"\n");
    EXPECT_FALSE(platform::IsStartAtLogOn());

    platform::SetStartAtLogOn(true);
    EXPECT_TRUE(platform::IsStartAtLogOn());
    const QString text = ReadEntry();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"" + program + "\"\n")) << text.toStdString();

    platform::SetStartAtLogOn(false);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(platform::IsStartAtLogOn());
    // A second removal, with no entry left, must not fail.
    platform::SetStartAtLogOn(false);  // no entry: nothing to do
}

// Spaces around "=" and a CRLF line end are accepted. Case is significant, the quotes are
// required, extra arguments are rejected, only the [Desktop Entry] group counts, and an empty file
// is not recognised.
TEST_F(AutostartTest, OnlyTheQuotedPathOfThisProgramIsRecognised) {
    const std::pair<QString, bool> cases[] = {
        {"[Desktop Entry]\nType=Application\nExec = \"" + program + "\"\r\n", true},
        {"[Desktop Entry]\nExec=\"" + program.toUpper() + "\"\n", false},
        {"[Desktop Entry]\nExec=\"/opt/elsewhere/unit_tests\"\n", false},
        {"[Desktop Entry]\nExec=" + program + "\n", false},
        {"[Desktop Entry]\nExec=\"" + program + "\" --hidden\n", false},
        {"[Desktop Entry]\nName=Tabrino\n[Desktop Action x]\nExec=\"" + program + "\"\n", false},
        {"", false},
    };
    for (const auto& [text, recognised] : cases) {
        WriteEntry(text);
        EXPECT_EQ(platform::IsStartAtLogOn(), recognised) << text.toStdString();
    }
}

// A file where the autostart folder should be is neither replaced nor reported, and with no entry
// inside, nothing reads as set.
TEST_F(AutostartTest, AnUnusableFolderIsLeftAloneSilently) {
    QFile blocker(folder);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::SetStartAtLogOn(true);
    EXPECT_TRUE(QFileInfo(folder).isFile());
    EXPECT_FALSE(platform::IsStartAtLogOn());
    platform::SetStartAtLogOn(false);
}

TEST(PlatformLinux, ExecValueQuotesAndEscapesThePath) {
    const std::pair<QString, QString> cases[] = {
        {"/opt/Tabrino/tabrino", R"("/opt/Tabrino/tabrino")"},
        {"/opt/my apps/tabrino", R"("/opt/my apps/tabrino")"},
        {R"(/opt/$HOME/`x`/"q")", R"("/opt/\\$HOME/\\`x\\`/\\"q\\"")"},
        {R"(/opt/50%/a\b)", R"("/opt/50%%/a\\\\b")"},
        {"/opt/new\nline", R"("/opt/new\nline")"},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(platform::detail::DesktopExecValue(path), exec) << path.toStdString();
}

// --- System code page ----------------------------------------------------

TEST(PlatformLinux, DecodeReadsInvalidUtf8BytesAsWindows1252) {
    // Valid UTF-8 sequences decode normally. Each byte of an invalid or truncated sequence is read
    // on its own as Windows-1252, so the A after a truncated sequence survives. Bytes that
    // Windows-1252 leaves undefined keep their own code point, and an embedded NUL is kept.
    const std::pair<std::string, std::u16string> cases[] = {
        {"plain", u"plain"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xA9\xE2\x98\x95", u"é☕"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"Caf\xE9", u"Café"},
        {"\xE9t\xE9", u"été"},
        {"\xE2\x98", u"\u00E2\u02DC"},            // truncated at the end
        {"\xE2\x98" "A", u"\u00E2\u02DC" "A"},    // truncated by a new character
        {"\xF0\x9F\x98", u"\u00F0\u0178\u02DC"},  // truncated 4-byte form
        {"\xC0\xAF", u"\u00C0\u00AF"},            // overlong "/"
        {"\xE0\x80\xAF", u"\u00E0\u20AC\u00AF"},  // overlong "/"
        {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},  // above U+10FFFF
        {"\x80\x81\x8D\x8F\x90\x9D\x9F", u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178"},
        {"\x85\x91\x92\x93\x94\x96\x97\x99", u"…‘’“”–—™"},
        {"\xA0\xFF", u"\u00A0\u00FF"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Q(platform::DecodeSystemCodePage(bytes)), Q(text)) << bytes;
}

// Text is encoded as UTF-8 with surrogate pairs joined. A lone high or low surrogate makes the
// call return false.
TEST(PlatformLinux, EncodeWritesUtf8AndRefusesLoneSurrogates) {
    std::string bytes;
    ASSERT_TRUE(platform::EncodeSystemCodePage(u"Café ☕", bytes));
    EXPECT_EQ(bytes, "Caf\xC3\xA9 \xE2\x98\x95");
    EXPECT_EQ(platform::DecodeSystemCodePage(bytes), u"Café ☕");
    ASSERT_TRUE(platform::EncodeSystemCodePage(u"\U0001F600", bytes));
    EXPECT_EQ(bytes, "\xF0\x9F\x98\x80");

    for (const std::u16string& text : {std::u16string(u"a\xD800" u"b"), std::u16string(u"\xDC00"),
                                       std::u16string(u"x\xD83D")})
        EXPECT_FALSE(platform::EncodeSystemCodePage(text, bytes));
}
