#include "config/SettingsFolderWatcher.h"

#include "TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Runs the event loop for a while, as the program does between changes.
void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Predicate>
bool SpinUntil(Predicate done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) Spin(10);
    return done();
}

// Longer than the quiet wait, by far: what has not come by then never comes.
constexpr int kSettle = 4 * TSettingsFolderWatcher::DefaultQuietMs;

// As editors and sync services write: a temporary file renamed over the file.
void WriteByRename(const TempDir& dir, const QString& name, const QByteArray& bytes) {
    dir.write(name + ".tmp-write", bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(dir.file(name + ".tmp-write")).constData(),
                          QFile::encodeName(dir.file(name)).constData()),
              0);
}

// A watcher on a folder that holds both files, whose content it knows, and
// what it reported, with each file's content at the moment of the report.
struct Watched {
    TempDir dir;
    std::unique_ptr<TSettingsFolderWatcher> watcher;
    QList<QPair<TSettingsFile, QByteArray>> reports;
    QList<QStringList> copyReports;

    Watched() {
        dir.write("Buttons.cfg", "A||Folder||/a||0||G||\r\n");
        dir.write("Settings.cfg", "ColCount=4\r\n");
        watcher = std::make_unique<TSettingsFolderWatcher>(dir.path());
        watcher->SetKnownContent(TSettingsFile::Buttons, dir.read("Buttons.cfg"));
        watcher->SetKnownContent(TSettingsFile::Settings, dir.read("Settings.cfg"));
        QObject::connect(watcher.get(), &TSettingsFolderWatcher::FileChanged, [this](TSettingsFile file) {
            reports.append({file, dir.read(SettingsFileName(file))});
        });
        QObject::connect(watcher.get(), &TSettingsFolderWatcher::ConflictCopiesFound,
                         [this](const std::vector<TConflictCopy>& copies) {
                             QStringList names;
                             for (const TConflictCopy& copy : copies) names << copy.FileName;
                             copyReports.append(names);
                         });
    }
};

}  // namespace

TEST(SettingsFolderWatcher, AChangedFileIsReportedOnceWhateverWayItWasWritten) {
    struct Case {
        const char* how;
        QString name;
        TSettingsFile file;
        bool byRename;
        bool oldFileHeldOpen = false;  // by a reader elsewhere, so it lives on
    };
    const Case cases[] = {
        {"Buttons.cfg renamed over", "Buttons.cfg", TSettingsFile::Buttons, true},
        {"Buttons.cfg written into", "Buttons.cfg", TSettingsFile::Buttons, false},
        {"Settings.cfg renamed over", "Settings.cfg", TSettingsFile::Settings, true},
        {"Settings.cfg written into", "Settings.cfg", TSettingsFile::Settings, false},
        {"Buttons.cfg renamed over a file still open", "Buttons.cfg", TSettingsFile::Buttons, true, true},
    };
    for (const Case& c : cases) {
        Watched w;
        QFile reader(w.dir.file(c.name));
        if (c.oldFileHeldOpen) ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        const QByteArray content = w.dir.read(c.name) + "added by hand\r\n";
        if (c.byRename) WriteByRename(w.dir, c.name, content);
        else w.dir.write(c.name, content);
        ASSERT_TRUE(SpinUntil([&] { return !w.reports.isEmpty(); })) << c.how;
        Spin(kSettle);
        ASSERT_EQ(w.reports.size(), 1) << c.how;
        EXPECT_EQ(w.reports[0].first, c.file) << c.how;
        EXPECT_EQ(w.reports[0].second, content) << c.how;

        // A second change of the same file is reported too: the watch on a
        // file replaced by a rename is made afresh.
        const QByteArray again = content + "and again\r\n";
        w.dir.write(c.name, again);
        ASSERT_TRUE(SpinUntil([&] { return w.reports.size() == 2; })) << c.how;
        EXPECT_EQ(w.reports[1].second, again) << c.how;
    }
}

TEST(SettingsFolderWatcher, ContentThisInstanceKnowsIsNotReported) {
    Watched w;
    // The same content again, by rename and in place, and a new time only.
    WriteByRename(w.dir, "Buttons.cfg", w.dir.read("Buttons.cfg"));
    w.dir.write("Settings.cfg", w.dir.read("Settings.cfg"));
    QFile settings(w.dir.file("Settings.cfg"));
    ASSERT_TRUE(settings.open(QIODevice::ReadWrite));
    ASSERT_TRUE(settings.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    settings.close();
    // The store's own write: it knows the content before the change shows.
    const QByteArray own = "B||Folder||/b||0||G||\r\n";
    w.watcher->SetKnownContent(TSettingsFile::Buttons, own);
    WriteByRename(w.dir, "Buttons.cfg", own);
    Spin(kSettle);
    EXPECT_TRUE(w.reports.isEmpty());

    // Once quiet, nothing runs: no timer polls the folder.
    for (const QTimer* timer : w.watcher->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());

    // A change, and a change back to what the store last wrote: each differs
    // from the content known before it.
    w.dir.write("Buttons.cfg", "C||Folder||/c||0||G||\r\n");
    ASSERT_TRUE(SpinUntil([&] { return w.reports.size() == 1; }));
    w.dir.write("Buttons.cfg", own);
    ASSERT_TRUE(SpinUntil([&] { return w.reports.size() == 2; }));
    EXPECT_EQ(w.reports[1].second, own);
}

TEST(SettingsFolderWatcher, AFileWrittenInPiecesIsTakenOnlyWhole) {
    struct Case {
        const char* how;
        bool intoTemporaryFile;  // else into the file itself
    };
    for (const Case c : {Case{"into the file", false}, Case{"into a temporary file, then renamed", true}}) {
        Watched w;
        QByteArray whole;
        for (int i = 0; i < 20; ++i) whole += QByteArray("Button ") + QByteArray::number(i) + "||Folder||/x||0||G||\r\n";
        std::atomic<bool> written = false;
        // A writer slower than the program: a piece every 50 ms for a second,
        // each piece well within the quiet wait of the one before.
        std::thread writer([&] {
            QFile f(w.dir.file(c.intoTemporaryFile ? ".syncthing.Buttons.cfg.tmp" : "Buttons.cfg"));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
            for (qsizetype at = 0; at < whole.size(); at += 50) {
                f.write(whole.mid(at, 50));
                f.flush();
                QThread::msleep(50);
            }
            f.close();
            if (c.intoTemporaryFile) {
                // Before the rename the file is as it was: a report of it
                // would show as a second report, of the old content.
                QThread::msleep(3 * TSettingsFolderWatcher::DefaultQuietMs);
                std::rename(QFile::encodeName(w.dir.file(".syncthing.Buttons.cfg.tmp")).constData(),
                            QFile::encodeName(w.dir.file("Buttons.cfg")).constData());
            }
            written = true;
        });
        const bool whole_reported = SpinUntil([&] { return written && !w.reports.isEmpty(); }, 15000);
        writer.join();
        ASSERT_TRUE(whole_reported) << c.how;
        Spin(kSettle);
        ASSERT_EQ(w.reports.size(), 1) << c.how;
        EXPECT_EQ(w.reports[0].second, whole) << c.how;
    }
}

TEST(SettingsFolderWatcher, OtherFilesAndMissingFilesAreNotReported) {
    Watched w;
    w.dir.write("notes.txt", "anything");
    WriteByRename(w.dir, "Buttons.cfg.bak", "B||Folder||/b||0||G||\r\n");
    w.dir.write(".syncthing.Settings.cfg.tmp", "ColCount=9\r\n");
    ASSERT_TRUE(QDir(w.dir.path()).mkdir("merged"));
    Spin(kSettle);
    EXPECT_TRUE(w.reports.isEmpty());
    EXPECT_TRUE(w.copyReports.isEmpty());

    // A file that is gone is left alone; when it comes back with content
    // that is new, it is reported.
    ASSERT_TRUE(QFile::remove(w.dir.file("Settings.cfg")));
    Spin(kSettle);
    EXPECT_TRUE(w.reports.isEmpty());
    w.dir.write("Settings.cfg", "ColCount=2\r\n");
    ASSERT_TRUE(SpinUntil([&] { return !w.reports.isEmpty(); }));
    EXPECT_EQ(w.reports[0].first, TSettingsFile::Settings);
}

TEST(SettingsFolderWatcher, ConflictCopiesAreReportedWhenTheyAppear) {
    Watched w;
    const QString first = "Buttons.sync-conflict-20261214-101500-ABCDEFG.cfg";
    const QString second = "Settings (conflicted copy 2026-12-14 101500).cfg";
    WriteByRename(w.dir, first, "X||Folder||/x||0||G||\r\n");
    ASSERT_TRUE(SpinUntil([&] { return !w.copyReports.isEmpty(); }));
    EXPECT_EQ(w.copyReports[0], QStringList{first});

    // Other changes leave the same copies: no new report.
    w.dir.write("notes.txt", "anything");
    Spin(kSettle);
    EXPECT_EQ(w.copyReports.size(), 1);

    w.dir.write(second, "ColCount=2\r\n");
    ASSERT_TRUE(SpinUntil([&] { return w.copyReports.size() == 2; }));
    EXPECT_EQ(w.copyReports[1], (QStringList{first, second}));

    // Copies set aside after a merge: nothing left to report.
    ASSERT_TRUE(SetMergedCopyAside(w.dir.path(), first));
    ASSERT_TRUE(SetMergedCopyAside(w.dir.path(), second));
    Spin(kSettle);
    EXPECT_EQ(w.copyReports.size(), 2);
    EXPECT_TRUE(w.reports.isEmpty());

    // Copies present at the start show on the first look.
    WriteByRename(w.dir, first, "X||Folder||/x||0||G||\r\n");
    TSettingsFolderWatcher fresh(w.dir.path());
    std::vector<TConflictCopy> found;
    QObject::connect(&fresh, &TSettingsFolderWatcher::ConflictCopiesFound,
                     [&](const std::vector<TConflictCopy>& copies) { found = copies; });
    fresh.CheckNow();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].FileName, first);
    EXPECT_EQ(found[0].Of, TSettingsFile::Buttons);
}
