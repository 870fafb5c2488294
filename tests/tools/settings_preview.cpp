// Shows the settings dialog on each of its pages and saves a PNG of each,
// for looking at it by eye. The dpi is the X server's (Xft.dpi):
//
//   settings_preview <skins folder> <skin name> <out prefix>
//
// Writes <out prefix>-0.png … -4.png and -group.png (the group editor).
// HOME and the XDG folders must point at a scratch folder.
#include "config/ConfigStore.h"
#include "settings/EditGroupDialog.h"
#include "settings/SettingsDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"

#include "SettingsControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: settings_preview <skins folder> <skin> <out prefix>\n");
        return 2;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    TMessageBoxes messages;
    TConfigStore store(messages);
    TScreenContext screen;
    store.Load();
    TSkinManager skins({QString::fromLocal8Bit(argv[1])});
    skins.Activate(QString::fromLocal8Bit(argv[2]));
    TSettings settings = store.Settings();
    settings.Theme = QString::fromLocal8Bit(argv[2]);
    TfrmSettings dialog(screen, skins);
    dialog.SetSettings(settings, store.Config().SettingsFolder(), {});
    dialog.show();
    Controls(dialog).rbnStyleCustom->click();
    for (int page = 0; page < Controls(dialog).pcSettings->count(); ++page) {
        Controls(dialog).pcSettings->setCurrentIndex(page);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        dialog.grab().save(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
    }
    dialog.PrepareGroupEditor(true);
    Controls(dialog).frmEditGroup->show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    Controls(dialog).frmEditGroup->grab().save(prefix + QStringLiteral("-group.png"));
    std::printf("dpi %d, dialog %dx%d\n", screen.PixelsPerInch(), dialog.width(),
                dialog.height());
    return 0;
}
