// The process entry: one instance per user, then the launcher window.
#include "config/ConfigStore.h"
#include "config/Errors.h"
#include "config/FirstStart.h"
#include "config/SettingsFolderCommand.h"
#include "edgepanel/Hover.h"
#include "editor/ButtonEditing.h"
#include "editor/EditButtonDialog.h"
#include "editor/SearchForAppDialog.h"
#include "launcher/LauncherDrop.h"
#include "launcher/Main.h"
#include "platform/desktop.h"
#include "platform/icons.h"
#include "platform/quit_signal.h"
#include "platform/single_instance.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsEditing.h"
#include "ui/About.h"
#include "ui/BundledFonts.h"
#include "ui/DialogBase.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenContext.h"
#include "ui/Translations.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include <memory>

int main(int argc, char** argv) {
    // A command that only changes the settings folder ends before any
    // instance is claimed or window shown.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const TCommandOutcome command = RunSettingsFolderCommand(arguments); command.Handled) {
        std::fprintf(command.ExitCode == 0 ? stdout : stderr, "%s\n", command.Output.toLocal8Bit().constData());
        return command.ExitCode;
    }
    // The program scales every length and font by each monitor's dpi
    // itself; Qt must not scale them a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (const platform::Text problem = platform::ChooseWindowSystem(); !problem.empty()) {
        // Nothing can be shown without a window system: say why on the terminal.
        std::fprintf(stderr, "%s\n", QString::fromStdU16String(problem).toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tabrino"));
    app.setApplicationDisplayName(QStringLiteral("Tabrino"));
    app.setQuitOnLastWindowClosed(false);
    InstallTranslations(app);

    TMessageBoxes messages;
    try {
        if (!platform::ClaimSingleInstance()) return 0;
    } catch (const std::exception& error) {
        // The instance cannot be claimed at all: the system's own words.
        messages.ShowError(QString::fromUtf8(error.what()));
        return 1;
    }
    LoadBundledFonts();
    platform::InitIconTheme();

    TConfigStore store(messages);
    TScreenContext screen;
    int result = 0;
    try {
        // Everything is read before any window exists.
        store.Load();
        // This machine has taken its first start (or never needs one).
        FirstStartTaken();
        // What another machine, a sync service or a hand edit changes in the
        // settings folder shows without a restart.
        store.WatchFolder();
        TfrmMain frmMain(store, screen, messages);
        TfrmHover frmHover(screen, store.Settings());
        frmMain.SetEdgePanel(&frmHover);
        QObject::connect(&frmHover, &TfrmHover::ShowRequested, &frmMain, &TfrmMain::TabClicked);
        QObject::connect(&store, &TConfigStore::SettingsChanged, &frmHover, &TfrmHover::SettingsChanged);
        // An editing dialog's OK shows the launcher, which lays itself out
        // on the store's signals; turning to another program closes the
        // dialog and hides the launcher.
        const auto showLauncher = [&frmMain] {
            if (!frmMain.isVisible()) frmMain.DisplayTabrino();
        };
        const auto wire = [&frmMain](TDialogBase& dialog) {
            QObject::connect(&dialog, &TDialogBase::ClosedOnDeactivation, &frmMain, &TfrmMain::HideTabrino);
            frmMain.WatchEditingDialog(dialog);
        };
        // The settings and the About dialog are made when first asked for
        // and kept: most runs never open them.
        std::unique_ptr<TfrmSettings> frmSettings;
        std::unique_ptr<TSettingsEditing> settingsEditing;
        QObject::connect(&frmMain, &TfrmMain::SettingsRequested, &frmMain, [&] {
            if (!frmSettings) {
                frmSettings = std::make_unique<TfrmSettings>(screen, frmMain.SkinManager());
                wire(*frmSettings);
                settingsEditing = std::make_unique<TSettingsEditing>(store, *frmSettings);
                QObject::connect(settingsEditing.get(), &TSettingsEditing::Accepted, &frmMain, showLauncher);
            }
            settingsEditing->Edit();
        });
        std::unique_ptr<TfrmAbout> frmAbout;
        QObject::connect(&frmMain, &TfrmMain::AboutRequested, &frmMain, [&frmAbout, &screen, &frmHover] {
            if (!frmAbout) {
                frmAbout = std::make_unique<TfrmAbout>(screen);
                frmHover.WatchAboutDialog(*frmAbout);
            }
            if (frmAbout->isVisible()) return;
            frmAbout->exec();
            frmHover.AboutClosed();
        });
        TfrmEditButton frmEditButton(screen, messages);
        wire(frmEditButton);
        TButtonEditing buttonEditing(store, frmEditButton);
        QObject::connect(&frmMain, &TfrmMain::EditButtonRequested, &buttonEditing, &TButtonEditing::Edit);
        QObject::connect(&buttonEditing, &TButtonEditing::Accepted, &frmMain, showLauncher);
        auto* drops = new TLauncherDrop(frmMain, store);
        QObject::connect(drops, &TLauncherDrop::ItemsDropped, &buttonEditing, &TButtonEditing::AddDroppedItems);
        TfrmSearchForApp frmSearchForApp(screen, &frmEditButton);
        QObject::connect(&frmEditButton, &TfrmEditButton::SearchRequested, &frmSearchForApp,
                         [&frmSearchForApp] { frmSearchForApp.exec(); });
        QObject::connect(&frmSearchForApp, &TfrmSearchForApp::ApplicationChosen, &frmEditButton,
                         &TfrmEditButton::ApplicationChosen);
        QObject::connect(&frmSearchForApp, &TfrmSearchForApp::ClosedWithoutChoice, &frmEditButton,
                         &TfrmEditButton::edtAppEnter);
        QObject::connect(&frmSearchForApp, &TfrmSearchForApp::ListReady, &frmEditButton,
                         &TfrmEditButton::HidePleaseWait);
        // The first scan runs in the background while nobody waits for it.
        QObject::connect(&frmMain, &TfrmMain::StartupFinished, &frmSearchForApp,
                         [&frmSearchForApp] { frmSearchForApp.StartScan(QThread::LowestPriority); });
        platform::ListenForShowRequests([&frmMain] { frmMain.DisplayTabrino(); });
        platform::QuitOnTerminationSignals([] { QApplication::quit(); });
        result = app.exec();
    } catch (const TFileError& error) {
        messages.ShowError(FileErrorMessage(error));
        result = 1;
    }
    platform::ReleaseSingleInstance();
    return result;
}
