#pragma once
// The configuration: where the settings files live, the settings and the
// buttons. The store alone changes them. Everyone else reads them through
// const access and asks for a change through an operation, which checks
// it, writes it, and then announces it with one signal; whoever shows the
// buttons or the settings listens to those signals.
//
// The settings folder may be shared (a sync service, a network share, a
// hand edit): a write never replaces a file that changed on disk since this
// instance last read or wrote it. The operation is then made again on the
// file as it is now. Watching the folder (WatchFolder) takes in what others
// change, and merges the conflict copies that sync services leave.

#include "config/ButtonChange.h"
#include "config/Config.h"
#include "config/SyncConflicts.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class IMessages;
class TSettingsFolderWatcher;

// The warning shown when a change made here meets a change made elsewhere
// (another computer or program) that took away what it was meant for.
QString ChangedElsewhereMessage();

class TConfigStore : public QObject {
    Q_OBJECT
public:
    // A file that cannot be written is reported through messages.
    explicit TConfigStore(IMessages& messages);
    ~TConfigStore() override;

    // Settles the settings folder, then reads the settings and the buttons
    // (in the groups' order). Throws TFileError when a file can be neither
    // read nor created.
    void Load();
    // The same from a folder already settled.
    void Load(const TSettingsLocation& location);

    const TConfig& Config() const { return config_; }
    const TSettings& Settings() const { return config_.Settings; }
    const TButtonList& Buttons() const { return config_.ButtonList; }

    // The operations on the buttons. Each writes Buttons.cfg and only then
    // takes the change in memory and emits ButtonsChanged, the list then
    // being what a reread of the file would give. A refused or failed change
    // is reported; the list and the file stay as they were; false then.
    // When the file changed elsewhere meanwhile, the change is made on the
    // file as it is now; a button it names that is no longer there is
    // reported ("changed elsewhere"), and the list becomes the file's.
    //
    // Adds the button behind the last button of its group.
    bool AddButton(const TButtonOption& button);
    // Replaces the button at `index`; one whose group changed goes behind
    // the last button of its new group, the others keep their place.
    bool UpdateButton(int index, const TButtonOption& button);
    // The same for `old`, the button that stood at `index` when its edit
    // began: when the list was read again meanwhile, it is found by its
    // stored fields, and reported when it is gone.
    bool UpdateButton(const TButtonOption& old, int index, const TButtonOption& button);
    // Removes the button at `index`, unless it is the last one.
    bool RemoveButton(int index);
    // Puts the button at `from` into `group`, just before the button that
    // stood at `to` (the list's size: at the end), as move mode drops it.
    bool MoveButton(int from, int to, const QString& group);

    // Takes new settings and the group renames of the settings dialog
    // ("old=new" lines), writes both files and emits SettingsChanged once:
    // the buttons, renamed and in the new groups' order, may have changed
    // with them. The settings are written as a whole, over whatever the file
    // holds; the renames are made on the buttons as the file holds them. A
    // settings file that cannot be written is reported and the new settings
    // stay in effect (false then); buttons that cannot be written keep their
    // old groups.
    bool ApplySettings(const TSettings& settings, const QStringList& groupRenames);

    // Follows the settings folder from now on: a file whose content changed
    // elsewhere is read again (never written back), and conflict copies are
    // merged. A read-only folder is followed too, and never written.
    void WatchFolder();
    // Reads a settings file again when its content is not what this
    // instance last read or wrote; a file that cannot be read or parsed
    // leaves everything as it is. Emits the signal of what changed.
    void Reload(TSettingsFile file);
    // Merges conflict copies of the two files into them, then moves each
    // merged copy aside (SetMergedCopyAside).
    void MergeConflictCopies(const std::vector<TConflictCopy>& copies);

Q_SIGNALS:
    // The buttons in memory changed.
    void ButtonsChanged();
    // The settings changed, and the buttons may have changed with them.
    void SettingsChanged();

private:
    // Makes the change on the list in memory and writes it; on a file that
    // changed elsewhere, makes it again on the file's list. Takes the
    // written list on success; reports a failure.
    bool Change(const TButtonChange& change, const QString& groups);
    // Writes `list` if the file still holds `expected`; takes it and the
    // written bytes on success. Throws TFileError and TFileChanged.
    void WriteButtons(TButtonList list, const QString& groups, const QByteArray& expected);
    // Adds what a conflict copy of Buttons.cfg holds that the file does not;
    // true when the copy may be set aside (merged, or nothing to add).
    bool MergeButtonsCopy(const TButtonList& copied);
    // The buttons of the file as it is now, grouped by `groups`, with its
    // bytes; nothing when it cannot be read.
    std::optional<std::pair<TButtonList, QByteArray>> ReadButtonsNow(const QString& groups) const;
    void Known(TSettingsFile file, const QByteArray& bytes);
    QString PathOf(TSettingsFile file) const;
    bool ValidIndex(int index) const { return index >= 0 && size_t(index) < config_.ButtonList.size(); }

    IMessages& messages_;
    TConfig config_;
    // What this instance last read from or wrote to each file.
    QByteArray knownButtons_;
    QByteArray knownSettings_;
    std::unique_ptr<TSettingsFolderWatcher> watcher_;
};
