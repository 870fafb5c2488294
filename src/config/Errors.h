#pragma once
#include <QString>
#include <stdexcept>
#include <QCoreApplication>

// A text that cannot be converted to the value it should hold.
class TConvertError : public std::runtime_error {
public:
    explicit TConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A settings file that cannot be opened, read or written.
class TFileError : public std::runtime_error {
public:
    TFileError(const QString& path, const QString& reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()), Path(path), Reason(reason) {}
    QString Path;
    QString Reason;
};

// A settings file that another program or machine changed since this
// instance last read or wrote it: the write was not made.
class TFileChanged : public std::runtime_error {
public:
    explicit TFileChanged(const QString& path) : std::runtime_error(path.toStdString()), Path(path) {}
    QString Path;
};

// What a user is told when a settings file cannot be used.
inline QString FileErrorMessage(const TFileError& error) {
    return QCoreApplication::translate("Errors", "Tabrino cannot use its settings file\n%1\n\n%2").arg(error.Path, error.Reason);
}
