// The smallest Qt Widgets program that shows one window, as the yardstick
// for the program's own start-up.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(443, 300);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
