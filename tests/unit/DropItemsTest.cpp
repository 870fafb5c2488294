#include "editor/DropItems.h"
#include "editor/PickerText.h"
#include "platform/shortcuts.h"

#include "DropData.h"
#include "Pipes.h"
#include "ScopedEnv.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStringEncoder>
#include <QSysInfo>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <optional>

void PrintTo(const TDropItem& item, std::ostream* os) {
    *os << "{" << int(item.Kind) << ", " << item.Location.toStdString() << ", " << item.Caption.toStdString() << "}";
}

namespace {

std::unique_ptr<QMimeData> UriList(const QByteArray& list) {
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", list);
    return data;
}

// A browser's link: the address, the page's title in UTF-16 and the address as text.
std::unique_ptr<QMimeData> BrowserLink(const QString& address, const QString& title) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl(address)});
    data->setData("text/x-moz-url", QStringEncoder(QStringEncoder::Utf16LE)(address + "\n" + title));
    data->setText(address);
    return data;
}

std::unique_ptr<QMimeData> Text(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

class DropItems : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("Photo Album");
        dir.write("Report.2024.pdf", "%PDF");
        dir.write("README", "text");
        dir.write("setup.exe", "MZ");
        dir.write("tool", "#!/bin/sh\n");
        QFile::setPermissions(dir.file("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir.write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Probe Editor\nExec=/bin/true\n");
        dir.write("Word.lnk", "L\0\0\0");
        dir.write("News.url", "[InternetShortcut]\r\nURL=https://news.example.org/today?x=1\r\n");
        dir.write("Mail.url", "[InternetShortcut]\r\nURL=mailto:someone@example.org\r\n");
    }
    QString Path(const QString& name) const { return QDir::toNativeSeparators(dir.file(name)); }
    TempDir dir;
};

}  // namespace

TEST_F(DropItems, EachKindTakesThePickersTextAndTheLocation) {
    struct Case {
        QString name;
        TDropItem expected;
    } cases[] = {
        {"Report.2024.pdf", {otFile, Path("Report.2024.pdf"), "Report.2024"}},
        // A name without a dot gives no text, as with the file picker.
        {"README", {otFile, Path("README"), ""}},
        {"Photo Album", {otFolder, Path("Photo Album"), "Photo Album"}},
        // Programs, and the system's shortcut files, are applications. An
        // extension makes a program only where the system starts files by it.
        {"setup.exe", {platform::ProgramsKnownByExtension() ? otApp : otFile, Path("setup.exe"), "setup"}},
        {"tool", {otApp, Path("tool"), "tool"}},
        {"editor.desktop", {otApp, Path("editor.desktop"), "Probe Editor"}},
        // A Windows shortcut means nothing to this system: a file.
        {"Word.lnk", {otFile, Path("Word.lnk"), "Word"}},
        // An Internet shortcut adds the page it names.
        {"News.url", {otWebsite, "https://news.example.org/today?x=1", "News"}},
        {"Mail.url", {otFile, Path("Mail.url"), "Mail"}},
    };
    for (const Case& c : cases) {
        const auto items = ReadDropItems(*FileManagerData({dir.file(c.name)}));
        ASSERT_EQ(items.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(items[0], c.expected) << c.name.toStdString();
    }
}

TEST_F(DropItems, SeveralFilesKeepTheirOrder) {
    const auto items = ReadDropItems(*FileManagerData({dir.file("tool"), dir.file("Photo Album"), dir.file("README")}));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Kind, otApp);
    EXPECT_EQ(items[1].Kind, otFolder);
    EXPECT_EQ(items[2].Location, Path("README"));
}

TEST_F(DropItems, WebAddressesFromLinksAndTheAddressBar) {
    const TDropItem titled{otWebsite, "https://www.example.org/docs/start.html", "Getting started"};
    EXPECT_EQ(ReadDropItems(*BrowserLink(titled.Location, "  Getting started ")), std::vector{titled});
    // Without a title: the host, without "www.".
    const TDropItem plain{otWebsite, "http://www.example.org/", "example.org"};
    EXPECT_EQ(ReadDropItems(*UriList("http://www.example.org/\r\n")), std::vector{plain});
    EXPECT_EQ(ReadDropItems(*Text(" http://www.example.org/ \n")), std::vector{plain});
}

TEST_F(DropItems, LocalHostNamesAreThisMachine) {
    for (const QString& host : {QString("localhost"), QSysInfo::machineHostName()}) {
        const auto items =
            ReadDropItems(*UriList("file://" + host.toUtf8() + QUrl::toPercentEncoding(dir.file("README"), "/")));
        ASSERT_EQ(items.size(), 1u) << host.toStdString();
        EXPECT_EQ(items[0].Location, Path("README"));
    }
}

TEST_F(DropItems, WhatCannotBeAddedRefusesTheWholeDrop) {
    QFile::link(dir.file("gone"), dir.file("dangling"));
    const QByteArray readme = QUrl::fromLocalFile(dir.file("README")).toEncoded();
    const std::unique_ptr<QMimeData> cases[] = {
        std::make_unique<QMimeData>(),
        Text("see https://example.org for more"),
        Text("https://example.org\nand some words"),
        Text("ftp://example.org/file"),
        UriList(readme + "\r\nmailto:someone@example.org\r\n"),
        UriList(readme + "\r\nftp://example.org/file\r\n"),
        UriList("file://fileserver.example.org" + QUrl::toPercentEncoding(dir.file("README"), "/")),
        FileManagerData({dir.file("README"), dir.file("missing.txt")}),
        FileManagerData({dir.file("dangling")}),
        UriList("https:///no-host\r\n"),
    };
    for (const auto& data : cases)
        EXPECT_TRUE(ReadDropItems(*data).empty())
            << data->text().toStdString() << data->data("text/uri-list").toStdString();
}

TEST_F(DropItems, AnUnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    QFile::setPermissions(dir.file("README"), QFile::WriteOwner);
    EXPECT_TRUE(ReadDropItems(*FileManagerData({dir.file("README")})).empty());
}

// A desktop entry is taken as the application search would take it: one
// that starts no installed program is refused, a link entry adds its page.
TEST_F(DropItems, DesktopEntriesThatStartNothingAreRefusedAndLinksAddTheirPage) {
    struct Case {
        QString name;
        QByteArray lines;                  // after the group line
        std::optional<TDropItem> expected;  // none: refused
    } cases[] = {
        {"link.desktop", "Type=Link\nName=Project Pages\nName[xx]=Other\nURL=https://pages.example.org/a?b=1\n",
         TDropItem{otWebsite, "https://pages.example.org/a?b=1", "Project Pages"}},
        {"nameless-link.desktop", "Type=Link\nURL=https://www.example.org/\n",
         TDropItem{otWebsite, "https://www.example.org/", "example.org"}},
        {"mail-link.desktop", "Type=Link\nName=Mail\nURL=mailto:someone@example.org\n", std::nullopt},
        {"file-link.desktop", "Type=Link\nName=Notes\nURL=file:///tmp/notes.txt\n", std::nullopt},
        {"folder.desktop", "Type=Directory\nName=Games\nIcon=folder-games\n", std::nullopt},
        {"missing.desktop", "Type=Application\nName=Gone\nExec=tabrino-no-such-program %F\n", std::nullopt},
        {"tryexec.desktop", "Type=Application\nName=Gone\nTryExec=/nonexistent/tool\nExec=/bin/true\n",
         std::nullopt},
        {"noexec.desktop", "Type=Application\nName=Nothing\n", std::nullopt},
        {"deleted.desktop", "Type=Application\nName=Deleted\nHidden=true\nExec=/bin/true\n", std::nullopt},
        // Not listed by the search, but it starts a program.
        {"quiet.desktop", "Type=Application\nName=Quiet\nNoDisplay=true\nExec=/bin/true\n",
         TDropItem{otApp, Path("quiet.desktop"), "Quiet"}},
        // Line breaks and tabs of a Name become blanks.
        {"twoline.desktop", "Type=Application\nName=Two\\nLines\\tHere\nExec=/bin/true\n",
         TDropItem{otApp, Path("twoline.desktop"), "Two Lines Here"}},
    };
    for (const Case& c : cases) {
        dir.write(c.name, "[Desktop Entry]\n" + c.lines);
        const auto data = FileManagerData({dir.file(c.name)});
        const auto items = ReadDropItems(*data);
        if (c.expected) EXPECT_EQ(items, std::vector{*c.expected}) << c.name.toStdString();
        else EXPECT_TRUE(items.empty()) << c.name.toStdString();
        // While the drag passes, nothing is read: the entry is taken for a good one.
        EXPECT_EQ(ReadDropItems(*data, TDropReading::NamesOnly).size(), 1u) << c.name.toStdString();
    }
}

// KDE flags keys: "URL[$e]=" for a value whose environment variables are
// expanded, "[$i]" for a locked one. Such an entry is read, not refused
// (the drag already showed it would be taken).
TEST_F(DropItems, KdeFlaggedKeysAreRead) {
    const ScopedEnv host("TABRINO_TEST_HOST", "docs.example.org");
    const ScopedEnv page("TABRINO_TEST_PAGE", "start\nExec=/bin/true");
    const ScopedEnv unset("TABRINO_TEST_UNSET", QByteArray());
    struct Case {
        QString name;
        QByteArray lines;  // after the group line
        std::optional<TDropItem> expected;
    } cases[] = {
        {"kde.desktop", "Type=Link\nName=KDE\nURL[$e]=https://kde.example.org/\nIcon=internet-web-browser\n",
         TDropItem{otWebsite, "https://kde.example.org/", "KDE"}},
        {"variables.desktop", "Type=Link\nName[$e]=$TABRINO_TEST_HOST\nURL[$e] = https://$TABRINO_TEST_HOST/a$$b\n",
         TDropItem{otWebsite, "https://docs.example.org/a$b", "docs.example.org"}},
        {"braces.desktop", "Type=Link\nName[$i]=Locked\nURL[$ie]=https://${TABRINO_TEST_HOST}x/${TABRINO_TEST_UNSET}\n",
         TDropItem{otWebsite, "https://docs.example.orgx/", "Locked"}},
        // A variable's line break stays in the value: it adds no key.
        {"break.desktop", "Type=Link\nName=Break\nURL[$e]=https://$TABRINO_TEST_HOST/$TABRINO_TEST_PAGE\n",
         std::nullopt},
        // Unexpanded, the key would have been read as it stands.
        {"plain.desktop", "Type=Link\nName=Plain\nURL=https://plain.example.org/$TABRINO_TEST_HOST\n",
         TDropItem{otWebsite, "https://plain.example.org/$TABRINO_TEST_HOST", "Plain"}},
        // No command is run.
        {"command.desktop", "Type=Link\nName=Command\nURL[$e]=$(echo https://command.example.org/)\n",
         std::nullopt},
        {"app.desktop", "Type=Application\nName=Flagged App\nExec[$e]=/bin/true\n",
         TDropItem{otApp, Path("app.desktop"), "Flagged App"}},
    };
    for (const Case& c : cases) {
        dir.write(c.name, "[Desktop Entry]\n" + c.lines);
        const auto items = ReadDropItems(*FileManagerData({dir.file(c.name)}));
        if (c.expected) EXPECT_EQ(items, std::vector{*c.expected}) << c.name.toStdString();
        else EXPECT_TRUE(items.empty()) << c.name.toStdString();
    }
}

// On Linux an execute permission does not make a program: every file of a
// FAT, NTFS or SMB mount has one.
TEST_F(DropItems, AProgramIsAnExecutableThatTheSystemLoads) {
    if (platform::ProgramsKnownByExtension()) GTEST_SKIP() << "the extension decides here";
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    struct Case {
        QString name;
        QByteArray content;
        bool executable;
        TOpenType kind;
    } cases[] = {
        {"binary", QByteArray("\x7f" "ELF\x02\x01\x01", 7), true, otApp},
        {"script.sh", "#!/bin/sh\necho\n", true, otApp},
        {"usbdoc.pdf", "%PDF-1.4\n", true, otFile},
        {"notes", "echo #!/bin/sh\n", true, otFile},
        {"empty", "", true, otFile},
        {"elf-without-x", QByteArray("\x7f" "ELF\x02", 5), false, otFile},
        {"script-without-x", "#!/bin/sh\n", false, otFile},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.content);
        QFile::setPermissions(dir.file(c.name), c.executable ? all : QFile::ReadOwner | QFile::WriteOwner);
        const auto items = ReadDropItems(*FileManagerData({dir.file(c.name)}));
        ASSERT_EQ(items.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(items[0].Kind, c.kind) << c.name.toStdString();
    }
}

// Pipes and devices are neither files nor folders: reading one would never
// end. They are refused, while the drag passes and at the drop.
TEST_F(DropItems, OnlyRegularFilesAndFoldersAreTakenAndPipesAreNeverWaitedOn) {
    QStringList pipes;
    for (const char* name : {"feed.url", "feed.desktop", "feed.txt", "feed"}) {
        ASSERT_TRUE(MakePipe(dir.file(name)));
        pipes << dir.file(name);
    }
    for (const TDropReading reading : {TDropReading::NamesOnly, TDropReading::Contents})
        for (const QString& pipe : pipes) {
            std::vector<TDropItem> items{{}};
            EXPECT_TRUE(ReturnsWithoutWaiting(pipes, [&] { items = ReadDropItems(*FileManagerData({pipe}), reading); }))
                << pipe.toStdString();
            EXPECT_TRUE(items.empty()) << pipe.toStdString();
        }
    EXPECT_TRUE(ReadDropItems(*FileManagerData({"/dev/null"})).empty());
}

// While the drag passes over the window, no dropped file is opened.
TEST_F(DropItems, NothingIsOpenedBeforeTheDrop) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN | IN_ACCESS), 0);
    auto opened = [&] {
        int events = 0;
        char buffer[4096];
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + got; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++events;
        return events;
    };
    const auto data = FileManagerData(
        {dir.file("editor.desktop"), dir.file("News.url"), dir.file("tool"), dir.file("README"), dir.file("Photo Album")});
    EXPECT_EQ(ReadDropItems(*data, TDropReading::NamesOnly).size(), 5u);
    EXPECT_EQ(opened(), 0);
    EXPECT_EQ(ReadDropItems(*data).size(), 5u);
    EXPECT_GT(opened(), 0) << "the watch sees the drop's reading";
    close(watch);
}

// Shortcut files are small: of a larger one nothing is taken.
TEST_F(DropItems, ShortcutFilesLargerThanAShortcutAreNotRead) {
    const QByteArray padding = "# " + QByteArray(int(platform::ShortcutFileLimit), 'x') + "\n";
    dir.write("big.desktop", "[Desktop Entry]\nType=Application\nName=Big\nExec=/bin/true\n" + padding);
    dir.write("big.url", "[InternetShortcut]\nURL=https://big.example.org/\n" + padding);
    EXPECT_TRUE(ReadDropItems(*FileManagerData({dir.file("big.desktop")})).empty());
    const TDropItem file{otFile, Path("big.url"), "big"};
    EXPECT_EQ(ReadDropItems(*FileManagerData({dir.file("big.url")})), std::vector{file});
}

// What the Edit Button dialog could never store is refused at the drop, by
// the dialog's own rule.
TEST_F(DropItems, LocationsTheDialogCannotStoreAreRefused) {
    struct Case {
        QString name;
        bool folder;
        bool taken;
    } cases[] = {
        {"a||b.txt", false, false},
        {"line\nbreak.txt", false, false},
        {"tab\there.txt", false, false},
        {"ends in pipe|", false, false},
        {"what?.txt", false, false},  // "?" starts a file's parameters
        {"what?", true, true},        // not a folder's
        {"one|pipe.txt", false, true},
    };
    for (const Case& c : cases) {
        if (c.folder) QDir(dir.path()).mkpath(c.name);
        else dir.write(c.name, "x");
        const auto data = FileManagerData({dir.file(c.name)});
        for (const TDropReading reading : {TDropReading::NamesOnly, TDropReading::Contents})
            EXPECT_EQ(ReadDropItems(*data, reading).size(), c.taken ? 1u : 0u) << c.name.toStdString();
    }
}

TEST_F(DropItems, AFolderAddressEndingInASlashNamesTheFolder) {
    for (const QByteArray& end : {QByteArray("/"), QByteArray("//")}) {
        const QByteArray address = QUrl::fromLocalFile(dir.file("Photo Album")).toEncoded() + end;
        const TDropItem album{otFolder, Path("Photo Album"), "Photo Album"};
        EXPECT_EQ(ReadDropItems(*UriList(address + "\r\n")), std::vector{album})
            << address.toStdString();
    }
}

// Firefox names the page in _NETSCAPE_URL and text/x-moz-url-desc; Qt
// gives nothing for its text/x-moz-url.
TEST_F(DropItems, LinkTitlesFromEveryBrowserFormatOnOneLine) {
    const QString address = "https://www.example.org/page";
    auto link = [&](const char* format, const QByteArray& bytes) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(address)});
        data->setData(format, bytes);
        return data;
    };
    auto utf16 = [](const QString& text) { return QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text)); };
    struct Case {
        std::unique_ptr<QMimeData> data;
        QString caption;
    } cases[] = {
        {link("_NETSCAPE_URL", (address + "\nThe Page").toUtf8()), "The Page"},
        {link("_NETSCAPE_URL", (address + "\r\n\u65e5\u672c\u8a9e\r\n").toUtf8()), "\u65e5\u672c\u8a9e"},
        {link("text/x-moz-url-desc", utf16("The Page")), "The Page"},
        {link("text/x-moz-url-desc", utf16("\u65e5\u672c\u8a9e")), "\u65e5\u672c\u8a9e"},  // no zero byte
        {link("text/x-moz-url-desc", "The Page"), "The Page"},
        {link("text/x-moz-url", utf16(address + "\nFirst\tline\nsecond line")), "First line"},
        {link("text/x-moz-url-desc", utf16("Title\twith\r\na break")), "Title with  a break"},
        {link("text/x-moz-url-desc", ""), "example.org"},
    };
    for (const Case& c : cases) {
        const TDropItem expected{otWebsite, address, c.caption};
        EXPECT_EQ(ReadDropItems(*c.data), std::vector{expected}) << c.caption.toStdString();
    }

    // The description names the one link of a drop, never one of several.
    auto two = link("text/x-moz-url-desc", "The Page");
    two->setUrls({QUrl(address), QUrl("https://other.example.org/")});
    const auto items = ReadDropItems(*two);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Caption, "example.org");
}

// The dialog's boxes hold 32,767 characters; a longer address would be cut.
TEST_F(DropItems, AnAddressTooLongForTheDialogIsRefused) {
    const QString start = "https://example.org/?q=";
    const QString longest = start + QString(LongestStoredLocation - start.size(), 'a');
    EXPECT_EQ(ReadDropItems(*Text(longest)).size(), 1u);
    EXPECT_TRUE(ReadDropItems(*Text(longest + "a")).empty());
}
