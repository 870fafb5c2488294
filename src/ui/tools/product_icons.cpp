// Build-time tool: writes the product's picture as the files an install
// needs: tabrino-<size>.png for the icon theme, and tabrino.ico for the
// Windows program.
//
//   product_icons <folder>
#include "ui/IconFile.h"
#include "ui/ProductIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: product_icons <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (!ProductImage(size).save(folder.filePath(QStringLiteral("tabrino-%1.png").arg(size)), "PNG")) {
            std::fprintf(stderr, "product_icons: cannot write the %d pixel picture\n", size);
            return 1;
        }
    }
    QList<QImage> images;
    for (int size : {16, 24, 32, 48, 64, 256}) images.append(ProductImage(size));
    const QByteArray ico = IcoFile(images);
    QFile file(folder.filePath(QStringLiteral("tabrino.ico")));
    if (ico.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "product_icons: cannot write tabrino.ico\n");
        return 1;
    }
    return 0;
}
