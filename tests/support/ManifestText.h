/*
 * Builds a release manifest as key=value lines, each ending in a newline. The length and the
 * lowercase hex SHA-256 both come from content, so they always agree with the bytes passed in.
 */
#pragma once
// The manifest of a release as the release script writes it.
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

inline QByteArray ManifestText(const QString& version, const QString& file, const QByteArray& content,
                               const char* date = "2026-12-01T10:00:00Z", const char* product = "Tabrino") {
    return "product=" + QByteArray(product) + "\nversion=" + version.toUtf8() + "\nfile=" + file.toUtf8() +
           "\nlength=" + QByteArray::number(content.size()) +
           "\nsha256=" + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "\ndate=" + date +
           "\n";
}
