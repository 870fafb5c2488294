#pragma once
// Reading and writing the line-based settings files. A byte-order mark picks
// UTF-8 or UTF-16; without one the system's 8-bit code page is used. Writing
// is atomic wherever the folder takes a temporary copy: a failed write
// leaves the old file whole.

#include "platform/platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class TTextEncoding { SystemCodePage, Utf8Bom, Utf16LE, Utf16BE };

struct TTextFileContent {
    QStringList Lines;
    TTextEncoding Encoding = TTextEncoding::SystemCodePage;
    QByteArray Bytes;  // the file as it was read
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

// Asked right before a written file replaces the old one; false keeps the
// old file.
using TWriteCheck = std::function<bool()>;

// Writes a file atomically and gives the bytes written; throws TFileError
// when that fails, and TFileChanged when `check` says no (the check comes as
// late as it can: the moment the new file is whole and ready to replace
// the old one). Where the folder takes no new file for the temporary copy
// but the file itself can be written, it is written over in place.
QByteArray WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding,
                         const TWriteCheck& check = {});

// The bytes of a regular file, or nothing when it is missing or cannot be
// read (a pipe or a device is not read).
std::optional<QByteArray> ReadFileBytes(const QString& path);

// Removes the temporary copies of `path` ("<name>.XXXXXX") that a save cut
// off between writing and renaming left behind. Copies younger than a
// minute may belong to a save under way elsewhere and stay.
void RemoveStaleCopies(const QString& path);
