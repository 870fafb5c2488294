#pragma once
// The Windows icon file format, for the picture the build puts into
// Tabrino.exe.

#include <QByteArray>
#include <QList>
#include <QImage>

// An .ico holding each image (square, 1 to 256 pixels) as a PNG; empty when
// an image cannot be stored.
QByteArray IcoFile(const QList<QImage>& images);
