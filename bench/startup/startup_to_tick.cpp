// The program's start-up up to the end of its start-up tick, then a clean
// exit: timed as a whole process against minimal_qt.
#include "config/ConfigStore.h"
#include "launcher/Main.h"
#include "ui/MessageBoxes.h"
#include "platform/icons.h"

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    platform::InitIconTheme();
    TMessageBoxes messages;
    TConfigStore store(messages);
    TScreenContext screen;
    store.Load();
    TfrmMain frmMain(store, screen, messages);
    QObject::connect(&frmMain, &TfrmMain::StartupFinished, &app, &QApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
