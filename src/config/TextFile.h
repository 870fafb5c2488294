#pragma once
// Reading and writing the line-based settings files. A byte-order mark picks
// UTF-8 or UTF-16; without one the system's 8-bit code page is used. Writing
// is atomic wherever the folder takes a temporary copy: a failed write
// leaves the old file whole.

#include "platform/platform.h"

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

// Turns text into the system's 8-bit code page; false when a character
// does not fit.
using TCodePageEncoder = bool (*)(const std::u16string& text, std::string& bytes);

// Encodes lines, each ending in CR LF. When a character does not fit the
// system code page, or the encoded text would begin with bytes that read as
// a byte-order mark, the text is written as UTF-8 with a byte-order mark.
QByteArray EncodeTextLines(const QStringList& lines, TTextEncoding encoding,
                           TCodePageEncoder encodeCodePage = platform::EncodeSystemCodePage);

// Reads a file; throws TFileError when it cannot be opened or read.
TTextFileContent ReadTextFile(const QString& path);

// Writes a file atomically; throws TFileError when that fails. Where the
// folder takes no new file for the temporary copy but the file itself can be
// written, it is written over in place.
void WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding);

// Removes the temporary copies of `path` ("<name>.XXXXXX") that a save cut
// off between writing and renaming left behind. Copies younger than a
// minute may belong to a save under way elsewhere and stay.
void RemoveStaleCopies(const QString& path);
