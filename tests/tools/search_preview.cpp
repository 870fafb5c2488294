// Shows the application search over a made-up set of applications and saves
// PNGs of it: the full list, a search, and a search that finds nothing. The
// dpi is the X server's (Xft.dpi):
//
//   search_preview <skins folder> <skin name> <out prefix>
//
// Writes <out prefix>-all.png, -note.png and -none.png. HOME and the XDG
// folders must point at a scratch folder.
#include "editor/SearchForAppDialog.h"
#include "platform/icons.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"

#include "AppEntries.h"
#include "SearchForAppControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: search_preview <skins folder> <skin> <out prefix>\n");
        return 2;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    platform::InitIconTheme();
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    TScreenContext screen;
    TSkinManager skins({QString::fromLocal8Bit(argv[1])});
    skins.Activate(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QString program = dir.filePath("bin/program");
    WriteProgram(program);
    const char* const apps[][2] = {
        {"Text Editor", "accessories-text-editor"}, {"Terminal", "utilities-terminal"},
        {"Calculator", "accessories-calculator"},   {"Notes", "x-office-document"},
        {"Mail", "mail-unread"},                    {"Music Player", "audio-x-generic"},
        {"Image Viewer", "image-x-generic"},        {"Files", "system-file-manager"},
        {"Web Browser", "web-browser"},             {"Keynote Viewer", "x-office-presentation"},
        {"Spreadsheet", "x-office-spreadsheet"},    {"No Icon Tool", "no-such-icon-anywhere"},
    };
    for (const auto& a : apps)
        WriteAppEntry(dir.filePath("applications"), QString::fromLatin1(a[0]).remove(' ') + ".desktop",
                      QString::fromLatin1(a[0]), program, QStringLiteral("Icon=%1\n").arg(QLatin1String(a[1])));

    TfrmSearchForApp search(screen, nullptr);
    search.AppFolders = {dir.filePath("applications")};
    QObject::connect(&search, &TfrmSearchForApp::ListReady, [&] {
        QTimer::singleShot(500, &search, [&] {
            const auto shot = [&](const char* name) {
                for (int i = 0; i < 20; ++i) QApplication::processEvents();
                search.grab().save(prefix + "-" + name + ".png");
            };
            shot("all");
            Controls(search).edtSearch->setText("note");
            search.tmrSearchTimer();
            shot("note");
            Controls(search).edtSearch->setText("zzz");
            search.tmrSearchTimer();
            shot("none");
            std::printf("dpi %d, dialog %dx%d\n", TScreenContext::PixelsPerInch(search.screen()), search.width(),
                        search.height());
            search.reject();
        });
    });
    search.exec();
    return 0;
}
