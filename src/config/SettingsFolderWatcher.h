#pragma once
// Watches a settings folder for changes that others make: a sync service, a
// hand edit, this program on another machine. A settings file is reported
// once it has been quiet for a moment and holds content other than what this
// instance last read or wrote; conflict copies are reported when they appear.
// The folder is watched, not only the files, because editors and sync
// services replace a file by renaming a new one over it. Nothing polls: the
// system tells of changes, and a timer runs only for the quiet wait after one.

#include "config/SettingsFolder.h"
#include "config/SyncConflicts.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

class TSettingsFolderWatcher : public QObject {
    Q_OBJECT

public:
    // How long the folder must stay unchanged before a file is taken: a file
    // written in pieces keeps changing until it is whole.
    static constexpr int DefaultQuietMs = 200;

    explicit TSettingsFolderWatcher(const QString& folder, int quietMs = DefaultQuietMs, QObject* parent = nullptr);

    QString Folder() const { return folder_; }

    // The content this instance last read from or wrote to the file. The
    // store sets it after each of its own reads and writes, so that its own
    // writes are never reported back to it. Until it is set, any content of
    // the file counts as new.
    void SetKnownContent(TSettingsFile file, const QByteArray& content);

    // Looks at the folder now, as after a quiet wait: for the start, once the
    // store has read the files, and for tests.
    void CheckNow();

Q_SIGNALS:
    // The file holds content this instance has not read, written or reported
    // before (each content is reported once: a file that cannot be read is
    // tried again when it changes). A missing file is not reported.
    void FileChanged(TSettingsFile file);
    // The conflict copies now in the folder, whenever their names change and
    // there is at least one.
    void ConflictCopiesFound(const std::vector<TConflictCopy>& copies);

private:
    void Changed();
    void Watch();
    QString PathOf(TSettingsFile file) const;

    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
    QByteArray known_[2];
    bool knownSet_[2] = {false, false};
    QStringList copies_;
};
