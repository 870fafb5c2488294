#pragma once
#include <QString>
#include <QTemporaryDir>

// A fresh folder for one test, removed with it.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // The path of a name inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};
