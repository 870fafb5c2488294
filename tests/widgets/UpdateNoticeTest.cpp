#include "config/ConfigStore.h"
#include "launcher/Main.h"
#include "launcher/UpdateNotice.h"
#include "updates/InstallerStart.h"

#include "RecordingMessages.h"
#include "TempDir.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

TEST(UpdateNotice, InstallerParametersNameTheProgramFolder) {
    EXPECT_EQ(InstallerParameters(QStringLiteral("C:\\Apps\\X\\")),
              QStringLiteral("/DIR=\"C:\\Apps\\X\\\" /SP /VERYSILENT -update"));
}

TEST(UpdateNotice, AnInstallerThatCannotStartHidesTheNoticeWarnsAndGoes) {
    RecordingMessages messages;
    QWidget bar;
    TUpdateNotice notice(&bar, messages, nullptr);
    auto* lblUpdate1 = bar.findChild<QLabel*>(QStringLiteral("lblUpdate1"));
    auto* lblUpdate2 = bar.findChild<QLabel*>(QStringLiteral("lblUpdate2"));
    ASSERT_TRUE(lblUpdate1 && lblUpdate2);
    EXPECT_TRUE(lblUpdate1->isHidden());

    // Unsigned, so it must never be started.
    TempDir dir;
    dir.write(QStringLiteral("Tabrino114_1.exe"), "#!/bin/sh\ntouch started\n");
    const QString file = dir.file(QStringLiteral("Tabrino114_1.exe"));
    notice.ReportDownloadReady(file);
    EXPECT_EQ(notice.UpdateDownloadFile(), file);
    EXPECT_FALSE(lblUpdate1->isHidden());
    EXPECT_FALSE(lblUpdate2->isHidden());
    EXPECT_EQ(lblUpdate1->text(), QStringLiteral("New update available."));

    int started = 0;
    QObject::connect(&notice, &TUpdateNotice::InstallerStarted, [&started] { ++started; });
    Q_EMIT lblUpdate2->linkActivated(QStringLiteral("a"));
    EXPECT_TRUE(lblUpdate1->isHidden());
    EXPECT_TRUE(lblUpdate2->isHidden());
    EXPECT_EQ(messages.warnings,
              QStringList{QStringLiteral("The downloaded install file cannot be run.\r\n\r\n"
                                         "Tabrino will try to download the update again in the background.")});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(started, 0);
}

TEST(UpdateNotice, AReadyInstallerWaitsOutASuppressionAndAnEarlierOneShowsAgainAfterIt) {
    RecordingMessages messages;
    QWidget bar;
    TUpdateNotice notice(&bar, messages, nullptr);
    QLabel* line1 = notice.Line1();
    QLabel* line2 = notice.Line2();
    notice.SetSuppressed(true);
    notice.ReportDownloadReady(QStringLiteral("/nowhere/Tabrino114_1.exe"));
    EXPECT_TRUE(line1->isHidden() && line2->isHidden());
    notice.SetSuppressed(false);
    EXPECT_FALSE(line1->isHidden() || line2->isHidden());
    notice.SetSuppressed(true);
    EXPECT_TRUE(line1->isHidden() && line2->isHidden());
    notice.SetSuppressed(false);
    EXPECT_FALSE(line1->isHidden() || line2->isHidden());
}

TEST(UpdateNotice, TheNoticeIsSmallOpenSansOnTwoLinesThatDoNotOverlap) {
    RecordingMessages messages;
    TConfigStore store(messages);
    TScreenContext screen;
    TfrmMain main(store, screen, messages);
    ASSERT_EQ(screen.PixelsPerInch(), 96);
    main.DisplayButtons(false, false, false);
    main.findChild<TUpdateNotice*>()->ReportDownloadReady(QStringLiteral("/nowhere/Tabrino114_1.exe"));
    auto* lblUpdate1 = main.findChild<QLabel*>(QStringLiteral("lblUpdate1"));
    auto* lblUpdate2 = main.findChild<QLabel*>(QStringLiteral("lblUpdate2"));
    ASSERT_TRUE(lblUpdate1 && lblUpdate2);
    for (QLabel* label : {lblUpdate1, lblUpdate2}) {
        EXPECT_EQ(label->font().family(), QStringLiteral("Open Sans"));
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
    EXPECT_FALSE(lblUpdate1->geometry().intersects(lblUpdate2->geometry()))
        << lblUpdate1->geometry().bottom() << " " << lblUpdate2->geometry().top();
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
    for (const Case& c : cases) {
        const QString message = ManualInstallMessage(QString::fromUtf8(c.file));
        EXPECT_TRUE(message.contains(QStringLiteral("\r\n") + QString::fromUtf8(c.file) + QStringLiteral("\r\n")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\n") + QString::fromUtf8(c.command))) << message.toStdString();
    }
}
