#include "config/Errors.h"
#include "config/TextFile.h"

#include "TempDir.h"
#include "TinyDisk.h"
#include "WithoutRootRights.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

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

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `count` button lines: "<prefix> 0||Folder||/srv/<prefix>/0||0||G||", ...
QStringList ButtonLines(const QString& prefix, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << QStringLiteral("%1 %2||Folder||/srv/%1/%2||0||G||").arg(prefix).arg(i);
    return lines;
}

}  // namespace

TEST(TextFile, AFullDiskLeavesTheOldFileWhole) {
    // The old file: about 3,900 bytes of lines. The new one needs more than the disk
    // holds, full (nothing free) or nearly full (one page free): the write
    // must fail with an error and never replace the old file.
    const QStringList oldLines = ButtonLines("Button", 90);
    const QStringList newLines = oldLines + ButtonLines("More", 200);
    for (const qint64 left : {qint64(0), qint64(4096)}) {
        TinyDisk disk(16 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
        const QString path = disk.file("Buttons.cfg");
        WriteTextFile(path, oldLines, TTextEncoding::SystemCodePage);
        const QByteArray before = Contents(path);
        disk.fill(left);
        // The system's own reason, also when the first part of the text still
        // fitted and only a later write failed.
        try {
            WriteTextFile(path, newLines, TTextEncoding::SystemCodePage);
            ADD_FAILURE() << "the write succeeded with " << left << " bytes free";
        } catch (const TFileError& error) {
            EXPECT_EQ(error.Reason, "No space left on device") << left;
        }
        EXPECT_EQ(Contents(path), before) << left;
        // No temporary file is left behind to fill the disk further.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
                  (QStringList{"Buttons.cfg", "filler"}));
    }
}

namespace {

// Windows-1252 for the characters the cases use: ASCII and U+00A0..U+00FF,
// one byte each; anything else does not fit.
bool EncodeWindows1252(const std::u16string& text, std::string& bytes) {
    bytes.clear();
    for (const char16_t c : text) {
        if (c >= 0x80 && (c < 0xA0 || c > 0xFF)) return false;
        bytes += char(c);
    }
    return true;
}

}  // namespace

TEST(TextFile, AMarkLessFileNeverBeginsWithWhatReadsAsAByteOrderMark) {
    struct Case {
        QString first;  // the first line; a second follows
        bool marked;    // written as UTF-8 with a mark
    };
    const Case cases[] = {
        {QStringLiteral("\u00FF\u00FEMail||Folder||/m||0||G||"), true},    // FF FE: UTF-16 LE
        {QStringLiteral("\u00FE\u00FFMail||Folder||/m||0||G||"), true},    // FE FF: UTF-16 BE
        {QStringLiteral("\u00EF\u00BB\u00BFMail||Folder||/m||0||G||"), true},  // EF BB BF: UTF-8
        {QStringLiteral("\u00FF\u00FE"), true},
        {QStringLiteral("\u00FF"), false},
        {QStringLiteral("\u00FE"), false},
        {QStringLiteral("\u00EF\u00BB"), false},
        {QStringLiteral("\u00FFx\u00FE"), false},
        {QStringLiteral(" \u00FF\u00FE"), false},
        {QStringLiteral("Caf\u00E9||Folder||/c||0||G||"), false},
        {QStringLiteral("\u00FE\u00FE"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        const QStringList lines{c.first, QStringLiteral("Notes||Folder||/n||0||G||")};
        const QByteArray bytes = EncodeTextLines(lines, TTextEncoding::SystemCodePage, EncodeWindows1252);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.marked) << c.first.toStdString();
        if (!c.marked) {
            std::string plain;
            ASSERT_TRUE(EncodeWindows1252(lines.join("\r\n").append("\r\n").toStdU16String(), plain));
            EXPECT_EQ(bytes.toStdString(), plain) << c.first.toStdString();
        }
        // What is written reads back as it was.
        EXPECT_EQ(DecodeTextLines(bytes).Lines, lines) << c.first.toStdString();
    }
    // The system's own code page: UTF-8 here, where only U+FEFF reads as a mark.
    EXPECT_TRUE(EncodeTextLines({QStringLiteral("\uFEFFx")}, TTextEncoding::SystemCodePage).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(EncodeTextLines({QStringLiteral("\u00FF\u00FE")}, TTextEncoding::SystemCodePage), "\xC3\xBF\xC3\xBE\r\n");
}

TEST(TextFile, AFolderThatTakesNoNewFileHasItsFilesWrittenInPlace) {
    TempDir dir;
    dir.write("Buttons.cfg", "old line\r\n");
    const QString folder = dir.file("managed");
    ASSERT_TRUE(QDir(dir.path()).mkdir("managed"));
    const QString path = folder + "/Buttons.cfg";
    ASSERT_TRUE(QFile::copy(dir.file("Buttons.cfg"), path));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        const WithoutRootRights asAUser;
        // Longer, then shorter than what the file held.
        WriteTextFile(path, {"a longer first line", "second"}, TTextEncoding::SystemCodePage);
        EXPECT_EQ(dir.read("managed/Buttons.cfg"), "a longer first line\r\nsecond\r\n");
        WriteTextFile(path, {"short"}, TTextEncoding::SystemCodePage);
        EXPECT_EQ(dir.read("managed/Buttons.cfg"), "short\r\n");
        // A new file cannot be made there at all.
        EXPECT_THROW(WriteTextFile(folder + "/Settings.cfg", {"x"}, TTextEncoding::SystemCodePage), TFileError);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Buttons.cfg"});
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(TextFile, WritingInPlaceOnAFullDiskLeavesTheOldFileWholeAndSaysSo) {
    TinyDisk disk(16 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const QStringList oldLines = ButtonLines("Button", 60);
    const QString path = disk.file("Buttons.cfg");
    WriteTextFile(path, oldLines, TTextEncoding::SystemCodePage);
    const QByteArray before = Contents(path);
    disk.fill(0);
    ASSERT_EQ(::chmod(QFile::encodeName(disk.path()).constData(), 0555), 0);
    {
        const WithoutRootRights asAUser;
        try {
            WriteTextFile(path, oldLines + ButtonLines("More", 200), TTextEncoding::SystemCodePage);
            ADD_FAILURE() << "the write succeeded on a full disk";
        } catch (const TFileError& error) {
            EXPECT_TRUE(error.Reason.contains("written in place")) << error.Reason.toStdString();
            EXPECT_TRUE(error.Reason.contains("No space left on device")) << error.Reason.toStdString();
            EXPECT_TRUE(error.Reason.endsWith("The file was left as it was.")) << error.Reason.toStdString();
        }
        EXPECT_EQ(Contents(path), before);
        // Writing less takes no new space: that still works.
        WriteTextFile(path, oldLines.mid(0, 10), TTextEncoding::SystemCodePage);
        EXPECT_EQ(ReadTextFile(path).Lines, oldLines.mid(0, 10));
    }
    ::chmod(QFile::encodeName(disk.path()).constData(), 0755);
}

TEST(TextFile, StaleTemporaryCopiesOfTheFileAreRemoved) {
    TempDir dir;
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    struct Case {
        QString name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"Buttons.cfg.AbCdEf", true, true},
        {"Buttons.cfg.qwerty", true, true},
        {"Buttons.cfg.XyZabc", false, false},  // a save under way elsewhere
        {"Buttons.cfg", true, false},
        {"Buttons.cfg.AbCdEfG", true, false},
        {"Buttons.cfg.AbC-Ef", true, false},
        {"Buttons.cfg.bak", true, false},
        {"Settings.cfg.AbCdEf", true, false},
        {"xButtons.cfg.AbCdEf", true, false},
    };
    for (const Case& c : cases) {
        dir.write(c.name, "x");
        if (c.old) {
            QFile f(dir.file(c.name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("Buttons.cfg.Folder"));
    const timeval times[2] = {{old.toSecsSinceEpoch(), 0}, {old.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(dir.file("Buttons.cfg.Folder")).constData(), times), 0);
    RemoveStaleCopies(dir.file("Buttons.cfg"));
    for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(dir.file(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file("Buttons.cfg.Folder")).isDir());
}
