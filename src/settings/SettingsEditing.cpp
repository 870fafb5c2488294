/*
 * Links the settings dialog to the config store. Prepare loads the store's settings, its settings
 * folder and each button's group into the dialog. When the dialog emits ResultReady, the result is
 * applied to the store and Accepted is emitted.
 */
#include "settings/SettingsEditing.h"

#include "config/ConfigStore.h"
#include "settings/SettingsDialog.h"

TSettingsEditing::TSettingsEditing(TConfigStore& store, TfrmSettings& dialog, QObject* parent)
    : QObject(parent), store_(store), dialog_(dialog) {
    connect(&dialog_, &TfrmSettings::ResultReady, this, &TSettingsEditing::DialogAccepted);
}

void TSettingsEditing::Prepare() {
    QStringList buttonGroups;
    for (const auto& button : store_.Buttons()) buttonGroups << button->Group;
    dialog_.SetSettings(store_.Settings(), store_.Config().SettingsFolder(), buttonGroups);
}

void TSettingsEditing::Edit() {
    if (dialog_.isVisible()) return;
    Prepare();
    dialog_.exec();
}

void TSettingsEditing::DialogAccepted() {
    // Without a result nothing reaches the store and Accepted is not emitted.
    if (!dialog_.Result()) return;
    store_.ApplySettings(dialog_.Result()->Settings, dialog_.Result()->GroupRenames);
    Q_EMIT Accepted();
}
