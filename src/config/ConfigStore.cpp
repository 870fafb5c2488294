#include "config/ConfigStore.h"

#include "config/Errors.h"
#include "config/GroupList.h"
#include "config/Messages.h"
#include "config/TextFile.h"

#include <QFile>
#include <QFileInfo>

TConfigStore::TConfigStore(IMessages& messages) : messages_(messages) {}

void TConfigStore::LoadSettings() {
    config_.Location = ChooseSettingsFolder();
    const QString folder = config_.SettingsFolder();
    RemoveStaleCopies(SettingsFilePath(folder));
    RemoveStaleCopies(ButtonsFilePath(folder));
    config_.Settings.LoadSettings(folder, TFontSpec(), messages_);
}

void TConfigStore::LoadButtons() {
    try {
        ::LoadButtons(config_.ButtonList, config_.SettingsFolder(), config_.Settings.Groups);
    } catch (const TFileError&) {
        // A first start that cannot make its buttons (a full disk) ends
        // here. The empty Settings.cfg it made goes, so that the next start
        // is a first start again.
        const QFileInfo settings(SettingsFilePath(config_.SettingsFolder()));
        if (config_.Settings.FirstRun && settings.isFile() && settings.size() == 0)
            QFile::remove(settings.filePath());
        throw;
    }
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
