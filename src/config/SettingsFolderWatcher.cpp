#include "config/SettingsFolderWatcher.h"

#include "config/TextFile.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr TSettingsFile kFiles[] = {TSettingsFile::Buttons, TSettingsFile::Settings};

int IndexOf(TSettingsFile file) { return file == TSettingsFile::Buttons ? 0 : 1; }

}  // namespace

TSettingsFolderWatcher::TSettingsFolderWatcher(const QString& folder, int quietMs, QObject* parent)
    : QObject(parent), folder_(folder), watcher_(this), quiet_(this) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    connect(&quiet_, &QTimer::timeout, this, &TSettingsFolderWatcher::CheckNow);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TSettingsFolderWatcher::Changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TSettingsFolderWatcher::Changed);
    Watch();
}

void TSettingsFolderWatcher::SetKnownContent(TSettingsFile file, const QByteArray& content) {
    known_[IndexOf(file)] = content;
    knownSet_[IndexOf(file)] = true;
}

QString TSettingsFolderWatcher::PathOf(TSettingsFile file) const {
    return folder_ + QChar(platform::PathSeparator()) + SettingsFileName(file);
}

void TSettingsFolderWatcher::Changed() {
    Watch();
    quiet_.start();  // each change starts the quiet wait anew
}

void TSettingsFolderWatcher::Watch() {
    if (!watcher_.directories().contains(folder_) && QFileInfo(folder_).isDir()) watcher_.addPath(folder_);
    // The folder tells of files created, removed and renamed; only a watch on
    // the file itself tells of a write into it. A file replaced by a rename
    // is a new file, so its watch is made afresh.
    for (TSettingsFile file : kFiles) {
        const QString path = PathOf(file);
        watcher_.removePath(path);
        if (QFileInfo::exists(path)) watcher_.addPath(path);
    }
}

void TSettingsFolderWatcher::CheckNow() {
    quiet_.stop();
    Watch();
    for (TSettingsFile file : kFiles) {
        // Not a pipe or a device: reading one could wait for ever.
        const std::optional<QByteArray> content = ReadFileBytes(PathOf(file));
        if (!content) continue;
        const int i = IndexOf(file);
        if (knownSet_[i] && *content == known_[i]) continue;
        SetKnownContent(file, *content);
        Q_EMIT FileChanged(file);
    }
    const std::vector<TConflictCopy> copies =
        FindConflictCopies(QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
    QStringList names;
    for (const TConflictCopy& copy : copies) names << copy.FileName;
    if (names == copies_) return;
    copies_ = names;
    if (!copies.empty()) Q_EMIT ConflictCopiesFound(copies);
}
