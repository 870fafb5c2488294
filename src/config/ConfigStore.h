#pragma once
// The configuration and the one place that writes and rereads it. Windows
// edit the records in memory, then ask the store to save; whoever shows
// the buttons or the settings listens to its signals.

#include "config/Config.h"

#include <QObject>

class IMessages;

class TConfigStore : public QObject {
    Q_OBJECT
public:
    // A file that cannot be written or reread is reported through messages.
    explicit TConfigStore(IMessages& messages);

    // Settles the settings folder and reads the settings. Throws TFileError
    // when Settings.cfg can be neither read nor created.
    void LoadSettings();
    // Reads the buttons, in the groups' order. Throws TFileError when
    // Buttons.cfg can be neither read nor created.
    void LoadButtons();
    // Both, as at a start.
    void Load();

    TConfig& Config() { return config_; }
    const TConfig& Config() const { return config_; }
    const TSettings& Settings() const { return config_.Settings; }
    TButtonList& Buttons() { return config_.ButtonList; }
    const TButtonList& Buttons() const { return config_.ButtonList; }

    // Writes the buttons as they are. A failure is reported, the file stays
    // as it was and the list in memory too; false then.
    bool SaveButtons();
    // Rereads the buttons into a new list that replaces the shown one only
    // on success. A failure is reported, and the list stays, in the order a
    // reread would give it, so that the next save loses nothing. Emits
    // ButtonsChanged either way.
    void ReloadButtons();
    // Saves, then rereads what was saved; a failed save skips the reread
    // but still puts the list in group order and emits ButtonsChanged.
    void StoreButtons();
    // Takes and writes new settings (a failure is reported, the settings
    // hold in memory), emits SettingsChanged, then rereads the buttons in
    // the new groups' order.
    void StoreSettings(const TSettings& settings);

Q_SIGNALS:
    // The buttons in memory were replaced or reordered.
    void ButtonsChanged();
    void SettingsChanged();

private:
    void RegroupInMemory();

    IMessages& messages_;
    TConfig config_;
};
