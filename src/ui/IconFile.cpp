/*
 * Builds an .ico file in memory: a 6-byte header, one 16-byte directory entry per image, then each
 * image's PNG bytes in the same order. Every image is encoded first, so an unfit or unencodable
 * one returns an empty array before any header is written.
 */
#include "ui/IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void AppendLE16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void AppendLE32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

}  // namespace

QByteArray IcoFile(const QList<QImage>& images) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) return {};
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
        pngs.append(png);
    }
    QByteArray out;
    AppendLE16(out, 0);  // reserved
    AppendLE16(out, 1);  // an icon, not a cursor
    AppendLE16(out, quint16(pngs.size()));
    // Data begins after the header and directory. For two images that is 6 + 32 = 38, and the
    // second image's offset is 38 plus the first PNG's size.
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const int size = images[i].width();
        out.append(char(size == 256 ? 0 : size));  // 0 stands for 256
        out.append(char(size == 256 ? 0 : size));
        out.append(char(0));  // no palette
        out.append(char(0));
        AppendLE16(out, 1);   // planes
        AppendLE16(out, 32);  // bits per pixel
        AppendLE32(out, quint32(pngs[i].size()));
        AppendLE32(out, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    return out;
}
