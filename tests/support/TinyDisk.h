#pragma once
#include "TempDir.h"

#include <QFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

// A real tmpfs of `bytes`, mounted over a fresh folder; tests skip where
// mounting is not allowed.
class TinyDisk {
public:
    explicit TinyDisk(int bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.file(name); }
    // Fills the disk until `left` bytes stay free (rounded to whole pages).
    void fill(qint64 left) const {
        QFile filler(file("filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        const QByteArray page(4096, 'f');
        while (QStorageInfo(dir_.path()).bytesAvailable() > left && filler.write(page) == page.size()) {}
    }
    // Frees what fill() took.
    void empty() const { QFile::remove(file("filler")); }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string error_;
};
