#include "config/TextFile.h"

#include "config/Errors.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A byte-order mark is taken from the file's bytes only: these decoders keep
// a leading U+FEFF or U+FFFE of the text as the character it is.
constexpr auto kKeepMarks = QStringConverter::Flag::ConvertInitialBom;

QString FromUtf16(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString DecodeBody(const QByteArray& bytes, TTextEncoding& encoding) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = TTextEncoding::Utf8Bom;
        QStringDecoder decode(QStringConverter::Utf8, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = TTextEncoding::Utf16LE;
        QStringDecoder decode(QStringConverter::Utf16LE, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        encoding = TTextEncoding::Utf16BE;
        QStringDecoder decode(QStringConverter::Utf16BE, kKeepMarks);
        return decode(QByteArrayView(bytes).sliced(2));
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

}  // namespace

TTextFileContent DecodeTextLines(const QByteArray& bytes) {
    TTextFileContent content;
    content.Lines = SplitLines(DecodeBody(bytes, content.Encoding));
    return content;
}

QByteArray EncodeTextLines(const QStringList& lines, TTextEncoding encoding) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // A text that starts with U+FEFF would read back as a file with a
    // UTF-8 mark; behind a real mark it stays a character.
    if (encoding == TTextEncoding::SystemCodePage && !text.startsWith(QChar(0xFEFF))) {
        std::string bytes;
        if (platform::EncodeSystemCodePage(text.toStdU16String(), bytes))
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
        encoding = TTextEncoding::Utf8Bom;  // keep every character rather than lose some
    }
    if (encoding == TTextEncoding::SystemCodePage) encoding = TTextEncoding::Utf8Bom;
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
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
}

TTextFileContent ReadTextFile(const QString& path) {
    // A pipe or a device would block the start-up or never end.
    if (!QFileInfo(path).isFile()) throw TFileError(path, QStringLiteral("This is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw TFileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw TFileError(path, file.errorString());
    return DecodeTextLines(bytes);
}

void WriteTextFile(const QString& path, const QStringList& lines, TTextEncoding encoding) {
    // Renaming over a file succeeds whatever its own permissions say, so a
    // read-only file has to be refused here, as a plain write would be.
    if (platform::IsFileReadOnly(path.toStdU16String()))
        throw TFileError(path, QStringLiteral("The file is read-only."));
    const QByteArray bytes = EncodeTextLines(lines, encoding);
    // Unbuffered, so that a full disk fails the write itself: a failed flush
    // of QSaveFile's own buffer does not stop commit() from renaming a cut
    // file over the old one.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TFileError(path, reason);
    }
    if (!file.commit()) throw TFileError(path, file.errorString());
    platform::SyncFolder(QFileInfo(path).absolutePath().toStdU16String());
}
