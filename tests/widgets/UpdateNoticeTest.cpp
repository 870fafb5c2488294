/*
 * Tests TUpdateNotice, the pair of labels shown once an update download is ready, and the text
 * helpers used to install it. Reporting a ready file shows both labels unless notices are
 * suppressed. Activating the second label's link hides the labels and tries to start the file; on
 * failure it warns and deletes the file. The manual-install text must quote the path as one shell
 * word. Off Windows, a faked desktop with two handlers for Debian packages checks that a verified
 * package goes to the PackageManager handler and not the default one. After such a start, the same
 * or an older version is not announced again in that run.
 */
#include "config/ConfigStore.h"
#include "launcher/Main.h"
#include "launcher/UpdateNotice.h"
#include "updates/InstallerStart.h"
#include "updates/UpdateManifest.h"

#include "ManifestText.h"
#include "RecordingMessages.h"
#include "TempDir.h"
#include "UpdateServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <gtest/gtest.h>

TEST(UpdateNotice, InstallerParametersNameTheProgramFolder) {
    // The folder is quoted exactly as given, trailing backslash kept, and the fixed switches
    // follow it.
    EXPECT_EQ(InstallerParameters(QStringLiteral("C:\\Apps\\X\\")),
              QStringLiteral("/DIR=\"C:\\Apps\\X\\\" /SP /VERYSILENT -update"));
}

TEST(UpdateNotice, AnInstallerThatCannotStartHidesTheNoticeWarnsAndGoes) {
    RecordingMessages messages;
    QWidget bar;
    TUpdateNotice notice(&bar, messages, nullptr);
    // The notice adds its labels to the bar under these object names, which is how the test
    // reaches them.
    auto* lblUpdate1 = bar.findChild<QLabel*>(QStringLiteral("lblUpdate1"));
    auto* lblUpdate2 = bar.findChild<QLabel*>(QStringLiteral("lblUpdate2"));
    ASSERT_TRUE(lblUpdate1 && lblUpdate2);
    EXPECT_TRUE(lblUpdate1->isHidden());

    // Unsigned, so it must never be started.
    TempDir dir;
    // The content would create a file if it were ever run, leaving a visible trace of an unwanted
    // start.
    dir.write(QStringLiteral("Tabrino114_1.exe"), "#!/bin/sh\ntouch started\n");
    const QString file = dir.file(QStringLiteral("Tabrino114_1.exe"));
    notice.ReportDownloadReady(file);
    EXPECT_EQ(notice.UpdateDownloadFile(), file);
    EXPECT_FALSE(lblUpdate1->isHidden());
    EXPECT_FALSE(lblUpdate2->isHidden());
    EXPECT_EQ(lblUpdate1->text(), QStringLiteral("New update available."));

    int started = 0;
    QObject::connect(&notice, &TUpdateNotice::InstallerStarted, [&started] { ++started; });
    // Emitting linkActivated directly acts as the user's click, so the label need not be shown on
    // screen.
    Q_EMIT lblUpdate2->linkActivated(QStringLiteral("a"));
    EXPECT_TRUE(lblUpdate1->isHidden());
    EXPECT_TRUE(lblUpdate2->isHidden());
    // The warning must match exactly, CRLF line breaks included.
    EXPECT_EQ(messages.warnings,
              QStringList{QStringLiteral("The downloaded install file cannot be run.\r\n\r\n"
                                         "Tabrino will try to download the update again in the background.")});
    // The rejected file is deleted so it is not offered again, and the warning says a new download
    // will follow.
    EXPECT_FALSE(QFile::exists(file));
    // InstallerStarted must not fire for a file that failed to start.
    EXPECT_EQ(started, 0);
}

TEST(UpdateNotice, AReadyInstallerWaitsOutASuppressionAndAnEarlierOneShowsAgainAfterIt) {
    RecordingMessages messages;
    QWidget bar;
    TUpdateNotice notice(&bar, messages, nullptr);
    QLabel* line1 = notice.Line1();
    QLabel* line2 = notice.Line2();
    // Suppressed before the report: the ready file is remembered but not shown until suppression
    // is lifted.
    notice.SetSuppressed(true);
    notice.ReportDownloadReady(QStringLiteral("/nowhere/Tabrino114_1.exe"));
    EXPECT_TRUE(line1->isHidden() && line2->isHidden());
    notice.SetSuppressed(false);
    EXPECT_FALSE(line1->isHidden() || line2->isHidden());
    // Suppressing again hides a notice already on screen, and lifting it brings the notice back,
    // so suppression hides without discarding.
    notice.SetSuppressed(true);
    EXPECT_TRUE(line1->isHidden() && line2->isHidden());
    notice.SetSuppressed(false);
    EXPECT_FALSE(line1->isHidden() || line2->isHidden());
}

TEST(UpdateNotice, TheNoticeIsSmallOpenSansOnTwoLinesThatDoNotOverlap) {
    RecordingMessages messages;
    TConfigStore store(messages);
    TScreenContext screen;
    store.Load();
    TfrmMain main(store, screen, messages);
    // The pixel-size checks below hold only at 96 dots per inch.
    ASSERT_EQ(screen.PixelsPerInch(), 96);
    main.DisplayButtons(false);
    main.findChild<TUpdateNotice*>()->ReportDownloadReady(QStringLiteral("/nowhere/Tabrino114_1.exe"));
    auto* lblUpdate1 = main.findChild<QLabel*>(QStringLiteral("lblUpdate1"));
    auto* lblUpdate2 = main.findChild<QLabel*>(QStringLiteral("lblUpdate2"));
    ASSERT_TRUE(lblUpdate1 && lblUpdate2);
    for (QLabel* label : {lblUpdate1, lblUpdate2}) {
        EXPECT_EQ(label->font().family(), QStringLiteral("Open Sans"));
        EXPECT_EQ(label->font().pixelSize(), 11);
        // Each label is at least as wide as its text needs, so nothing is clipped.
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
    EXPECT_FALSE(lblUpdate1->geometry().intersects(lblUpdate2->geometry()))
        << lblUpdate1->geometry().bottom() << " " << lblUpdate2->geometry().top();
    // Both lines end at the same right edge, so they read as one right-aligned block.
    EXPECT_EQ(lblUpdate1->geometry().right(), lblUpdate2->geometry().right());
}

TEST(UpdateNotice, WithoutAPackageInstallerTheUserLearnsWhereTheFileIsAndHowToInstallIt) {
    struct Case {
        const char* file;
        const char* command;
    } cases[] = {
        {"/tmp/Tabrino/Tabrino114_9.deb", "sudo apt install /tmp/Tabrino/Tabrino114_9.deb"},
        // One shell word whatever the temporary folder is called.
        {"/tmp/my temp/Tabrino114_9.deb", "sudo apt install '/tmp/my temp/Tabrino114_9.deb'"},
        {"/tmp/it's/$x.deb", "sudo apt install '/tmp/it'\\''s/$x.deb'"},
    };
    // Each case checks that the path stands alone on a CRLF-delimited line and that the message
    // ends with the command; in the third case the quote in it's closes the quoted word, adds an
    // escaped quote and reopens, giving 'it'\''s, and $x stays literal inside single quotes.
    for (const Case& c : cases) {
        const QString message = ManualInstallMessage(QString::fromUtf8(c.file));
        EXPECT_TRUE(message.contains(QStringLiteral("\r\n") + QString::fromUtf8(c.file) + QStringLiteral("\r\n")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\n") + QString::fromUtf8(c.command))) << message.toStdString();
    }
}

#ifndef _WIN32
// A desktop with an archive viewer as its default for packages, and a
// package installer beside it; each records what it was given.
TEST(UpdateNotice, APackageGoesToAPackageInstallerOnceAndItsNoticeDoesNotReturn) {
    TempDir root;
    // The desktop entries and mimeapps.list written below go into the XDG data and config folders
    // named by the environment, where the system lookup finds them.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(data + QStringLiteral("/applications"));
    // Writes a desktop entry whose Exec runs a script that records each argument on its own line
    // in id.txt; that record file appears only if this handler was started, and its path is
    // returned.
    const auto handler = [&](const QString& id, const char* categories) {
        const QString record = root.file(id + QStringLiteral(".txt"));
        const QString script = root.file(id + QStringLiteral(".sh"));
        root.write(id + QStringLiteral(".sh"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + "'\n");
        // Owner execute permission is needed for the launcher to run the script.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile entry(data + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"));
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=" + QFile::encodeName(script) +
                    " %f\nMimeType=application/vnd.debian.binary-package;\nCategories=" + categories + "\n");
        return record;
    };
    const QString viewer = handler(QStringLiteral("test-archive-viewer"), "GTK;Utility;Archiving;");
    const QString installer = handler(QStringLiteral("test-package-installer"), "System;PackageManager;");
    QFile mimeapps(config + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(mimeapps.open(QIODevice::WriteOnly));
    // The archive viewer is the default and both handlers are associated, so reaching the
    // installer means looking past the default.
    mimeapps.write("[Default Applications]\napplication/vnd.debian.binary-package=test-archive-viewer.desktop\n"
                   "[Added Associations]\napplication/vnd.debian.binary-package="
                   "test-archive-viewer.desktop;test-package-installer.desktop;\n");
    mimeapps.close();

    // A verified download, as the download thread leaves it.
    TestSigningKey key;
    const QString folder = root.file(QStringLiteral("updates"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray package = "!<arch>\npackage";
    root.write(QStringLiteral("updates/Tabrino114_7.deb"), package);
    // The manifest is built from the package bytes and kept beside the package with the test key's
    // signature; the matching public key is handed to the notice below.
    const QByteArray manifest = ManifestText(QStringLiteral("1.1.4"), QStringLiteral("tabrino_1.1.4_amd64.deb"), package);
    root.write(QStringLiteral("updates/Tabrino114_7.deb.manifest"), KeptManifest(manifest, key.sign(manifest)));

    RecordingMessages messages;
    QWidget bar;
    TUpdateNotice notice(&bar, messages, nullptr);
    notice.UsePublicKey(key.publicKeyBase64());
    const QString path = folder + QStringLiteral("/Tabrino114_7.deb");
    notice.ReportDownloadReady(path);
    ASSERT_FALSE(notice.Line2()->isHidden());
    Q_EMIT notice.Line2()->linkActivated(QStringLiteral("a"));

    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(installer) && timer.elapsed() < 10000) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(installer)) << "the package installer was started; " << messages.warnings.join(QLatin1Char('|')).toStdString();
    // The installer received exactly one argument, the package path.
    EXPECT_EQ(root.read(QStringLiteral("test-package-installer.txt")), QFile::encodeName(path) + "\n");
    EXPECT_FALSE(QFile::exists(viewer)) << "not the archive viewer";
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(notice.Line1()->isHidden() && notice.Line2()->isHidden());

    // The next checks find the same version again: no notice for it in this run.
    notice.ReportDownloadReady(path);
    // The same file reported again after a successful start shows nothing.
    EXPECT_TRUE(notice.Line1()->isHidden() && notice.Line2()->isHidden());
    // 114_7 and 114_9 share the version part 114, so this file is not news; 115_1 below has 115
    // and is shown.
    notice.ReportDownloadReady(folder + QStringLiteral("/Tabrino114_9.deb"));
    EXPECT_TRUE(notice.Line1()->isHidden() && notice.Line2()->isHidden());
    // A newer version is news again.
    notice.ReportDownloadReady(folder + QStringLiteral("/Tabrino115_1.deb"));
    EXPECT_FALSE(notice.Line1()->isHidden() || notice.Line2()->isHidden());

    // Removes the association and entries so that later tests using the same XDG folders see no
    // package handlers.
    QFile::remove(config + QStringLiteral("/mimeapps.list"));
    QDir(data + QStringLiteral("/applications")).removeRecursively();
}
#endif
