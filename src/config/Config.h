#pragma once
// The configuration the whole program shares: where the settings files
// live, the settings, and the buttons.

#include "config/ButtonList.h"
#include "config/Settings.h"
#include "config/SettingsFolder.h"

struct TConfig {
    TSettingsLocation Location;
    TSettings Settings;
    TButtonList ButtonList;

    const QString& SettingsFolder() const { return Location.SettingsFolder; }
    bool SettingsReadOnly() const { return Location.SettingsReadOnly; }
};
