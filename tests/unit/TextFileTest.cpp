#include "config/Errors.h"
#include "config/TextFile.h"

#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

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
    // A lone surrogate has no form in the code page; nothing is dropped.
    const QString lone = QString(QChar(0xD800)) + "x";
    const QByteArray bytes = EncodeTextLines({lone}, TTextEncoding::SystemCodePage);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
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
