#pragma once
// Reading and writing the line-based settings files. A byte-order mark picks
// UTF-8 or UTF-16; without one the system's 8-bit code page is used. Writing
// is atomic: a failed write leaves the old file whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TTextEncoding { SystemCodePage, Utf8Bom, Utf16LE, Utf16BE };

struct TTextFileContent {
    QStringList Lines;
    TTextEncoding Encoding = TTextEncoding::SystemCodePage;
};

// Decodes file bytes into lines; lines may end in CR, LF or CR LF.
TTextFileContent DecodeTextLines(const QByteArray& bytes);

// Encodes lines, each ending in CR LF. When a character does not fit the
// system code page the text is written as UTF-8 with a byte-order mark.
QByteArray EncodeTextLines(const QStringList& lines, TTextEncoding encoding);

// Reads a file; throws TFileError when it cannot be opened or read.
TTextFileContent ReadTextFile(const QString& path);

// Writes a file atomically; throws TFileError when that fails.
void WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding);
