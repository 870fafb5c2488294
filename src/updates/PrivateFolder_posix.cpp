/*
 * POSIX side of the private folder. The folder is held as a descriptor opened with O_DIRECTORY and
 * O_NOFOLLOW, and its ownership and mode are checked on that descriptor. Each file operation goes
 * through openat, fstatat, unlinkat or renameat relative to that descriptor, so a name is always
 * looked up inside the folder that was checked. Replace writes a ".new" file, syncs it and renames
 * it over the target.
 */
#include "updates/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stored handle is an int descriptor widened to intptr_t; -1 means closed.
int Fd(std::intptr_t handle) { return int(handle); }

// One plain name inside the folder: no path, no "." or "..".
bool IsPlainName(const QString& name) {
    // Rejecting '/' keeps openat inside the folder, for example "../x" or "a/b". Rejecting NUL
    // matters because the encoded name ends there as a C string.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Ours alone: a folder (not a link to one) of this user that nobody else
// may write.
bool IsPrivateFolder(const struct stat& st) {
    // Example: a folder of this user with mode 0755 passes, while 0775 fails because the group may
    // write.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The parent must not let others rename the folder away: it is ours or the
// system's, and either not writable by others or sticky, as /tmp is.
bool ParentKeepsItInPlace(const QString& path) {
    // stat follows links, so the folder that the parent path points to is judged. Example: /tmp
    // owned by root with mode 1777 passes through its sticky bit, and a parent owned by another
    // user fails.
    struct stat st {};
    const QByteArray parent = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(parent.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != geteuid() && st.st_uid != 0) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

// Makes the missing folders of the path, each for this user alone.
void MakeFolders(const QString& path) {
    // Recurses up to the first existing ancestor, or to "/", whose parent is itself, and then
    // makes folders on the way down. mkdir errors are ignored, because OpenFolderFd decides
    // afterwards whether the result can be used.
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !QFileInfo::exists(parent)) MakeFolders(parent);
    ::mkdir(QFile::encodeName(path).constData(), 0700);
}

int OpenFolderFd(const QString& path) {
    // The parent is checked first; O_NOFOLLOW then makes a link as the last component fail to
    // open, and fstat checks the folder actually opened rather than the path again.
    if (!ParentKeepsItInPlace(path)) return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !IsPrivateFolder(st)) {
        ::close(fd);
        return -1;
    }
    // Readable by others is harmless, but the folder is meant to be ours alone.
    ::fchmod(fd, 0700);
    return fd;
}

// AT_SYMLINK_NOFOLLOW makes a link to a regular file count as a link, so it is not listed.
bool IsRegularFile(int folder, const QByteArray& name) {
    struct stat st {};
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// --- File ----------------------------------------------------------------

void TPrivateFile::Close() {
    // Setting -1 after closing makes a second Close, or the destructor after Close, do nothing.
    if (handle_ != -1) ::close(Fd(handle_));
    handle_ = -1;
}

// Loops over partial writes and retries after EINTR. A write of 0 bytes counts as a failure, so
// the loop cannot spin forever.
bool TPrivateFile::Write(const char* data, qint64 bytes) {
    while (bytes > 0) {
        const ssize_t written = ::write(Fd(handle_), data, size_t(bytes));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        bytes -= written;
    }
    return true;
}

// fstat on the held descriptor gives the size of the file opened, not of whatever the name points
// to now.
qint64 TPrivateFile::Size() const {
    struct stat st {};
    return handle_ != -1 && ::fstat(Fd(handle_), &st) == 0 ? qint64(st.st_size) : -1;
}

// pread leaves the file position alone, which lets ReadAll and Sha256 stay const and read from any
// offset.
qint64 TPrivateFile::ReadAt(qint64 offset, char* data, qint64 bytes) const {
    for (;;) {
        const ssize_t read = ::pread(Fd(handle_), data, size_t(bytes), off_t(offset));
        if (read < 0 && errno == EINTR) continue;
        return qint64(read);
    }
}

// --- Folder --------------------------------------------------------------

void TPrivateFolder::CloseFolder() {
    // Clearing path_ leaves Path() empty while nothing is open.
    if (handle_ != -1) ::close(Fd(handle_));
    handle_ = -1;
    path_.clear();
}

// An existing folder is not changed here; if it is not private, OpenFolderFd refuses it and OpenAt
// returns false.
bool TPrivateFolder::OpenAt(const QString& path) {
    MakeFolders(path);
    const int fd = OpenFolderFd(path);
    if (fd < 0) return false;
    handle_ = fd;
    path_ = path;
    return true;
}

bool TPrivateFolder::MakeBeside(const QString& path) {
    // mkdtemp replaces the six X's with random characters and makes the folder with mode 0700, for
    // example "/home/u/dl" becomes "/home/u/dl-" plus six characters. It fails instead of reusing
    // an existing name.
    QByteArray pattern = QFile::encodeName(path) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return false;
    const QString made = QFile::decodeName(pattern);
    const int fd = OpenFolderFd(made);
    if (fd < 0) return false;
    handle_ = fd;
    path_ = made;
    return true;
}

QStringList TPrivateFolder::Names() const {
    QStringList names;
    // closedir closes the descriptor it was given, so it works on a duplicate and handle_ stays
    // open.
    const int copy = ::dup(Fd(handle_));
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Each name is checked again inside the held folder, which skips links, subfolders, pipes
        // and devices.
        if (name != "." && name != ".." && IsRegularFile(Fd(handle_), name)) names << QFile::decodeName(name);
    }
    ::closedir(dir);
    return names;
}

TPrivateFile TPrivateFolder::Create(const QString& name) const {
    // With O_CREAT, O_EXCL fails on any existing name, even a link that points nowhere. A failed
    // openat returns -1, and that gives a file whose IsOpen is false.
    if (!IsOpen() || !IsPlainName(name)) return {};
    const int fd = ::openat(Fd(handle_), QFile::encodeName(name).constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return TPrivateFile(fd);
}

TPrivateFile TPrivateFolder::OpenForReading(const QString& name) const {
    if (!IsOpen() || !IsPlainName(name)) return {};
    // Non-blocking, so that a pipe put in its place cannot hold the open.
    const int fd = ::openat(Fd(handle_), QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    // O_RDONLY would also open a directory or a FIFO, so the type of the opened object is checked
    // here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    return TPrivateFile(fd);
}

// A name that does not exist counts as removed; any other stat error, or a name that is not a
// regular file, such as a link or a subfolder, gives false.
bool TPrivateFolder::Remove(const QString& name) const {
    if (!IsOpen() || !IsPlainName(name)) return false;
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(Fd(handle_), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && ::unlinkat(Fd(handle_), encoded.constData(), 0) == 0;
}

// Example: Replace("state", bytes) writes "state.new", syncs it and renames it onto "state".
// Either the old or the new content is in place. On failure "state.new" is deleted and "state" is
// left as it was.
bool TPrivateFolder::Replace(const QString& name, const QByteArray& bytes) const {
    const QString temporary = name + QStringLiteral(".new");
    // A leftover ".new" from an earlier attempt would make Create fail, so it is removed first.
    Remove(temporary);
    TPrivateFile file = Create(temporary);
    bool ok = file.IsOpen() && file.Write(bytes.constData(), bytes.size()) && ::fsync(Fd(file.handle_)) == 0;
    file.Close();
    ok = ok && ::renameat(Fd(handle_), QFile::encodeName(temporary).constData(), Fd(handle_),
                          QFile::encodeName(name).constData()) == 0;
    if (!ok) Remove(temporary);
    return ok;
}
