#pragma once
// The configuration: where the settings files live, the settings and the
// buttons. The store alone changes them. Everyone else reads them through
// const access and asks for a change through an operation, which checks
// it, writes it, and then announces it with one signal; whoever shows the
// buttons or the settings listens to those signals.

#include "config/Config.h"

#include <QObject>
#include <QStringList>

class IMessages;

class TConfigStore : public QObject {
    Q_OBJECT
public:
    // A file that cannot be written is reported through messages.
    explicit TConfigStore(IMessages& messages);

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
    //
    // Adds the button behind the last button of its group.
    bool AddButton(const TButtonOption& button);
    // Replaces the button at `index`; one whose group changed goes behind
    // the last button of its new group, the others keep their place.
    bool UpdateButton(int index, const TButtonOption& button);
    // Removes the button at `index`, unless it is the last one.
    bool RemoveButton(int index);
    // Puts the button at `from` into `group`, just before the button that
    // stood at `to` (the list's size: at the end), as move mode drops it.
    bool MoveButton(int from, int to, const QString& group);

    // Takes new settings and the group renames of the settings dialog
    // ("old=new" lines), writes both files and emits SettingsChanged once:
    // the buttons, renamed and in the new groups' order, may have changed
    // with them. A settings file that cannot be written is reported and the
    // new settings stay in effect (false then); buttons that cannot be
    // written keep their old groups.
    bool ApplySettings(const TSettings& settings, const QStringList& groupRenames);

Q_SIGNALS:
    // The buttons in memory changed.
    void ButtonsChanged();
    // The settings changed, and the buttons may have changed with them.
    void SettingsChanged();

private:
    // Writes `list` and takes it on success; reports a failure.
    bool TakeButtons(TButtonList list, const QString& groups);
    bool SaveButtonList(const TButtonList& list, const QString& groups);
    bool ValidIndex(int index) const { return index >= 0 && size_t(index) < config_.ButtonList.size(); }

    IMessages& messages_;
    TConfig config_;
};
