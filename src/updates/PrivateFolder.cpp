/*
 * Platform-independent parts of the private folder and its files. TPrivateFile owns one handle and
 * can only be moved. ReadAll and Sha256 both read through ReadAt at explicit offsets, so they
 * never depend on a shared file position. TPrivateFolder::Open tries the system's OpenAt and falls
 * back to MakeBeside only when asked to.
 */
#include "updates/PrivateFolder.h"

#include "platform/platform.h"

#include <QCryptographicHash>

#include <utility>

TPrivateFile::~TPrivateFile() { Close(); }

// The source is left at -1, so its destructor closes nothing and the handle has exactly one owner.
TPrivateFile::TPrivateFile(TPrivateFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

// The self-check keeps a self-move from closing the handle it is about to keep.
TPrivateFile& TPrivateFile::operator=(TPrivateFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

bool TPrivateFile::IsOpen() const { return handle_ != -1; }

// Example with limit 8192 and a 10-byte file: the buffer gets 10 bytes, the loop reads until done
// is 10, and a read at offset 10 must then return 0.
bool TPrivateFile::ReadAll(qint64 limit, QByteArray& bytes) const {
    const qint64 size = Size();
    if (size < 0 || size > limit) return false;
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 read = ReadAt(done, bytes.data() + done, size - done);
        // A file that shrank during the read returns 0 before done reaches size, which ends the
        // read as a failure.
        if (read <= 0) return false;
        done += read;
    }
    // Whatever was appended meanwhile makes the size a lie: refused.
    char more = 0;
    return ReadAt(size, &more, 1) == 0;
}

// Reads in 64 KiB pieces until ReadAt returns 0. A read error returns an empty array, which no
// real digest equals.
QByteArray TPrivateFile::Sha256() const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (qint64 offset = 0;;) {
        const qint64 read = ReadAt(offset, buffer.data(), buffer.size());
        if (read < 0) return {};
        if (read == 0) return hash.result();
        hash.addData(QByteArrayView(buffer.constData(), read));
        offset += read;
    }
}

TPrivateFolder::~TPrivateFolder() { CloseFolder(); }

QString TPrivateFolder::FilePath(const QString& name) const {
    return path_ + QChar(platform::PathSeparator()) + name;
}

bool TPrivateFolder::Open(const QString& path, bool orFallBack) {
    // Drops any folder held from an earlier Open before trying the new path.
    CloseFolder();
    if (OpenAt(path)) return true;
    // Resets the state, so MakeBeside starts from a closed folder with an empty path.
    CloseFolder();
    return orFallBack && MakeBeside(path);
}
