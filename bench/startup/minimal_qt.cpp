// The smallest Qt Widgets program that shows one window, as the yardstick
// for the program's own start-up and idle cost: one 80 × 5 window, like the
// program's tab. It runs until it is ended; with --quit it ends at once.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(80, 5);
    window.show();
    if (app.arguments().contains(QStringLiteral("--quit"))) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
