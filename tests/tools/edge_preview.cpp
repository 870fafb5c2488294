// Shows the edge panel and the welcome balloon on a real X server, over a
// backdrop of a distinct colour, and saves the screen around them as PNGs
// (as is, and enlarged four times so that single pixels can be checked):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 144" edge_preview <out folder>
//
// A work area that starts below the screen's top (a panel along the top)
// puts both on the bottom edge. The settings live in a temporary home.
#include "config/ConfigStore.h"
#include "config/Messages.h"
#include "edgepanel/Balloon.h"
#include "edgepanel/Hover.h"
#include "launcher/Main.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class TSilentMessages : public IMessages {
public:
    void ShowError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void ShowWarning(const QString& text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
};

template <class T>
T* FindWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T*>(w);
    return nullptr;
}

void Save(const QImage& image, const QString& path) {
    if (!image.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: edge_preview <out folder>\n");
        return 2;
    }
    QTemporaryDir home(QDir::tempPath() + "/edge-preview-XXXXXX");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString dir = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(dir);
        setenv(name, QFile::encodeName(dir).constData(), 1);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    TSilentMessages messages;
    TConfigStore store(messages);
    TScreenContext context;
    TfrmMain main(store, context, messages);
    QScreen* screen = QGuiApplication::primaryScreen();

    QWidget backdrop(nullptr, Qt::FramelessWindowHint);
    backdrop.setStyleSheet("background: #2050a0;");
    backdrop.setGeometry(screen->geometry());
    backdrop.show();

    TfrmHover* hover = nullptr;
    TfrmBalloon* balloon = nullptr;
    // After the launcher's own start-up; its panel and balloon are used when
    // it shows them.
    QTimer::singleShot(1500, [&] {
        hover = FindWindow<TfrmHover>("frmHover");
        if (!hover) {
            hover = new TfrmHover(context, store.Settings());
            hover->show();
        }
        balloon = FindWindow<TfrmBalloon>("frmBalloon");
        if (!balloon) {
            balloon = new TfrmBalloon(&main, *hover, context.TaskbarPosition(), TScreenContext::PixelsPerInch(screen));
            balloon->show();
        }
    });
    QTimer::singleShot(2500, [&] {
        const int ppi = TScreenContext::PixelsPerInch(screen);
        const QRect area = (hover->geometry() | balloon->geometry()).adjusted(-8, -8, 8, 8);
        const QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const QString base = QStringLiteral("%1/edge-%2dpi-%3")
                                 .arg(out)
                                 .arg(ppi)
                                 .arg(context.TaskbarPosition() == platform::ttpTop ? "bottom" : "top");
        Save(shot, base + ".png");
        Save(shot.scaled(shot.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation), base + "-x4.png");
        const QRect strip = hover->geometry().adjusted(-3, -3, 3, 3);
        const QImage tab = screen->grabWindow(0, strip.x(), strip.y(), strip.width(), strip.height()).toImage();
        Save(tab.scaled(tab.size() * 12, Qt::IgnoreAspectRatio, Qt::FastTransformation), base + "-panel-x12.png");
        app.quit();
    });
    return app.exec();
}
