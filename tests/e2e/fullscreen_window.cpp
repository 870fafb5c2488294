// Another program's fullscreen window for the end-to-end tests, as a video
// player or a game shows one: it asks the window manager for the fullscreen
// state and is filled with one colour. With --override-redirect it goes past
// the manager and covers the whole screen, as a screen locker does.
//
//   tabrino_fullscreen_window [--override-redirect]
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool locker = app.arguments().contains(QStringLiteral("--override-redirect"));
    QWidget window(nullptr, locker ? Qt::Window | Qt::X11BypassWindowManagerHint : Qt::Window);
    window.setWindowTitle(QStringLiteral("fullscreen"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    window.setPalette(palette);
    if (locker) {
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.show();
    } else {
        window.showFullScreen();
    }
    return app.exec();
}
