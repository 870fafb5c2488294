// Icons from the icon theme and targets of application entries.
#include "platform/icons.h"
#include "platform/shortcuts.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QString Q(const platform::Text& t) { return QString::fromStdU16String(t); }
platform::Text T(const QString& s) { return s.toStdU16String(); }

// Copies row by row because a QImage scan line may be padded, while Pixels is read as packed rows
// of Width × 4 bytes.
QImage ToImage(const platform::RgbaImage& icon) {
    QImage image(icon.Width, icon.Height, QImage::Format_RGBA8888);
    for (int y = 0; y < icon.Height; ++y)
        std::copy_n(icon.Pixels.data() + y * icon.Width * 4, icon.Width * 4, image.scanLine(y));
    return image;
}

// Some pixels are drawn, and the picture is not a filled square.
void ExpectDrawnIcon(const QImage& image, int size, const std::string& what) {
    ASSERT_EQ(image.size(), QSize(size, size)) << what;
    int opaque = 0, transparent = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int alpha = image.pixelColor(x, y).alpha();
            opaque += alpha == 255;
            transparent += alpha == 0;
        }
    // More than a tenth of the pixels opaque and at least one fully transparent: a blank image
    // fails the first check, a filled square the second.
    EXPECT_GT(opaque, size * size / 10) << what;
    EXPECT_GT(transparent, 0) << what;
}

class IconsLinux : public ::testing::Test {
protected:
    // The icon theme is set up once, before any test of the suite looks up an icon.
    static void SetUpTestSuite() { platform::InitIconTheme(); }

    QString WriteEntry(const QString& name, const QByteArray& keys) {
        // Each caller's keys end with a newline, so every key lands on its own line.
        dir.write(name, "[Desktop Entry]\nType=Application\nName=Test\n" + keys);
        return dir.file(name);
    }

    QImage Icon(const QString& path, int size) {
        platform::RgbaImage icon;
        // EXPECT rather than ASSERT, because the helper returns a value; a failed lookup still
        // yields an image for the checks that follow.
        EXPECT_TRUE(platform::GetFileIcon(T(path), size, icon)) << path.toStdString();
        return ToImage(icon);
    }

    TempDir dir;
};

}  // namespace

TEST_F(IconsLinux, EntriesFilesAndFoldersGetDistinctIconsAtAnySize) {
    dir.write("notes.txt", "some text\n");
    const QString entries[] = {
        WriteEntry("terminal.desktop", "Icon=utilities-terminal\nExec=sh\n"),  // theme has 24 and 48 only
        WriteEntry("folder-look.desktop", "Icon=user-home\nExec=sh\n"),
    };
    // Two entries, a text file, a folder, an executable and a URL, each expected to get its own
    // picture at every size, including 20, to which the terminal icon has to be scaled.
    const QString paths[] = {entries[0], entries[1], dir.file("notes.txt"), dir.path(), "/bin/sh",
                             "https://www.example.org/?q=1"};
    for (int size : {16, 20, 32, 48}) {
        std::vector<QImage> icons;
        for (const QString& path : paths) {
            icons.push_back(Icon(path, size));
            ExpectDrawnIcon(icons.back(), size, path.toStdString() + " at " + std::to_string(size));
        }
        // Every pair is compared, so any two paths sharing an icon fail.
        for (size_t i = 0; i < icons.size(); ++i)
            for (size_t j = i + 1; j < icons.size(); ++j)
                EXPECT_NE(icons[i], icons[j]) << paths[i].toStdString() << " and " << paths[j].toStdString();
    }
}

// Theme icons are rendered once per name and size: files of one type share
// one picture, at the size asked for each time.
TEST_F(IconsLinux, FilesOfOneTypeShareTheirRenderedIconPerSize) {
    dir.write("a.txt", "a\n");
    dir.write("b.txt", "b\n");
    dir.write("c.html", "<html></html>\n");
    // 32 is asked for again after 20, so a cache that kept the last size rather than the requested
    // one would fail.
    for (int size : {32, 20, 32}) {
        const QImage a = Icon(dir.file("a.txt"), size);
        EXPECT_EQ(a.size(), QSize(size, size));
        EXPECT_EQ(Icon(dir.file("b.txt"), size), a);
        EXPECT_NE(Icon(dir.file("c.html"), size), a);
    }
}

// A picture file named by path is fitted into the square, centred.
TEST_F(IconsLinux, EntryIconFromAPictureFileIsCentred) {
    QImage picture(20, 40, QImage::Format_RGBA8888);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(dir.file("tall.png")));
    // A height of 40 scaled to 32 is a factor of 0.8, so the 20-wide picture becomes 16 wide,
    // leaving (32 − 16) / 2 = 8 columns on each side.
    const QImage icon = Icon(WriteEntry("tall.desktop", "Icon=" + QFile::encodeName(dir.file("tall.png")) + "\nExec=sh\n"), 32);
    // 16 × 32 in the middle: columns 8 to 23.
    EXPECT_EQ(icon.pixelColor(7, 16).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(8, 16), QColor(0, 0, 255));
    EXPECT_EQ(icon.pixelColor(23, 16), QColor(0, 0, 255));
    EXPECT_EQ(icon.pixelColor(24, 16).alpha(), 0);
}

// An entry whose icon no theme has shows the icon of its file type.
TEST_F(IconsLinux, EntryWithUnknownIconFallsBackToItsFileType) {
    // An Icon key naming no theme icon gives the same picture as having no Icon key at all.
    const QImage unknown = Icon(WriteEntry("a.desktop", "Icon=no-theme-has-this-tabrino\nExec=sh\n"), 32);
    const QImage none = Icon(WriteEntry("b.desktop", "Exec=sh\n"), 32);
    ExpectDrawnIcon(unknown, 32, "unknown icon");
    EXPECT_EQ(unknown, none);
}

TEST_F(IconsLinux, NoIconForMissingPaths) {
    platform::RgbaImage icon;
    // A marker width: it must stay 1, showing that a failing call leaves the output untouched.
    icon.Width = 1;
    for (const QString& path : {QString(), dir.file("missing"), dir.file("missing.desktop")})
        EXPECT_FALSE(platform::GetFileIcon(T(path), 32, icon)) << path.toStdString();
    // Size 0 is refused even for an existing folder.
    EXPECT_FALSE(platform::GetFileIcon(T(dir.path()), 0, icon));
    EXPECT_EQ(icon.Width, 1);
}

TEST_F(IconsLinux, IconSourceOfAnAppIsItsEntry) {
    // With the third argument true the entry path is the source; otherwise the file path is.
    EXPECT_EQ(platform::IconSource(u"/a/app.desktop", u"/usr/bin/app", true), u"/a/app.desktop");
    EXPECT_EQ(platform::IconSource(u"/a/file.txt", u"/a/file.txt", false), u"/a/file.txt");
}

// --- Shortcut targets ----------------------------------------------------------

TEST_F(IconsLinux, TargetIsTheProgramTheEntryRuns) {
    // The space in the folder name makes the quoting in the Exec value matter.
    ASSERT_TRUE(QDir(dir.path()).mkdir("my app"));
    dir.write("my app/run", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(dir.file("my app/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    platform::ShortcutResolver resolver;

    // A bare program name resolves to an absolute executable path; the arguments and the %U field
    // code are not part of the target.
    const QString sh = Q(resolver.GetShortcutTarget(T(WriteEntry("sh.desktop", "Exec=sh -c 'echo %U'\n"))));
    EXPECT_TRUE(QFileInfo(sh).isAbsolute()) << sh.toStdString();
    EXPECT_EQ(QFileInfo(sh).fileName(), "sh");
    EXPECT_TRUE(QFileInfo(sh).isExecutable());

    const QString quoted = WriteEntry("quoted.desktop", "Exec=\"" + QFile::encodeName(dir.file("my app/run")) + "\" %F\n");
    // The quotes are removed, and the %F field code does not become part of the path.
    EXPECT_EQ(Q(resolver.GetShortcutTarget(T(quoted))), dir.file("my app/run"));
}

TEST_F(IconsLinux, UnresolvableEntriesGiveNoTarget) {
    dir.write("plain.txt", "not an entry\n");
    // Written without an execute bit, so an entry running it has no target.
    dir.write("not-executable", "#!/bin/sh\n");
    dir.write("link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n");
    // A missing program, no Exec key, a failing TryExec, a program that cannot run, a Link entry,
    // a file that is no entry, a missing file and an empty path.
    const QString paths[] = {
        WriteEntry("missing-program.desktop", "Exec=no-such-program-tabrino --flag\n"),
        WriteEntry("no-exec.desktop", ""),
        WriteEntry("try-exec.desktop", "TryExec=no-such-program-tabrino\nExec=sh\n"),
        WriteEntry("not-executable.desktop", "Exec=" + QFile::encodeName(dir.file("not-executable")) + "\n"),
        dir.file("link.desktop"),
        dir.file("plain.txt"),
        dir.file("missing.desktop"),
        QString(),
    };
    platform::ShortcutResolver resolver;
    for (const QString& path : paths) EXPECT_EQ(Q(resolver.GetShortcutTarget(T(path))), "") << path.toStdString();
}

TEST_F(IconsLinux, EntryNameAndWhetherItIsListed) {
    struct Case {
        const char* file;
        QByteArray body;
        const char16_t* name;
        bool listed;
    };
    // A localized Name key still leaves the expected name as the plain Test.
    const Case cases[] = {
        {"plain.desktop", "Exec=sh\n", u"Test", true},
        {"nodisplay.desktop", "Exec=sh\nNoDisplay=true\n", u"Test", false},
        {"hidden.desktop", "Exec=sh\nHidden=true\n", u"Test", false},
        {"german.desktop", "Exec=sh\nName[de]=Testprogramm\n", u"Test", true},
    };
    for (const Case& c : cases) {
        const platform::ShortcutEntry entry = platform::ReadShortcutEntry(T(WriteEntry(c.file, c.body)));
        EXPECT_EQ(entry.Name, c.name) << c.file;
        EXPECT_EQ(entry.Listed, c.listed) << c.file;
    }
    // A missing file and an empty path are never listed.
    EXPECT_FALSE(platform::ReadShortcutEntry(T(dir.file("missing.desktop"))).Listed);
    EXPECT_FALSE(platform::ReadShortcutEntry(u"").Listed);
}
