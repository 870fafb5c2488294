/*
 * Checks the path and text helpers on sample strings, and each expected value traces how one
 * helper cuts or rewrites its input. The splits go by the last separator, the extensions by the
 * last dot, and the ampersand, backslash, trim and renames helpers are checked by their results.
 */
#include "config/TextHelpers.h"

#include <gtest/gtest.h>

TEST(TextHelpers, PathsSplitOnTheLastSeparator) {
    EXPECT_EQ(ExtractNameFromPath("/home/ann/notes.txt"), "notes.txt");
    // A trailing separator leaves nothing after it, so the name is empty.
    EXPECT_EQ(ExtractNameFromPath("/home/ann/"), "");
    EXPECT_EQ(ExtractNameFromPath("\"/opt/app/run.sh\""), "run.sh");
    // With no separator, the whole text comes back, including its trailing quote.
    EXPECT_EQ(ExtractNameFromPath("no-separator\""), "no-separator\"");
    EXPECT_EQ(ExtractFolderFromPath("\"/opt/app/run.sh\""), "/opt/app");
    EXPECT_EQ(ExtractFolderFromPath("/opt/app/run.sh"), "/opt/app");
    // With no separator, the folder is the whole text.
    EXPECT_EQ(ExtractFolderFromPath("plain"), "plain");
}

TEST(TextHelpers, Extensions) {
    EXPECT_EQ(RemoveExtension("archive.tar.gz"), "archive.tar");
    // A name without a dot gives an empty string, not the name itself.
    EXPECT_EQ(RemoveExtension("README"), "");
    EXPECT_EQ(ExtensionOfCommand("/opt/my app/run.sh -a -b"), "sh");
    EXPECT_EQ(ExtensionOfCommand("/usr/bin/gedit"), "");
    // The extension is the text after the last dot up to the next space, even if that dot sits in
    // a folder name. This one gives "2/bin/tool", and the space in "my app" above does not cut the
    // path.
    EXPECT_EQ(ExtensionOfCommand("/opt/v1.2/bin/tool"), "2/bin/tool");
    EXPECT_EQ(ExtensionOfCommand("/opt/v1.2/bin/tool --x"), "2/bin/tool");
    EXPECT_EQ(ExtensionOfCommand("run.py  "), "py");
}

TEST(TextHelpers, Ampersands) {
    EXPECT_EQ(DoubleAmpersands("Tom & Jerry && co"), "Tom && Jerry &&&& co");
    // Undoubling restores the original for empty text, a lone ampersand, an odd run of three and
    // ampersands at both ends.
    for (const QString s : {"", "&", "a&&&b", "&x&"})
        EXPECT_EQ(UndoubleAmpersands(DoubleAmpersands(s)), s) << s.toStdString();
}

TEST(TextHelpers, TextBetweenAndRemoveAll) {
    EXPECT_EQ(TextBetween("Tabrino114_5123.exe", "_", "."), "5123");
    // The end marker is searched only after the start marker, and here the only dot comes before
    // "_".
    EXPECT_EQ(TextBetween("a.b_c", "_", "."), "");
    EXPECT_EQ(TextBetween("abc", "x", "c"), "");
    EXPECT_EQ(RemoveAll("1.1.4", "."), "114");
    EXPECT_EQ(RemoveAll("aabb", "ab"), "");  // removal joins a new occurrence
    EXPECT_EQ(RemoveAll("text", ""), "text");
}

TEST(TextHelpers, BackslashesAndIndexOfValue) {
    EXPECT_EQ(DoubleBackslashes("C:\\a\\b"), "C:\\\\a\\\\b");
    // Each entry is name=value, split at the first '=' only, so "A=B=C" has the value "B=C" and
    // "X=" has an empty value.
    const QStringList renames{"Work=Jobs", "A=B=C", "X="};
    EXPECT_EQ(IndexOfValue(renames, "Jobs"), 0);
    EXPECT_EQ(IndexOfValue(renames, "B=C"), 1);
    EXPECT_EQ(IndexOfValue(renames, ""), 2);
    // Only values are matched, never names.
    EXPECT_EQ(IndexOfValue(renames, "Work"), -1);
}

TEST(TextHelpers, TrimBlanksTakesBlanksAndControlCharactersFromBothEnds) {
    EXPECT_EQ(TrimBlanks("  Work \t"), "Work");
    EXPECT_EQ(TrimBlanks("\x01My App\r\n"), "My App");
    // The NEL and BEL characters at the ends count as blanks too.
    EXPECT_EQ(TrimBlanks(QString::fromUtf16(u"\u0085a b\u0007")), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");
}
