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
// the old one). The temporary copy is named "<name>.tabrino-save-XXXXXX"
// behind a leading dot. Where the folder takes no new file for it but the
// file itself can be written, it is written over in place, with a journal
// in the user's state folder that CompleteCutSave reads.
QByteArray WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding,
                         const TWriteCheck& check = {});

// Writes bytes as they are, the way WriteTextFile writes its text.
void WriteFileBytes(const QString& path, const QByteArray& bytes, const TWriteCheck& check = {});

// The bytes of a regular file, or nothing when it is missing or cannot be
// read (a pipe or a device is not read).
std::optional<QByteArray> ReadFileBytes(const QString& path);

// Removes the temporary copies of `path` (".<name>.tabrino-save-XXXXXX")
// that a save cut off between writing and renaming left behind; no other
// file. Copies younger than a minute may belong to a save under way
// elsewhere and stay.
void RemoveStaleCopies(const QString& path);

// Completes an in-place save of `path` that was cut off (the program killed,
// the machine down): a file that holds part old and part new text is given
// the new text its journal keeps. A file that holds either whole text, or
// was changed since by anyone else, stays as it is. The journal then goes.
void CompleteCutSave(const QString& path);

// The steps of an in-place save, each reached when done; for tests that
// cut a save off at each of them.
enum class TInPlaceStep { JournalKept, Grown, Overwritten, Cut, Synced };
using TInPlaceStepHook = void (*)(TInPlaceStep);
void SetInPlaceStepHook(TInPlaceStepHook hook);
