// The process entry: one instance per user, then the launcher window.
#include "config/Config.h"
#include "config/Errors.h"
#include "editor/EditButtonDialog.h"
#include "editor/SearchForAppDialog.h"
#include "edgepanel/Hover.h"
#include "ui/BundledFonts.h"
#include "launcher/Main.h"
#include "ui/MessageBoxes.h"
#include "platform/desktop.h"
#include "platform/icons.h"
#include "platform/quit_signal.h"
#include "platform/single_instance.h"
#include "settings/SettingsDialog.h"
#include "ui/About.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include <memory>

int main(int argc, char** argv) {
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

    TConfig config;
    int result = 0;
    try {
        TfrmMain frmMain(config, messages);
        TfrmHover frmHover(frmMain);
        frmMain.Hover = &frmHover;
        // The settings and the About dialog are made when first asked for
        // and kept: most runs never open them.
        std::unique_ptr<TfrmSettings> frmSettings;
        QObject::connect(&frmMain, &TfrmMain::SettingsRequested, &frmMain, [&frmSettings, &frmMain] {
            if (!frmSettings) frmSettings = std::make_unique<TfrmSettings>(frmMain);
            if (!frmSettings->isVisible()) frmSettings->exec();
        });
        std::unique_ptr<TfrmAbout> frmAbout;
        frmHover.IsAboutVisible = [&frmAbout] { return frmAbout && frmAbout->isVisible(); };
        QObject::connect(&frmMain, &TfrmMain::AboutRequested, &frmMain, [&frmAbout, &frmMain] {
            if (!frmAbout) frmAbout = std::make_unique<TfrmAbout>(frmMain);
            if (!frmAbout->isVisible()) frmAbout->exec();
        });
        TfrmEditButton frmEditButton(frmMain, messages);
        QObject::connect(&frmMain, &TfrmMain::EditButtonRequested, &frmEditButton, [&frmEditButton](bool edit) {
            if (frmEditButton.isVisible()) return;
            frmEditButton.Edit = edit;
            frmEditButton.exec();
        });
        frmMain.IsEditingDialogShowing = [&frmSettings, &frmEditButton] {
            return (frmSettings && frmSettings->isVisible()) || frmEditButton.isVisible();
        };
        TfrmSearchForApp frmSearchForApp(&frmEditButton);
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
        frmHover.IsAboutVisible = nullptr;
        frmMain.IsEditingDialogShowing = nullptr;
        frmMain.Hover = nullptr;
    } catch (const TFileError& error) {
        messages.ShowError(FileErrorMessage(error));
        result = 1;
    }
    platform::ReleaseSingleInstance();
    return result;
}
