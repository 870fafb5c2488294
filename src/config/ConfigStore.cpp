#include "config/ConfigStore.h"

#include "config/Errors.h"
#include "config/GroupList.h"
#include "config/Messages.h"
#include "config/SettingsFolderWatcher.h"
#include "config/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kLastButton = QT_TRANSLATE_NOOP("TConfigStore", "You must have at least one button displayed.");
const char* const kChangedElsewhere =
    QT_TRANSLATE_NOOP("TConfigStore",
                      "This button was changed or removed elsewhere (on another computer or in another program) "
                      "meanwhile. The launcher now shows the buttons as they are.");
const char* const kKeepsChanging =
    QT_TRANSLATE_NOOP("TConfigStore", "The file keeps being changed by another program.");

QString Translated(const char* text) { return QCoreApplication::translate("TConfigStore", text); }
// A file that changes under every write is given up after so many tries.
constexpr int kAttempts = 5;

// The buttons of a file's bytes, grouped by a Groups value as LoadButtons
// groups them.
TButtonList ButtonsOfBytes(const QByteArray& bytes, const QString& groups) {
    TButtonList list = ButtonsFromLines(DecodeTextLines(bytes).Lines, ParamsKey);
    if (!groups.isEmpty()) RegroupButtons(list, SplitGroups(groups));
    return list;
}

}  // namespace

QString ChangedElsewhereMessage() { return Translated(kChangedElsewhere); }

TConfigStore::TConfigStore(IMessages& messages) : messages_(messages) {}

TConfigStore::~TConfigStore() = default;

void TConfigStore::Load() { Load(ChooseSettingsFolder()); }

void TConfigStore::Load(const TSettingsLocation& location) {
    config_.Location = location;
    if (!location.CustomFolderProblem.isEmpty()) messages_.ShowWarning(location.CustomFolderProblem);
    const QString folder = config_.SettingsFolder();
    for (const QString& path : {SettingsFilePath(folder), ButtonsFilePath(folder)}) {
        CompleteCutSave(path);
        RemoveStaleCopies(path);
    }
    config_.Settings.LoadSettings(folder, TFontSpec(), messages_, &knownSettings_);
    try {
        knownButtons_ = ::LoadButtons(config_.ButtonList, folder, config_.Settings.Groups);
    } catch (const TFileError&) {
        // A first start that cannot make its buttons (a full disk) ends
        // here. The empty Settings.cfg it made goes, so that the next start
        // is a first start again.
        const QFileInfo settings(SettingsFilePath(folder));
        if (config_.Settings.FirstRun && settings.isFile() && settings.size() == 0)
            QFile::remove(settings.filePath());
        throw;
    }
    if (watcher_) {
        watcher_.reset();
        WatchFolder();
    }
}

QString TConfigStore::PathOf(TSettingsFile file) const {
    return file == TSettingsFile::Buttons ? ButtonsFilePath(config_.SettingsFolder())
                                          : SettingsFilePath(config_.SettingsFolder());
}

void TConfigStore::Known(TSettingsFile file, const QByteArray& bytes) {
    (file == TSettingsFile::Buttons ? knownButtons_ : knownSettings_) = bytes;
    if (watcher_) watcher_->SetKnownContent(file, bytes);
}

std::optional<std::pair<TButtonList, QByteArray>> TConfigStore::ReadButtonsNow(const QString& groups) const {
    const std::optional<QByteArray> bytes = ReadFileBytes(PathOf(TSettingsFile::Buttons));
    if (!bytes) return std::nullopt;
    return std::make_pair(ButtonsOfBytes(*bytes, groups), *bytes);
}

void TConfigStore::WriteButtons(TButtonList list, const QString& groups, const QByteArray& expected) {
    // What a reread of the saved file gives, without reading it.
    for (auto& button : list) SettleStoredParams(*button);
    RegroupButtons(list, SplitGroups(groups));
    const QString path = PathOf(TSettingsFile::Buttons);
    // A file that is gone has nothing to lose; one that holds what this
    // instance does not know was changed elsewhere.
    const auto unchanged = [&path, &expected] {
        const std::optional<QByteArray> now = ReadFileBytes(path);
        return !now || *now == expected;
    };
    const QByteArray written = ::SaveButtons(list, config_.SettingsFolder(), groups, ParamsKey, unchanged);
    config_.ButtonList.swap(list);
    Known(TSettingsFile::Buttons, written);
}

bool TConfigStore::Change(const TButtonChange& change, const QString& groups) {
    TButtonList list = CopyButtons(config_.ButtonList);
    // The list may have been read again since the change was begun: its
    // button is then found by its fields, as on a file changed meanwhile.
    const bool indicesHold = IndicesHold(list, change);
    if (!ApplyButtonChange(list, change, indicesHold)) {
        if (!indicesHold) messages_.ShowWarning(ChangedElsewhereMessage());
        return false;
    }
    QByteArray expected = knownButtons_;
    for (int attempt = 1;; ++attempt) {
        try {
            WriteButtons(std::move(list), groups, expected);
            return true;
        } catch (const TFileError& error) {
            messages_.ShowError(FileErrorMessage(error));
            return false;
        } catch (const TFileChanged& changed) {
            auto fresh = ReadButtonsNow(groups);
            if (!fresh || attempt == kAttempts) {
                messages_.ShowError(FileErrorMessage(
                    TFileError(changed.Path, Translated(kKeepsChanging))));
                return false;
            }
            expected = fresh->second;
            list = CopyButtons(fresh->first);
            if (ApplyButtonChange(list, change, false)) continue;
            // What the change was meant for is gone: the file's list shows.
            config_.ButtonList = std::move(fresh->first);
            Known(TSettingsFile::Buttons, expected);
            messages_.ShowWarning(ChangedElsewhereMessage());
            Q_EMIT ButtonsChanged();
            return false;
        }
    }
}

bool TConfigStore::AddButton(const TButtonOption& button) {
    if (!Change(AddChange(button), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::UpdateButton(int index, const TButtonOption& button) {
    if (!ValidIndex(index)) return false;
    return UpdateButton(TButtonOption(*config_.ButtonList[size_t(index)]), index, button);
}

bool TConfigStore::UpdateButton(const TButtonOption& old, int index, const TButtonOption& button) {
    if (!Change(UpdateChange(old, index, button), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::RemoveButton(int index) {
    if (!ValidIndex(index)) return false;
    if (config_.ButtonList.size() == 1) {
        messages_.ShowWarning(Translated(kLastButton));
        return false;
    }
    if (!Change(RemoveChange(config_.ButtonList, index), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::MoveButton(int from, int to, const QString& group) {
    if (!ValidIndex(from) || to < 0 || size_t(to) > config_.ButtonList.size()) return false;
    if (!Change(MoveChange(config_.ButtonList, from, to, group), config_.Settings.Groups)) return false;
    Q_EMIT ButtonsChanged();
    return true;
}

bool TConfigStore::ApplySettings(const TSettings& settings, const QStringList& groupRenames) {
    QByteArray written;
    const bool saved = settings.SaveSettings(config_.SettingsFolder(), messages_, {}, &written);
    if (saved) Known(TSettingsFile::Settings, written);
    config_.Settings = settings;
    // Unrenamed, the buttons still take the new groups' order, as a reread
    // of their unchanged file would give them.
    if (groupRenames.isEmpty() || !Change(RenameChange(groupRenames), settings.Groups))
        RegroupButtons(config_.ButtonList, SplitGroups(settings.Groups));
    Q_EMIT SettingsChanged();
    return saved;
}

// --- What others change ---------------------------------------------------------

void TConfigStore::WatchFolder() {
    watcher_ = std::make_unique<TSettingsFolderWatcher>(config_.SettingsFolder());
    watcher_->SetKnownContent(TSettingsFile::Buttons, knownButtons_);
    watcher_->SetKnownContent(TSettingsFile::Settings, knownSettings_);
    connect(watcher_.get(), &TSettingsFolderWatcher::FileChanged, this, &TConfigStore::Reload);
    connect(watcher_.get(), &TSettingsFolderWatcher::ConflictCopiesFound, this, &TConfigStore::MergeConflictCopies);
    // What changed between the load and now, and copies left from before.
    watcher_->CheckNow();
}

void TConfigStore::Reload(TSettingsFile file) {
    const std::optional<QByteArray> bytes = ReadFileBytes(PathOf(file));
    if (file == TSettingsFile::Buttons) {
        if (!bytes || *bytes == knownButtons_) return;
        config_.ButtonList = ButtonsOfBytes(*bytes, config_.Settings.Groups);
        Known(file, *bytes);
        Q_EMIT ButtonsChanged();
        return;
    }
    if (!bytes || *bytes == knownSettings_) return;
    TSettings settings = config_.Settings;
    if (!settings.ReadSettingsContent(DecodeTextLines(*bytes))) return;
    config_.Settings = settings;
    Known(file, *bytes);
    RegroupButtons(config_.ButtonList, SplitGroups(settings.Groups));
    Q_EMIT SettingsChanged();
}

bool TConfigStore::MergeButtonsCopy(const TButtonList& copied) {
    // Made on the file as it is now, like any change; only adds.
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        QString groups = config_.Settings.Groups;
        auto fresh = ReadButtonsNow(groups);
        if (!fresh) return false;
        TButtonList merged = CopyButtons(fresh->first);
        // A copy that adds nothing (another machine merged it first)
        // writes nothing: a write would travel to every machine again.
        if (MergeButtons(merged, copied, groups) == 0 && groups == config_.Settings.Groups) return true;
        try {
            WriteButtons(std::move(merged), groups, fresh->second);
        } catch (const TFileError& error) {
            messages_.ShowError(FileErrorMessage(error));
            return false;
        } catch (const TFileChanged&) {
            continue;  // merged again into the file as it is now
        }
        if (groups != config_.Settings.Groups) {
            TSettings settings = config_.Settings;
            settings.Groups = groups;
            ApplySettings(settings, {});
        } else {
            Q_EMIT ButtonsChanged();
        }
        return true;
    }
    return false;
}

void TConfigStore::MergeConflictCopies(const std::vector<TConflictCopy>& copies) {
    if (config_.SettingsReadOnly()) return;  // a managed folder is never written
    const QString folder = config_.SettingsFolder();
    for (const TConflictCopy& copy : copies) {
        const QString copyPath = folder + QLatin1Char('/') + copy.FileName;
        const std::optional<QByteArray> copyBytes = ReadFileBytes(copyPath);
        if (!copyBytes) continue;
        if (copy.Of == TSettingsFile::Buttons) {
            if (!MergeButtonsCopy(ButtonsOfBytes(*copyBytes, QString()))) continue;
        } else {
            // The newer file's values stand; the groups of both are kept.
            const std::optional<QByteArray> mainBytes = ReadFileBytes(PathOf(TSettingsFile::Settings));
            if (!mainBytes) continue;
            const bool copyNewer =
                QFileInfo(copyPath).lastModified() > QFileInfo(PathOf(TSettingsFile::Settings)).lastModified();
            const TTextFileContent main = DecodeTextLines(*mainBytes);
            const QStringList& mainLines = main.Lines;
            const QStringList copyLines = DecodeTextLines(*copyBytes).Lines;
            TTextFileContent merged;
            merged.Encoding = main.Encoding;
            merged.Lines = copyNewer ? MergeSettingsLines(copyLines, mainLines) : MergeSettingsLines(mainLines, copyLines);
            if (merged.Lines != mainLines) {
                TSettings settings = config_.Settings;
                if (!settings.ReadSettingsContent(merged)) continue;
                if (!ApplySettings(settings, {})) continue;
            }
        }
        SetMergedCopyAside(folder, copy.FileName);
    }
}
