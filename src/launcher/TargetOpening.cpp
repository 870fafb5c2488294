/*
 * Decides what a click on a launcher button should do, and separately carries that decision out.
 * ButtonClickAction checks in order: move mode (ignore), a missing record (only hide), a missing
 * file for app and file buttons or a missing folder for folder buttons (warn). Otherwise it builds
 * the launch target; website buttons are never checked. PerformButtonClickAction shows the warning
 * or hands the target to the opener, and does nothing for the other kinds.
 */
#include "launcher/TargetOpening.h"

#include "config/Messages.h"
#include "config/TextHelpers.h"

#include <QFileInfo>
#include <QCoreApplication>

namespace {

platform::Text T(const QString& s) { return s.toStdU16String(); }

platform::TargetKind KindOf(TOpenType type) {
    switch (type) {
    case otApp:
        return platform::TargetKind::App;
    case otFile:
        return platform::TargetKind::File;
    case otFolder:
        return platform::TargetKind::Folder;
    case otWebsite:
        // Website has no return of its own here: it, and any value outside the enum, fall through
        // to Website.
        break;
    }
    return platform::TargetKind::Website;
}

// A folder is not a file, as the shell sees it.
bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString& path) { return QFileInfo(path).isDir(); }

}  // namespace

TButtonClickAction ButtonClickAction(const TButtonOption* option, bool moveMode) {
    TButtonClickAction action;
    if (moveMode) {
        action.Kind = TButtonClickKind::Ignore;
        return action;
    }
    if (!option) return action;

    const QString& location = option->Location;
    // Apps and files both need an existing path that is not a folder.
    const bool isFileKind = option->OpenType == otApp || option->OpenType == otFile;
    if (isFileKind && !FileExists(location)) {
        action.Kind = TButtonClickKind::Warn;
        action.Warning = QCoreApplication::translate("TargetOpening", "File \"%1\" does not exist.").arg(location);
        return action;
    }
    if (option->OpenType == otFolder && !FolderExists(location)) {
        action.Kind = TButtonClickKind::Warn;
        action.Warning = QCoreApplication::translate("TargetOpening", "Folder \"%1\" does not exist.").arg(location);
        return action;
    }

    action.Kind = TButtonClickKind::Open;
    action.Target.Kind = KindOf(option->OpenType);
    action.Target.Location = T(location);
    if (option->OpenType == otFile) {
        action.Target.RunAsAdmin = option->RunAsAdmin;
        // Parameters are passed only when the file does not run as admin. The working folder is
        // the location's folder either way, and it is set only for otFile.
        if (!option->RunAsAdmin) action.Target.Parameters = T(option->Params);
        action.Target.WorkingFolder = T(ExtractFolderFromPath(location));
    }
    return action;
}

void PerformButtonClickAction(const TButtonClickAction& action, IMessages& messages, const TTargetOpener& open) {
    switch (action.Kind) {
    case TButtonClickKind::Warn:
        messages.ShowWarning(action.Warning);
        break;
    case TButtonClickKind::Open:
        // The opener's bool result is ignored.
        open(action.Target);
        break;
    case TButtonClickKind::Ignore:
    case TButtonClickKind::HideOnly:
        break;
    }
}
