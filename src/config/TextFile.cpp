#include "config/TextFile.h"

#include "config/Errors.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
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

// Writes the file over in place, for a folder that takes no temporary copy
// (`noCopy` says why). What grows the file is written past its old end
// first: on a full disk that fails and is cut off again, and the old text
// stays whole. The old bytes are then written over, which takes no new
// space.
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
    const qint64 oldSize = file.size();
    if (bytes.size() > oldSize &&
        !(file.seek(oldSize) && WriteAll(file, QByteArrayView(bytes).sliced(oldSize)) && file.flush())) {
        const QString reason = file.errorString();
        file.resize(oldSize);
        fail(reason, true);
    }
    const auto overwritten = qsizetype(std::min<qint64>(oldSize, bytes.size()));
    bool written = file.seek(0) && WriteAll(file, QByteArrayView(bytes).first(overwritten)) &&
                   file.resize(bytes.size()) && file.flush();
    QString reason = file.errorString();
    // close() forgets an earlier error, but reports its own.
    file.close();
    if (written && file.error() != QFileDevice::NoError) {
        written = false;
        reason = file.errorString();
    }
    if (!written) fail(reason, false);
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
    // Renaming over a file succeeds whatever its own permissions say, so a
    // read-only file has to be refused here, as a plain write would be.
    if (platform::IsFileReadOnly(path.toStdU16String()))
        throw TFileError(path, QCoreApplication::translate("TextFile", "The file is read-only."));
    const QByteArray bytes = EncodeTextLines(lines, encoding);
    // Unbuffered, so that a full disk fails the write itself: a failed flush
    // of QSaveFile's own buffer does not stop commit() from renaming a cut
    // file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A folder that takes no new file (a managed one, mode 555) may
        // still let its files be written.
        const QFileInfo target(path);
        if (!target.isFile() || !target.isWritable()) throw TFileError(path, file.errorString());
        if (check && !check()) throw TFileChanged(path);
        WriteInPlace(path, bytes, file.errorString());
        return bytes;
    }
    if (!WriteAll(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TFileError(path, reason);
    }
    if (check && !check()) {
        file.cancelWriting();
        throw TFileChanged(path);
    }
    if (!file.commit()) throw TFileError(path, file.errorString());
    platform::SyncFolder(QFileInfo(path).absolutePath().toStdU16String());
    return bytes;
}

void RemoveStaleCopies(const QString& path) {
    const QFileInfo target(path);
    const QRegularExpression copyName(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    QDir folder = target.absoluteDir();
    const QFileInfoList copies = folder.entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& copy : copies) {
        if (!copy.isSymLink() && copyName.match(copy.fileName()).hasMatch() && copy.lastModified().toUTC() < stale)
            QFile::remove(copy.filePath());
    }
}
