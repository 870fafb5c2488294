#pragma once
// What the fuzz harnesses share: a folder of their own for the files they
// read, input bytes as text, and a check that stops the run on a broken
// property, as a crash would.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

// One folder for the whole run, emptied by the system's temp cleaning at
// the latest; each input overwrites the same files.
inline QString Folder() {
    static QTemporaryDir dir;
    return dir.path();
}

inline void WriteFile(const QString& name, const QByteArray& bytes) {
    const QByteArray path = QString(Folder() + QLatin1Char('/') + name).toLocal8Bit();
    FILE* f = std::fopen(path.constData(), "wb");
    if (!f) std::abort();
    if (!bytes.isEmpty() && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) != size_t(bytes.size()))
        std::abort();
    std::fclose(f);
}

// The bytes as UTF-16 code units, so that every code unit can be reached.
inline QString Utf16(const uint8_t* data, size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    if (size >= 2) std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// A valid 59-character key of the scrambler's alphabet.
inline QString Key() { return QStringLiteral("q7VnKx2RbTfW0yJ-HcLp9sAeUg5Mk4dQzNi8rGt3hBo1aEvXw6PmSjYDF+l"); }

}  // namespace fuzz
