#include "config/TextFile.h"

#include "config/Errors.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <QCoreApplication>

namespace {

// A byte-order mark is taken from the file's bytes only: these decoders keep
// a leading U+FEFF or U+FFFE of the text as the character it is.
constexpr auto kKeepMarks = QStringConverter::Flag::ConvertInitialBom;

constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
constexpr QByteArrayView kUtf16LEMark = "\xFF\xFE";
constexpr QByteArrayView kUtf16BEMark = "\xFE\xFF";

bool StartsWithByteOrderMark(QByteArrayView bytes) {
    return bytes.startsWith(kUtf8Mark) || bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark);
}

QString FromUtf16(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString DecodeBody(const QByteArray& bytes, TTextEncoding& encoding) {
    if (bytes.startsWith(kUtf8Mark)) {
        encoding = TTextEncoding::Utf8Bom;
        QStringDecoder decode(QStringConverter::Utf8, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(kUtf8Mark.size()));
    }
    if (bytes.startsWith(kUtf16LEMark)) {
        encoding = TTextEncoding::Utf16LE;
        QStringDecoder decode(QStringConverter::Utf16LE, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(kUtf16LEMark.size()));
    }
    if (bytes.startsWith(kUtf16BEMark)) {
        encoding = TTextEncoding::Utf16BE;
        QStringDecoder decode(QStringConverter::Utf16BE, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(kUtf16BEMark.size()));
    }
    encoding = TTextEncoding::SystemCodePage;
    return FromUtf16(platform::DecodeSystemCodePage(bytes.toStdString()));
}

bool HasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        else if (c.isSurrogate()) return true;
    }
    return false;
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

// Writes all of the bytes. A short write is tried again for the rest, so
// that a full disk ends in the error that says so: the short write itself
// sets none.
bool WriteAll(QFileDevice& file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

TInPlaceStepHook inPlaceStepHook = nullptr;

void Reached(TInPlaceStep step) {
    if (inPlaceStepHook) inPlaceStepHook(step);
}

// Tabrino's own temporary copies are named "<name>.tabrino-save-XXXXXX"
// behind a leading dot: a name nobody gives a file of their own, so that
// only these are ever removed as left over.
const QString kCopyMark = QStringLiteral(".tabrino-save-");

QString CopyPrefix(const QString& fileName) { return QLatin1Char('.') + fileName + kCopyMark; }

QString RandomSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

// Makes a new temporary copy beside `target` and opens it: a file made here,
// never one taken over, with the permissions of the file it will replace.
bool OpenCopy(QFile& copy, const QFileInfo& target) {
    const QString prefix = target.absolutePath() + QLatin1Char('/') + CopyPrefix(target.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        copy.setFileName(prefix + RandomSuffix());
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (target.exists()) copy.setPermissions(target.permissions());
            return true;
        }
        if (!QFileInfo::exists(copy.fileName())) return false;
    }
    return false;
}

// Where an in-place save of `path` keeps its journal: in this user's own
// state folder, one journal per file.
QString JournalPath(const QString& path) {
    const QString state = QString::fromStdU16String(platform::GetStateFolder());
    if (state.isEmpty()) return {};
    const QByteArray key = QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
    return state + QStringLiteral("/InPlaceSave-") + QString::fromLatin1(key.toHex().left(16)) + QStringLiteral(".journal");
}

// A journal: a header line "Tabrino in-place save <path size> <old size>
// <new size>", then the path in UTF-8, the old bytes and the new bytes.
const QByteArray kJournalMark = "Tabrino in-place save ";

QByteArray JournalBytes(const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes) {
    const QByteArray name = QFileInfo(path).absoluteFilePath().toUtf8();
    return kJournalMark + QByteArray::number(name.size()) + ' ' + QByteArray::number(oldBytes.size()) + ' ' +
           QByteArray::number(newBytes.size()) + '\n' + name + oldBytes + newBytes;
}

struct TJournal {
    QByteArray Old;
    QByteArray New;
};

std::optional<TJournal> ParseJournal(const QByteArray& bytes, const QString& path) {
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (!bytes.startsWith(kJournalMark) || lineEnd < 0) return std::nullopt;
    const QList<QByteArray> sizes = bytes.mid(kJournalMark.size(), lineEnd - kJournalMark.size()).split(' ');
    if (sizes.size() != 3) return std::nullopt;
    qsizetype size[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        size[i] = sizes[i].toLongLong(&ok);
        if (!ok || size[i] < 0) return std::nullopt;
    }
    const QByteArray body = bytes.mid(lineEnd + 1);
    if (body.size() != size[0] + size[1] + size[2]) return std::nullopt;
    if (body.first(size[0]) != QFileInfo(path).absoluteFilePath().toUtf8()) return std::nullopt;
    return TJournal{body.mid(size[0], size[1]), body.mid(size[0] + size[1], size[2])};
}

// True when every byte of `now` is the old or the new file's byte at its
// place, at a length an in-place save passes through: what a save cut off
// in the middle leaves, and not a change made by anyone else.
bool IsCutSave(const QByteArray& now, const TJournal& journal) {
    const qsizetype oldSize = journal.Old.size(), newSize = journal.New.size();
    if (now.size() < std::min(oldSize, newSize) || now.size() > std::max(oldSize, newSize)) return false;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const bool isNew = i < newSize && now[i] == journal.New[i];
        const bool isOld = i < oldSize && now[i] == journal.Old[i];
        if (!isNew && !isOld) return false;
    }
    return true;
}

enum class TInPlace { Allowed, Refused };

void WriteBytes(const QString& path, const QByteArray& bytes, const TWriteCheck& check, TInPlace inPlace);

// Writes the file over in place, for a folder that takes no temporary copy
// (`noCopy` says why). A journal of the old and the new bytes is kept first,
// so that a save cut off in the middle is completed at the next start.
// What grows the file is written past its old end first: on a full disk
// that fails and is cut off again, and the old text stays whole. The old
// bytes are then written over, which takes no new space.
void WriteInPlace(const QString& path, const QByteArray& bytes, const QString& noCopy) {
    auto fail = [&](const QString& reason, bool oldTextWhole) {
        throw TFileError(path, QCoreApplication::translate("TextFile",
                                                          "No temporary copy could be made beside it (%1), so it "
                                                          "was written in place, and that failed: %2\n\n%3")
                                   .arg(noCopy, reason,
                                        oldTextWhole ? QCoreApplication::translate("TextFile", "The file was left as it was.")
                                                     : QCoreApplication::translate("TextFile", "The file may now be incomplete.")));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fail(file.errorString(), true);
    const QByteArray oldBytes = file.readAll();
    if (file.error() != QFileDevice::NoError) fail(file.errorString(), true);
    const QString journal = JournalPath(path);
    const QString noJournal = QCoreApplication::translate("TextFile", "No journal of the save could be kept in %1.");
    if (journal.isEmpty()) fail(noJournal.arg(QStringLiteral("?")), true);
    try {
        QDir().mkpath(QFileInfo(journal).absolutePath());
        WriteBytes(journal, JournalBytes(path, oldBytes, bytes), {}, TInPlace::Refused);
    } catch (const TFileError& error) {
        fail(noJournal.arg(QDir::toNativeSeparators(QFileInfo(journal).absolutePath())) + QLatin1Char(' ') + error.Reason,
             true);
    }
    Reached(TInPlaceStep::JournalKept);
    const qint64 oldSize = oldBytes.size();
    if (bytes.size() > oldSize &&
        !(file.seek(oldSize) && WriteAll(file, QByteArrayView(bytes).sliced(oldSize)) && file.flush())) {
        const QString reason = file.errorString();
        if (file.resize(oldSize)) QFile::remove(journal);
        fail(reason, true);
    }
    Reached(TInPlaceStep::Grown);
    const auto overwritten = qsizetype(std::min<qint64>(oldSize, bytes.size()));
    bool written = file.seek(0) && WriteAll(file, QByteArrayView(bytes).first(overwritten)) && file.flush();
    if (written) Reached(TInPlaceStep::Overwritten);
    written = written && file.resize(bytes.size()) && file.flush();
    QString reason = file.errorString();
    if (written) Reached(TInPlaceStep::Cut);
    // close() forgets an earlier error, but reports its own.
    file.close();
    if (written && file.error() != QFileDevice::NoError) {
        written = false;
        reason = file.errorString();
    }
    if (written && !platform::SyncFile(path.toStdU16String())) {
        written = false;
        reason = QCoreApplication::translate("TextFile", "The file could not be written to the disk.");
    }
    // A failed save keeps its journal: the next start completes it.
    if (!written) fail(reason, false);
    Reached(TInPlaceStep::Synced);
    QFile::remove(journal);
}

// Writes the bytes atomically through a temporary copy, or, where allowed,
// in place where the folder takes no new file.
void WriteBytes(const QString& path, const QByteArray& bytes, const TWriteCheck& check, TInPlace inPlace) {
    // Renaming over a file succeeds whatever its own permissions say, so a
    // read-only file has to be refused here, as a plain write would be.
    if (platform::IsFileReadOnly(path.toStdU16String()))
        throw TFileError(path, QCoreApplication::translate("TextFile", "The file is read-only."));
    QFileInfo target(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (target.isSymLink() && target.exists()) target = QFileInfo(target.canonicalFilePath());
    const QString finalPath = target.absoluteFilePath();
    // Unbuffered, so that a full disk fails the write itself.
    QFile copy;
    if (!OpenCopy(copy, target)) {
        // A folder that takes no new file (a managed one, mode 555) may
        // still let its files be written.
        if (inPlace == TInPlace::Refused || !target.isFile() || !target.isWritable())
            throw TFileError(path, copy.errorString());
        if (check && !check()) throw TFileChanged(path);
        WriteInPlace(finalPath, bytes, copy.errorString());
        return;
    }
    const auto cancel = [&copy, &path](const QString& reason) {
        copy.close();
        copy.remove();
        throw TFileError(path, reason);
    };
    if (!WriteAll(copy, bytes) || !copy.flush() || copy.error() != QFileDevice::NoError) cancel(copy.errorString());
    copy.close();
    if (copy.error() != QFileDevice::NoError) cancel(copy.errorString());
    if (!platform::SyncFile(copy.fileName().toStdU16String()))
        cancel(QCoreApplication::translate("TextFile", "The file could not be written to the disk."));
    if (check && !check()) {
        copy.remove();
        throw TFileChanged(path);
    }
    if (!platform::RenameOver(copy.fileName().toStdU16String(), finalPath.toStdU16String()))
        cancel(QCoreApplication::translate("TextFile", "The new file could not take the place of the old one."));
    platform::SyncFolder(target.absolutePath().toStdU16String());
}

// The bytes of a regular file, or nothing and the reason when it cannot be
// read. A pipe or a device would block the start-up or never end.
std::optional<QByteArray> ReadBytes(const QString& path, QString& error) {
    if (!QFileInfo(path).isFile()) {
        error = QCoreApplication::translate("TextFile", "This is not a regular file.");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

TTextFileContent DecodeTextLines(const QByteArray& bytes) {
    TTextFileContent content;
    content.Lines = SplitLines(DecodeBody(bytes, content.Encoding));
    return content;
}

QByteArray EncodeTextLines(const QStringList& lines, TTextEncoding encoding, TCodePageEncoder encodeCodePage) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    if (encoding == TTextEncoding::SystemCodePage) {
        std::string bytes;
        // Text that begins with what reads as a byte-order mark ("ï»¿" or "ÿþ" in
        // Windows-1252, U+FEFF in UTF-8) would come back as another text; behind
        // a real mark it stays what it is.
        if (encodeCodePage(text.toStdU16String(), bytes) && !StartsWithByteOrderMark(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
        encoding = TTextEncoding::Utf8Bom;  // keep every character rather than lose some
    }
    // UTF-8 has no form for a lone surrogate, which a UTF-16 file can hold;
    // UTF-16 keeps it.
    if (encoding == TTextEncoding::Utf8Bom && HasLoneSurrogate(text)) encoding = TTextEncoding::Utf16LE;
    switch (encoding) {
    case TTextEncoding::Utf16LE: {
        QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encode(text);
    }
    case TTextEncoding::Utf16BE: {
        QStringEncoder encode(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        return encode(text);
    }
    default:
        return kUtf8Mark.toByteArray() + text.toUtf8();
    }
}

TTextFileContent ReadTextFile(const QString& path) {
    QString error;
    std::optional<QByteArray> bytes = ReadBytes(path, error);
    if (!bytes) throw TFileError(path, error);
    TTextFileContent content = DecodeTextLines(*bytes);
    content.Bytes = std::move(*bytes);
    return content;
}

std::optional<QByteArray> ReadFileBytes(const QString& path) {
    QString error;
    return ReadBytes(path, error);
}

QByteArray WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding,
                         const TWriteCheck& check) {
    const QByteArray bytes = EncodeTextLines(lines, encoding);
    WriteBytes(path, bytes, check, TInPlace::Allowed);
    return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes, const TWriteCheck& check) {
    WriteBytes(path, bytes, check, TInPlace::Allowed);
}

void SetInPlaceStepHook(TInPlaceStepHook hook) { inPlaceStepHook = hook; }

void CompleteCutSave(const QString& path) {
    const QString journal = JournalPath(path);
    if (journal.isEmpty()) return;
    const std::optional<QByteArray> journalBytes = ReadFileBytes(journal);
    if (!journalBytes) return;
    const std::optional<TJournal> saved = ParseJournal(*journalBytes, path);
    const std::optional<QByteArray> now = ReadFileBytes(path);
    if (saved && now && *now != saved->Old && *now != saved->New && IsCutSave(*now, *saved)) {
        try {
            WriteBytes(path, saved->New, {}, TInPlace::Allowed);
        } catch (const TFileError&) {
            return;  // tried again at the next start
        }
    }
    QFile::remove(journal);
}

void RemoveStaleCopies(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = CopyPrefix(target.fileName());
    const QRegularExpression copyName(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList copies =
        target.absoluteDir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& copy : copies) {
        if (!copy.isSymLink() && copyName.match(copy.fileName()).hasMatch() && copy.lastModified().toUTC() < stale)
            QFile::remove(copy.filePath());
    }
}
