#include "config/ConfigStore.h"

#include "config/ButtonPlacing.h"
#include "config/Errors.h"
#include "config/GroupList.h"
#include "config/GroupRenames.h"
#include "config/Messages.h"
#include "config/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kLastButton = QStringLiteral("You must have at least one button displayed.");

}  // namespace

TConfigStore::TConfigStore(IMessages& messages) : messages_(messages) {}

void TConfigStore::Load() { Load(ChooseSettingsFolder()); }

void TConfigStore::Load(const TSettingsLocation& location) {
    config_.Location = location;
    const QString folder = config_.SettingsFolder();
    RemoveStaleCopies(SettingsFilePath(folder));
    RemoveStaleCopies(ButtonsFilePath(folder));
    config_.Settings.LoadSettings(folder, TFontSpec(), messages_);
    try {
        ::LoadButtons(config_.ButtonList, folder, config_.Settings.Groups);
    } catch (const TFileError&) {
        // A first start that cannot make its buttons (a full disk) ends
        // here. The empty Settings.cfg it made goes, so that the next start
        // is a first start again.
        const QFileInfo settings(SettingsFilePath(folder));
        if (config_.Settings.FirstRun && settings.isFile() && settings.size() == 0)
            QFile::remove(settings.filePath());
        throw;
    }
}

bool TConfigStore::SaveButtonList(const TButtonList& list, const QString& groups) {
    try {
        ::SaveButtons(list, config_.SettingsFolder(), groups);
        return true;
    } catch (const TFileError& error) {
        messages_.ShowError(FileErrorMessage(error));
        return false;
    }
}

bool TConfigStore::TakeButtons(TButtonList list, const QString& groups) {
    // What a reread of the saved file gives, without reading it.
    for (auto& button : list) SettleStoredParams(*button);
    RegroupButtons(list, SplitGroups(groups));
    if (!SaveButtonList(list, groups)) return false;
    config_.ButtonList.swap(list);
    return true;
}

bool TConfigStore::AddButton(const TButtonOption& button) {
    TButtonList list = CopyButtons(config_.ButtonList);
    list.push_back(std::make_unique<TButtonOption>(button));
    MoveBehindItsGroup(list, int(list.size()) - 1);
    if (!TakeButtons(std::move(list), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::UpdateButton(int index, const TButtonOption& button) {
    if (!ValidIndex(index)) return false;
    TButtonList list = CopyButtons(config_.ButtonList);
    const QString oldGroup = list[size_t(index)]->Group;
    *list[size_t(index)] = button;
    PlaceButton(list, index, true, oldGroup);
    if (!TakeButtons(std::move(list), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::RemoveButton(int index) {
    if (!ValidIndex(index)) return false;
    if (config_.ButtonList.size() == 1) {
        messages_.ShowWarning(kLastButton);
        return false;
    }
    TButtonList list = CopyButtons(config_.ButtonList);
    list.erase(list.begin() + index);
    if (!TakeButtons(std::move(list), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::MoveButton(int from, int to, const QString& group) {
    if (!ValidIndex(from) || to < 0 || size_t(to) > config_.ButtonList.size()) return false;
    TButtonList list = CopyButtons(config_.ButtonList);
    list[size_t(from)]->Group = group;
    MoveListEntry(list, size_t(from), size_t(to));
    if (!TakeButtons(std::move(list), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::ApplySettings(const TSettings& settings, const QStringList& groupRenames) {
    const bool saved = settings.SaveSettings(config_.SettingsFolder(), messages_);
    config_.Settings = settings;
    TButtonList renamed = CopyButtons(config_.ButtonList);
    ApplyGroupRenames(renamed, groupRenames);
    // Unrenamed, the buttons still take the new groups' order, as a reread
    // of their unchanged file would give them.
    if (groupRenames.isEmpty() || !TakeButtons(std::move(renamed), settings.Groups))
        RegroupButtons(config_.ButtonList, SplitGroups(settings.Groups));
    Q_EMIT SettingsChanged();
    return saved;
}
