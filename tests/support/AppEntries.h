#pragma once
// Application folders made of real files, for the application search.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

// Writes folder/file (making the folder) with the lines of a desktop entry.
inline void WriteAppEntry(const QString& folder, const QString& file, const QString& name, const QString& exec,
                          const QString& extraLines = {}) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(file));
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write desktop entry");
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    if (!name.isNull()) text += QStringLiteral("Name=%1\n").arg(name);
    if (!exec.isNull()) text += QStringLiteral("Exec=%1\n").arg(exec);
    text += extraLines;
    f.write(text.toUtf8());
}

// An executable script at path (making its folder).
inline void WriteProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write program");
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
