// The start of a real drag for the end-to-end tests: a small window that,
// when the left button is pressed on it and the pointer moves, drags the
// files named on the command line, as a file manager does (their addresses
// and the paths as text). xdotool cannot start a drag itself; the test
// moves the pointer through XTEST.
//
//   tabrino_drag_source <file>...
//
// Prints the drop action that the target chose ("copy", "ignore", ...)
// when the drag ends, then quits.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

namespace {

class TDragSource : public QLabel {
public:
    explicit TDragSource(QStringList paths) : QLabel(QStringLiteral("drag me")), paths_(std::move(paths)) {
        setWindowTitle(QStringLiteral("drag source"));
        setAlignment(Qt::AlignCenter);
        setFixedSize(160, 80);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }
    void mouseMoveEvent(QMouseEvent*) override {
        if (!pressed_) return;
        pressed_ = false;
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths_) urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        data->setText(paths_.join(QLatin1Char('\n')));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char* name = action == Qt::CopyAction ? "copy"
                           : action == Qt::MoveAction ? "move"
                           : action == Qt::LinkAction ? "link"
                                                      : "ignore";
        std::printf("%s\n", name);
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QStringList paths_;
    bool pressed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList paths = QApplication::arguments().mid(1);
    TDragSource source(paths);
    source.move(200, 400);
    source.show();
    return app.exec();
}
