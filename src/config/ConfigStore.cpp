#include "config/ConfigStore.h"

#include "config/Errors.h"
#include "config/GroupList.h"
#include "config/Messages.h"

TConfigStore::TConfigStore(IMessages& messages) : messages_(messages) {}

void TConfigStore::LoadSettings() {
    config_.Location = ChooseSettingsFolder();
    config_.Settings.LoadSettings(config_.SettingsFolder(), TFontSpec(), messages_);
}

void TConfigStore::LoadButtons() {
    ::LoadButtons(config_.ButtonList, config_.SettingsFolder(), config_.Settings.Groups);
}

void TConfigStore::Load() {
    LoadSettings();
    LoadButtons();
}

bool TConfigStore::SaveButtons() {
    try {
        ::SaveButtons(config_.ButtonList, config_.SettingsFolder(), config_.Settings.Groups);
        return true;
    } catch (const TFileError& error) {
        messages_.ShowError(FileErrorMessage(error));
        return false;
    }
}

void TConfigStore::ReloadButtons() {
    try {
        ::ReloadButtons(config_.ButtonList, config_.SettingsFolder(), config_.Settings.Groups);
    } catch (const TFileError& error) {
        messages_.ShowError(FileErrorMessage(error));
        RegroupInMemory();
    }
    Q_EMIT ButtonsChanged();
}

void TConfigStore::StoreButtons() {
    if (SaveButtons()) {
        ReloadButtons();
        return;
    }
    RegroupInMemory();
    Q_EMIT ButtonsChanged();
}

void TConfigStore::StoreSettings(const TSettings& settings) {
    config_.Settings = settings;
    config_.Settings.SaveSettings(config_.SettingsFolder(), messages_);
    Q_EMIT SettingsChanged();
    ReloadButtons();
}

void TConfigStore::RegroupInMemory() { RegroupButtons(config_.ButtonList, SplitGroups(config_.Settings.Groups)); }
