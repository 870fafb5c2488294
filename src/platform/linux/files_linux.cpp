// File routines on Linux.
#include "platform/linux/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

using detail::Q;

// The owner-write bit plays the part of Windows' read-only attribute. It is
// read from the mode rather than through access(), so the answer does not
// depend on who asks (root may write everything). Symbolic links are
// followed; a dangling one counts as not read-only.
bool IsFileReadOnly(const Text& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(Q(path)).constData(), &st) != 0) return false;
    return (st.st_mode & S_IWUSR) == 0;
}

bool SyncFolder(const Text& folder) {
    const int fd = ::open(QFile::encodeName(Q(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool SyncFile(const Text& path) {
    const int fd = ::open(QFile::encodeName(Q(path)).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool RenameOver(const Text& from, const Text& to) {
    return ::rename(QFile::encodeName(Q(from)).constData(), QFile::encodeName(Q(to)).constData()) == 0;
}

bool ReadRegularFile(const Text& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const QByteArray name = QFile::encodeName(Q(path));
    // Asked before opening, as opening some devices acts on them; asked
    // again of what was opened, in case the file was replaced meanwhile.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (ok && bytes.size() < limit) {
        char buffer[16 * 1024];
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.append(buffer, std::size_t(got));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

namespace {

// "*" and "?" are the only wildcards; every other character stands for
// itself, case-sensitively. "*.*" matches every name, dot or not, as it does
// on Windows, because callers share their patterns with the Windows build.
QRegularExpression WildcardExpression(const QString& pattern) {
    if (pattern == QLatin1String("*.*")) return QRegularExpression(QStringLiteral("^.*$"));
    QString expression = QStringLiteral("^");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    expression += QLatin1Char('$');
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

// Regular files and symbolic links (the link itself, never its target).
bool IsDeletable(const QFileInfo& info) { return info.isSymLink() || info.isFile(); }

}  // namespace

// Deletes without asking and without a trash folder. Folders are left alone.
// A pattern that matches nothing (including a missing folder) is a success:
// there is nothing left to delete.
bool DeleteFileSilently(const Text& pathOrPattern) {
    const QString path = Q(pathOrPattern);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    if (name.isEmpty()) return true;

    const QRegularExpression wildcard = WildcardExpression(name);
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool ok = true;
    for (const QString& entry : names) {
        if (!wildcard.match(entry).hasMatch()) continue;
        const QFileInfo info(dir.filePath(entry));
        if (IsDeletable(info) && !QFile::remove(info.filePath())) ok = false;
    }
    return ok;
}

}  // namespace platform
