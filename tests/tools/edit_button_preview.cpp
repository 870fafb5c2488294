// Shows the Edit Button dialog in add mode and on a few buttons, and saves
// a PNG of each, for looking at it by eye. The dpi is the X server's
// (Xft.dpi):
//
//   edit_button_preview <skins folder> <skin name> <out prefix>
//
// Writes <out prefix>-add.png, -file.png, -website.png and -wait.png.
// HOME and the XDG folders must point at a scratch folder: the program
// writes its own settings there.
#include "config/ConfigStore.h"
#include "config/GroupList.h"
#include "editor/EditButtonDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/PleaseWaitPanel.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"

#include "EditButtonControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>

#include <cstdio>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: edit_button_preview <skins folder> <skin> <out prefix>\n");
        return 2;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tabrino";
    QDir().mkpath(folder);
    WriteFile(folder + "/Settings.cfg", "Groups=\"Work\",\"Games\"\r\nTheme=" + QByteArray(argv[2]) + "\r\n");
    WriteFile(folder + "/Buttons.cfg",
              "Report||File||/usr/bin/report-tool||1||Work||\r\n"
              "News||Website||https://example.org/news?lang=en||0||Games||\r\n");

    TMessageBoxes messages;
    TSkinManager skins({QString::fromLocal8Bit(argv[1])});
    skins.Activate(QString::fromLocal8Bit(argv[2]));
    TConfigStore store(messages);
    store.Load();
    TScreenContext screen;
    TfrmEditButton dialog(screen, messages);
    const QStringList groups = SplitGroups(store.Settings().Groups);

    dialog.AddButton(groups);
    dialog.show();
    Settle();
    dialog.grab().save(prefix + "-add.png");
    Controls(dialog).panPleaseWait->Cover();
    Settle();
    dialog.grab().save(prefix + "-wait.png");
    dialog.reject();

    const char* names[] = {"-file.png", "-website.png"};
    for (size_t i = 0; i < store.Buttons().size() && i < 2; ++i) {
        dialog.EditButton(*store.Buttons()[i], groups);
        dialog.show();
        Settle();
        dialog.grab().save(prefix + names[i]);
        std::printf("dpi %d, %s %dx%d\n", screen.PixelsPerInch(), names[i], dialog.width(),
                    dialog.height());
        if (i == 1) {
            // Left open for a screenshot of the whole screen.
            dialog.exec();
        } else {
            dialog.reject();
        }
    }
    return 0;
}
