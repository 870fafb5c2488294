#include "editor/DropItems.h"

#include "DropData.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStringEncoder>
#include <QSysInfo>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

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
        // Programs by their extension or their execute permission, and the
        // system's shortcut files, are applications.
        {"setup.exe", {otApp, Path("setup.exe"), "setup"}},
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
