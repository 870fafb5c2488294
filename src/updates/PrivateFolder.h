#pragma once
// The download folder: one that only this user can change, held open while
// it is used, so that nobody else can swap the folder or a file in it
// between a check and its use. Files in it are made new (never an existing
// name, never through a link), read only when they are regular files, and
// deleted by exact name, never through a link.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TPrivateFile {
public:
    TPrivateFile() = default;
    ~TPrivateFile();
    TPrivateFile(TPrivateFile&& other) noexcept;
    TPrivateFile& operator=(TPrivateFile&& other) noexcept;
    TPrivateFile(const TPrivateFile&) = delete;
    TPrivateFile& operator=(const TPrivateFile&) = delete;

    bool IsOpen() const;
    void Close();
    // Appends the bytes; false on a write error.
    bool Write(const char* data, qint64 bytes);
    // The size as the open file has it now; -1 on an error.
    qint64 Size() const;
    // Up to `bytes` bytes from `offset`; the count read, 0 at the end, -1 on an error.
    qint64 ReadAt(qint64 offset, char* data, qint64 bytes) const;
    // The whole file when it is at most `limit` bytes; false otherwise.
    bool ReadAll(qint64 limit, QByteArray& bytes) const;
    // The SHA-256 of the file's bytes as read through this handle; empty on
    // an error.
    QByteArray Sha256() const;

private:
    friend class TPrivateFolder;
    explicit TPrivateFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = -1;
};

class TPrivateFolder {
public:
    TPrivateFolder() = default;
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // Opens the folder at `path`, making it and its missing parents for this
    // user alone. A folder that is not private (a link, another user's, or
    // one that others may write) is never used: with `orFallBack` a new
    // private folder beside it ("<path>-XXXXXX") is used instead, otherwise
    // the open fails.
    bool Open(const QString& path, bool orFallBack);
    bool IsOpen() const { return handle_ != -1; }
    // The folder in use, without a trailing separator.
    const QString& Path() const { return path_; }
    QString FilePath(const QString& name) const;

    // The names of the regular files in it.
    QStringList Names() const;
    // A new file for writing; fails when the name exists in any form.
    TPrivateFile Create(const QString& name) const;
    // An existing regular file for reading; never a link, a pipe or a device.
    TPrivateFile OpenForReading(const QString& name) const;
    // Deletes a regular file by its exact name; true when it is gone.
    bool Remove(const QString& name) const;
    // Replaces the file's content as a whole (a new file renamed over it).
    bool Replace(const QString& name, const QByteArray& bytes) const;

private:
    // The system's part: the folder at the path, made if missing, only when
    // it is private; and a new private folder beside it.
    bool OpenAt(const QString& path);
    bool MakeBeside(const QString& path);
    void CloseFolder();

    std::intptr_t handle_ = -1;
    QString path_;
};
