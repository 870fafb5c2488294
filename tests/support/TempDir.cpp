/*
 * The TempDir constructor and file helpers throw std::runtime_error instead of returning a
 * failure. A test therefore stops at the first file it cannot make, write or read.
 */
#include "TempDir.h"

#include <QFile>
#include <stdexcept>

TempDir::TempDir() {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

void TempDir::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // A short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempDir::read(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read test file");
    return f.readAll();
}
