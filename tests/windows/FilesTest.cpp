// The read-only flag and the silent delete through the shell.
#include "platform/platform.h"
#include "platform/windows/default_buttons_win.h"
#include "platform/windows/win_text.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using platform::detail::T;

namespace {

TEST(Files, ReadOnlyFlag) {
    TempFolder folder;
    folder.write(L"plain.cfg");
    folder.write(L"locked.cfg");
    // Two otherwise identical files, only one of them flagged, so the plain one serves as the
    // control.
    ASSERT_TRUE(SetFileAttributesW(folder.file(L"locked.cfg").c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_TRUE(platform::IsFileReadOnly(T(folder.file(L"locked.cfg"))));
    EXPECT_FALSE(platform::IsFileReadOnly(T(folder.file(L"plain.cfg"))));
    // A missing file counts as not read-only rather than as an error.
    EXPECT_FALSE(platform::IsFileReadOnly(T(folder.file(L"missing.cfg"))));
}

TEST(Files, DeleteWithWildcardTakesFilesOnly) {
    TempFolder folder;
    folder.write(L"TabrinoSetup110.exe", "old");
    folder.write(L"TabrinoSetup112.exe", "newer");
    folder.write(L"notes.txt", "keep");
    folder.makeFolder(L"kept.exe");
    // A folder whose name matches the pattern, with a file inside: the wildcard delete must skip
    // folders and must not descend into them.
    folder.write(L"kept.exe\\inner.exe", "keep");

    // The pattern is passed in the file name, and both installer files match *.exe.
    EXPECT_TRUE(platform::DeleteFileSilently(T(folder.file(L"*.exe"))));
    EXPECT_FALSE(folder.exists(L"TabrinoSetup110.exe"));
    EXPECT_FALSE(folder.exists(L"TabrinoSetup112.exe"));
    EXPECT_TRUE(folder.exists(L"notes.txt"));
    EXPECT_TRUE(folder.exists(L"kept.exe\\inner.exe"));
}

TEST(Files, DeleteOneFileByName) {
    TempFolder folder;
    folder.write(L"a.txt");
    folder.write(L"b.txt");
    EXPECT_TRUE(platform::DeleteFileSilently(T(folder.file(L"a.txt"))));
    EXPECT_FALSE(folder.exists(L"a.txt"));
    EXPECT_TRUE(folder.exists(L"b.txt"));
}

// The first start's buttons: each shortcut when present, else its program.
// Shortcut files are read only this far; what is no file gives nothing.
TEST(Files, ReadRegularFileReadsAtMostTheLimit) {
    TempFolder folder;
    folder.write(L"news.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    folder.makeFolder(L"folder.url");
    std::string bytes;
    // A limit of 18 stops right after the 18 characters of [InternetShortcut].
    EXPECT_TRUE(platform::ReadRegularFile(T(folder.file(L"news.url")), 18, bytes));
    EXPECT_EQ(bytes, "[InternetShortcut]");
    EXPECT_TRUE(platform::ReadRegularFile(T(folder.file(L"news.url")), 1000, bytes));
    // 46 is the whole file: 18 for the section line, 2 for CRLF, 24 for the URL line and 2 more
    // for its CRLF.
    EXPECT_EQ(bytes.size(), 46u);
    for (const wchar_t* name : {L"folder.url", L"missing.url"}) {
        bytes = "old";
        // A folder and a missing name both fail, and the output is emptied rather than left
        // holding the old text.
        EXPECT_FALSE(platform::ReadRegularFile(T(folder.file(name)), 1000, bytes));
        EXPECT_TRUE(bytes.empty());
    }
    // A pipe path is no regular file and is refused as well.
    EXPECT_FALSE(platform::ReadRegularFile(u"\\\\.\\pipe\\tabrino-no-such-pipe", 1000, bytes));
}

TEST(Files, RenameOverReplacesTheFileWholeAndSyncFileFlushesIt) {
    TempFolder folder;
    folder.write(L"Buttons.cfg", "old");
    folder.write(L".Buttons.cfg.tabrino-save-AbCdEf", "new");
    EXPECT_TRUE(platform::SyncFile(T(folder.file(L".Buttons.cfg.tabrino-save-AbCdEf"))));
    // RenameOver replaces the existing target whole, and afterwards the source name is gone.
    EXPECT_TRUE(platform::RenameOver(T(folder.file(L".Buttons.cfg.tabrino-save-AbCdEf")), T(folder.file(L"Buttons.cfg"))));
    EXPECT_FALSE(folder.exists(L".Buttons.cfg.tabrino-save-AbCdEf"));
    std::string bytes;
    EXPECT_TRUE(platform::ReadRegularFile(T(folder.file(L"Buttons.cfg")), 100, bytes));
    EXPECT_EQ(bytes, "new");
    // With no source file the rename fails.
    EXPECT_FALSE(platform::RenameOver(T(folder.file(L"missing.cfg")), T(folder.file(L"Buttons.cfg"))));
    EXPECT_FALSE(platform::SyncFile(T(folder.file(L"missing.cfg"))));
}

TEST(DefaultButtons, ShortcutsWhenPresentProgramsOtherwise) {
    // The fallback buttons point at these fixed system paths, so the test needs them present.
    ASSERT_NE(GetFileAttributesW(L"C:\\Windows\\notepad.exe"), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesW(L"C:\\Windows\\explorer.exe"), INVALID_FILE_ATTRIBUTES);
    TempFolder data;
    data.makeFolder(L"Microsoft\\Windows\\Start Menu\\Programs\\Accessories");
    data.makeFolder(L"Microsoft\\Windows\\Start Menu\\Programs\\System Tools");
    data.write(L"Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\Notepad.lnk");
    data.write(L"Microsoft\\Windows\\Start Menu\\Programs\\System Tools\\Task Manager.lnk");

    // Searched with the given folder as the data root: Notepad and Task Manager are found as
    // shortcuts and become app buttons at the shortcut path, while Explorer has no shortcut here
    // and is always its program, giving the order Notepad, Explorer, Task Manager.
    const auto buttons = platform::detail::FindDefaultButtonsIn(T(data.path()));
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].Caption, u"Notepad");
    EXPECT_EQ(buttons[0].Location, T(data.path()) + u"\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\Notepad.lnk");
    EXPECT_TRUE(buttons[0].IsApp);
    EXPECT_EQ(buttons[1].Caption, u"Explorer");
    EXPECT_EQ(buttons[1].Location, u"C:\\Windows\\explorer.exe");
    EXPECT_FALSE(buttons[1].IsApp);
    EXPECT_EQ(buttons[2].Caption, u"Task Manager");
    EXPECT_TRUE(buttons[2].IsApp);

    // In a folder that does not exist no shortcut is found: Notepad falls back to its program, and
    // Task Manager is dropped entirely, leaving two buttons.
    const auto fallbacks = platform::detail::FindDefaultButtonsIn(T(data.path() + L"\\nothing here"));
    ASSERT_EQ(fallbacks.size(), 2u);
    EXPECT_EQ(fallbacks[0].Caption, u"Notepad");
    EXPECT_EQ(fallbacks[0].Location, u"C:\\Windows\\notepad.exe");
    EXPECT_FALSE(fallbacks[0].IsApp);
    EXPECT_EQ(fallbacks[1].Caption, u"Explorer");
}

}  // namespace
