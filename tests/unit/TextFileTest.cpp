#include "config/Errors.h"
#include "config/TextFile.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

TEST(TextFile, ByteOrderMarksPickTheEncodingAndAnyLineEndWorks) {
    struct Case {
        QByteArray bytes;
        TTextEncoding encoding;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", TTextEncoding::SystemCodePage},
        {"\xEF\xBB\xBF" "a\r\nb\nc\rd\r\n", TTextEncoding::Utf8Bom},
        {QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\n\0c\0\r\0d\0", 18), TTextEncoding::Utf16LE},
        {QByteArray("\xFE\xFF" "\0a\0\r\0\n\0b\0\n\0c\0\r\0d", 18), TTextEncoding::Utf16BE},
    };
    for (const Case& c : cases) {
        const TTextFileContent content = DecodeTextLines(c.bytes);
        EXPECT_EQ(content.Lines, (QStringList{"a", "b", "c", "d"})) << c.bytes.toHex().toStdString();
        EXPECT_EQ(content.Encoding, c.encoding);
    }
    EXPECT_EQ(DecodeTextLines("\r\n\r\nx").Lines, (QStringList{"", "", "x"}));
    EXPECT_EQ(DecodeTextLines("").Lines, QStringList());
}

TEST(TextFile, EveryEncodingRoundTripsAndUnfitTextFallsBackToUtf8WithMark) {
    const QStringList lines{QStringLiteral("Caf\u00E9 \u2615"), "", "plain"};
    for (TTextEncoding e : {TTextEncoding::SystemCodePage, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                            TTextEncoding::Utf16BE}) {
        const TTextFileContent back = DecodeTextLines(EncodeTextLines(lines, e));
        EXPECT_EQ(back.Lines, lines);
        EXPECT_EQ(back.Encoding, e);
    }
    EXPECT_EQ(EncodeTextLines({"a", "b"}, TTextEncoding::SystemCodePage), "a\r\nb\r\n");
    // A lone surrogate (a UTF-16 file may hold one) has no form in the code
    // page or in UTF-8: every encoding that is written keeps it.
    for (const QString& lone : {QString(QChar(0xD800)) + "x", "x" + QString(QChar(0xDC00))}) {
        for (TTextEncoding e : {TTextEncoding::SystemCodePage, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                                TTextEncoding::Utf16BE})
            EXPECT_EQ(DecodeTextLines(EncodeTextLines({lone, "y"}, e)).Lines, (QStringList{lone, "y"})) << int(e);
        EXPECT_TRUE(EncodeTextLines({lone}, TTextEncoding::SystemCodePage).startsWith("\xFF\xFE"));
    }
}

TEST(TextFile, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    dir.write("f.cfg", "old\r\n");
    WriteTextFile(dir.file("f.cfg"), {"new"}, TTextEncoding::SystemCodePage);
    EXPECT_EQ(dir.read("f.cfg"), "new\r\n");

    QFile::setPermissions(dir.file("f.cfg"), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_THROW(WriteTextFile(dir.file("f.cfg"), {"newer"}, TTextEncoding::SystemCodePage), TFileError);
    EXPECT_EQ(dir.read("f.cfg"), "new\r\n");
    EXPECT_THROW(WriteTextFile(dir.file("no/such/folder.cfg"), {"x"}, TTextEncoding::SystemCodePage), TFileError);
    EXPECT_THROW(ReadTextFile(dir.file("missing.cfg")), TFileError);
}

TEST(TextFile, OnlyTheFileBytesCarryAByteOrderMark) {
    // A text that begins with U+FFFE or U+FEFF keeps it, in every encoding,
    // and the rest of the file is not read byte-swapped because of it.
    for (const QChar lead : {QChar(0xFFFE), QChar(0xFEFF)}) {
        const QStringList lines{QString(lead) + "Caption||Folder||/x||0||G||", "second"};
        for (TTextEncoding e : {TTextEncoding::SystemCodePage, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                                TTextEncoding::Utf16BE}) {
            const TTextFileContent back = DecodeTextLines(EncodeTextLines(lines, e));
            EXPECT_EQ(back.Lines, lines) << int(e) << " " << int(lead.unicode());
            // A mark-less file cannot start with U+FEFF: it gets a real mark.
            const bool marked = e == TTextEncoding::SystemCodePage && lead == QChar(0xFEFF);
            EXPECT_EQ(back.Encoding, marked ? TTextEncoding::Utf8Bom : e);
        }
    }
}

TEST(TextFile, OnlyRegularFilesAreRead) {
    TempDir dir;
    // A pipe nobody writes to would block the reader for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.cfg")).constData(), 0600), 0);
    EXPECT_THROW(ReadTextFile(dir.file("pipe.cfg")), TFileError);
    EXPECT_THROW(ReadTextFile("/dev/zero"), TFileError);
    EXPECT_THROW(ReadTextFile(dir.path()), TFileError);
    dir.write("real.cfg", "a\r\n");
    ASSERT_TRUE(QFile::link(dir.file("real.cfg"), dir.file("link.cfg")));
    EXPECT_EQ(ReadTextFile(dir.file("link.cfg")).Lines, QStringList{"a"});
}

namespace {

// A real tmpfs of `bytes`, mounted over a fresh folder; tests skip where
// mounting is not allowed.
class TinyDisk {
public:
    explicit TinyDisk(int bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }
    QString file(const QString& name) const { return dir_.file(name); }
    // Fills the disk until `left` bytes stay free (rounded to whole pages).
    void fill(qint64 left) const {
        QFile filler(file("filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray page(4096, 'f');
        while (QStorageInfo(dir_.path()).bytesAvailable() > left && filler.write(page) == page.size()) {}
    }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace

TEST(TextFile, AFullDiskLeavesTheOldFileWhole) {
    // The old file: 3,926 bytes of lines. The new one needs more than the disk
    // holds, full (nothing free) or nearly full (one page free): the write
    // must fail with an error and never replace the old file.
    QStringList oldLines;
    while (oldLines.join("\r\n").size() < 3900) oldLines << QStringLiteral("Button %1||Folder||/srv/%1||0||G||").arg(oldLines.size());
    QStringList newLines = oldLines;
    for (int i = 0; i < 200; ++i) newLines << QStringLiteral("More %1||Folder||/srv/more/%1||0||G||").arg(i);
    for (const qint64 left : {qint64(0), qint64(4096)}) {
        TinyDisk disk(16 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
        const QString path = disk.file("Buttons.cfg");
        WriteTextFile(path, oldLines, TTextEncoding::SystemCodePage);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        disk.fill(left);
        EXPECT_THROW(WriteTextFile(path, newLines, TTextEncoding::SystemCodePage), TFileError) << left;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << left;
        f.close();
        // No temporary file is left behind to fill the disk further.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
                  (QStringList{"Buttons.cfg", "filler"}));
    }
}
