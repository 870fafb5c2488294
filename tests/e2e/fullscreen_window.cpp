// Another program's fullscreen window for the end-to-end tests, as a video
// player or a game shows one: it asks the window manager for the fullscreen
// state and is filled with one colour.
//
//   tabrino_fullscreen_window
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("fullscreen"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    window.setPalette(palette);
    window.showFullScreen();
    return app.exec();
}
