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
#include <sys/wait.h>
#include <csignal>
#include <optional>
#include <unistd.h>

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
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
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
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Buttons.cfg"});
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

namespace {

// The name of the temporary copy that a real save of `path` makes, taken
// the moment before it would replace the file.
QString CopyNameOfASave(const QString& path) {
    QStringList names;
    const QDir folder = QFileInfo(path).absoluteDir();
    try {
        WriteTextFile(path, {"x"}, TTextEncoding::SystemCodePage, [&] {
            names = folder.entryList(QDir::Files | QDir::Hidden);
            return false;
        });
    } catch (const TFileChanged&) {
    }
    names.removeAll(QFileInfo(path).fileName());
    return names.size() == 1 ? names.first() : QString();
}

void MakeOld(const QString& path) {
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
}

}  // namespace

TEST(TextFile, OnlyTabrinosOwnStaleTemporaryCopiesAreRemoved) {
    TempDir dir;
    dir.write("Buttons.cfg", "kept\r\n");
    const QString copy = CopyNameOfASave(dir.file("Buttons.cfg"));
    ASSERT_FALSE(copy.isEmpty());
    // The save's own copy went with the refused save.
    ASSERT_FALSE(QFileInfo::exists(dir.file(copy)));
    const QString prefix = copy.chopped(6);
    struct Case {
        QString name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {copy, true, true},                      // a copy a cut-off save left
        {prefix + "Q1w2E3", true, true},
        {prefix + "XyZabc", false, false},       // a save under way elsewhere
        {"Buttons.cfg.backup", true, false},     // the user's own copies
        {"Settings.cfg.before", true, false},
        {"Buttons.cfg.bak", true, false},
        {"Buttons.cfg.AbCdEf", true, false},
        {"Buttons.cfg", true, false},
        {prefix + "AbCdEfG", true, false},
        {prefix + "AbC-Ef", true, false},
        {"x" + copy, true, false},
    };
    for (const Case& c : cases) {
        dir.write(c.name, "x");
        if (c.old) MakeOld(dir.file(c.name));
    }
    // A folder or a link of that name is no copy.
    ASSERT_TRUE(QDir(dir.path()).mkdir(prefix + "FoLdEr"));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const timeval times[2] = {{old.toSecsSinceEpoch(), 0}, {old.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(dir.file(prefix + "FoLdEr")).constData(), times), 0);
    ASSERT_TRUE(QFile::link(dir.file("Buttons.cfg.bak"), dir.file(prefix + "LiNkEd")));
    RemoveStaleCopies(dir.file("Buttons.cfg"));
    RemoveStaleCopies(dir.file("Settings.cfg"));
    for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(dir.file(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file(prefix + "FoLdEr")).isDir());
    EXPECT_TRUE(QFileInfo(dir.file(prefix + "LiNkEd")).isSymLink());
}

TEST(TextFile, ASaveKeepsTheFilesPermissionsAndWritesThroughALink) {
    TempDir dir;
    dir.write("Buttons.cfg", "old\r\n");
    ASSERT_TRUE(QFile::setPermissions(dir.file("Buttons.cfg"), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(dir.file("Buttons.cfg"), dir.file("Link.cfg")));
    WriteTextFile(dir.file("Link.cfg"), {"new"}, TTextEncoding::SystemCodePage);
    EXPECT_TRUE(QFileInfo(dir.file("Link.cfg")).isSymLink());
    EXPECT_EQ(dir.read("Buttons.cfg"), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("Buttons.cfg")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"Buttons.cfg", "Link.cfg"}));
}

namespace {

TInPlaceStep killAt;

void KillAtStep(TInPlaceStep step) {
    if (step == killAt) ::raise(SIGKILL);
}

QStringList JournalFiles() {
    return QDir(qEnvironmentVariable("XDG_STATE_HOME") + "/Tabrino").entryList({"*.journal"}, QDir::Files);
}

}  // namespace

TEST(TextFile, AnInPlaceSaveKilledAtAnyStepIsCompletedAtTheNextStart) {
    struct Case {
        const char* what;
        QStringList oldLines, newLines;
    };
    const Case texts[] = {
        {"shorter", ButtonLines("Button", 40), ButtonLines("Other", 3)},
        {"longer", ButtonLines("Button", 3), ButtonLines("Other", 40)},
    };
    struct Step {
        std::optional<TInPlaceStep> kill;
        bool changed[2];  // the file holds the new text in the end (shorter, longer)
    };
    // Killed before the file was touched, the old text stays; killed after,
    // the save is completed.
    const Step steps[] = {
        {TInPlaceStep::JournalKept, {false, false}}, {TInPlaceStep::Grown, {false, true}},
        {TInPlaceStep::Overwritten, {true, true}},   {TInPlaceStep::Cut, {true, true}},
        {TInPlaceStep::Synced, {true, true}},        {std::nullopt, {true, true}},
    };
    for (int t = 0; t < 2; ++t) {
        const Case& text = texts[t];
        for (const Step& step : steps) {
            const std::string name = std::string(text.what) + " step " + std::to_string(step.kill ? int(*step.kill) : -1);
            TempDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkdir("managed"));
            const QString folder = dir.file("managed");
            const QString path = folder + "/Buttons.cfg";
            WriteTextFile(path, text.oldLines, TTextEncoding::SystemCodePage);
            const QByteArray oldBytes = Contents(path);
            const QByteArray newBytes = EncodeTextLines(text.newLines, TTextEncoding::SystemCodePage);
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            {
                const WithoutRootRights asAUser;
                // The save runs in a process of its own, killed at the step.
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    if (step.kill) {
                        killAt = *step.kill;
                        SetInPlaceStepHook(KillAtStep);
                    }
                    try {
                        WriteTextFile(path, text.newLines, TTextEncoding::SystemCodePage);
                    } catch (...) {
                        ::_exit(3);
                    }
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                EXPECT_EQ(step.kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                                    : WIFEXITED(status) && WEXITSTATUS(status) == 0,
                          true)
                    << name;
                // Between writing over the old text and cutting its tail
                // the file is torn.
                if (step.kill == TInPlaceStep::Overwritten && text.newLines.size() < text.oldLines.size()) {
                    EXPECT_NE(Contents(path), oldBytes) << name;
                    EXPECT_NE(Contents(path), newBytes) << name;
                }
                // The next start.
                CompleteCutSave(path);
            }
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            EXPECT_EQ(Contents(path), step.changed[t] ? newBytes : oldBytes) << name;
            EXPECT_EQ(JournalFiles(), QStringList()) << name;
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Buttons.cfg"}) << name;
        }
    }
}

TEST(TextFile, AJournalLeavesAFileChangedByAnyoneElseAlone) {
    TempDir dir;
    const QString path = dir.file("Buttons.cfg");
    dir.write("Buttons.cfg", "A 0||Folder||/a||0||G||\r\nA 1||Folder||/a||0||G||\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    {
        const WithoutRootRights asAUser;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAt = TInPlaceStep::Overwritten;
            SetInPlaceStepHook(KillAtStep);
            WriteTextFile(path, {"B"}, TTextEncoding::SystemCodePage);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(JournalFiles().size(), 1);
        // Another program writes the file before the next start.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Changed elsewhere||Folder||/c||0||G||\r\n");
        file.close();
        CompleteCutSave(path);
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    EXPECT_EQ(dir.read("Buttons.cfg"), "Changed elsewhere||Folder||/c||0||G||\r\n");
    EXPECT_EQ(JournalFiles(), QStringList());
}
