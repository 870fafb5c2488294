// Folders: the temporary folder and its fallbacks, the shell folders.
#include "platform/platform.h"
#include "platform/windows/folders_win.h"
#include "platform/windows/win_text.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

using platform::Text;
using platform::detail::T;
using platform::detail::W;

namespace {

// The INVALID_FILE_ATTRIBUTES test must come first: that value has every bit set, the directory
// bit included, so a missing path would otherwise count as a folder.
bool IsFolder(const Text& path) {
    const DWORD attributes = GetFileAttributesW(W(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Sets TMP and TEMP (which the system's temporary folder comes from) for
// one test.
class ScopedTempVariables {
public:
    // The loop handles TMP and then TEMP, so saved_[0] is TMP and saved_[1] is TEMP, the order the
    // destructor depends on. A length of zero means the variable was not set and is stored as
    // nullopt.
    explicit ScopedTempVariables(const std::wstring& value) {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            wchar_t old[32767];
            const DWORD length = GetEnvironmentVariableW(name, old, 32767);
            saved_.push_back(length ? std::optional<std::wstring>(old) : std::nullopt);
            SetEnvironmentVariableW(name, value.c_str());
        }
    }
    ~ScopedTempVariables() {
        // Passing nullptr removes a variable that was unset before, instead of leaving it set to
        // an empty value.
        SetEnvironmentVariableW(L"TMP", saved_[0] ? saved_[0]->c_str() : nullptr);
        SetEnvironmentVariableW(L"TEMP", saved_[1] ? saved_[1]->c_str() : nullptr);
    }

private:
    std::vector<std::optional<std::wstring>> saved_;
};

// The plain system temporary folder is returned with a trailing backslash and already exists on
// disk.
TEST(TempFolder, IsTheSystemsFolderEndingInABackslash) {
    const Text folder = platform::GetTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'\\');
    EXPECT_TRUE(IsFolder(folder));
}

// Both variables name a folder two levels below the scratch root, and neither level exists yet.
// GetTempFolder is expected to return that path with a backslash added, and the folder must exist
// afterwards.
TEST(TempFolder, MissingSystemFolderIsCreated) {
    TempFolder root;
    const std::wstring missing = root.file(L"not yet\\there");
    ScopedTempVariables variables(missing);
    EXPECT_EQ(platform::GetTempFolder(), T(missing + L"\\"));
    EXPECT_TRUE(IsFolder(T(missing)));
}

// A regular file stands where a parent folder should be, so the folder below it cannot be created.
// The expected result is TEMP inside the Windows folder, with the backslash applied before the
// name is appended.
TEST(TempFolder, FolderThatCannotBeMadeFallsBackToWindowsTemp) {
    TempFolder root;
    root.write(L"a file");
    ScopedTempVariables variables(root.file(L"a file\\temp"));
    const Text expected = T(platform::detail::WithBackslash(platform::detail::GetWindowsFolder()) + L"TEMP\\");
    EXPECT_EQ(platform::GetTempFolder(), expected);
    EXPECT_TRUE(IsFolder(expected));
}

// A drive path gives its letter and colon, a server path gives the \\server\share prefix, and a
// relative path gives an empty string.
TEST(Folders, DriveOfAPath) {
    EXPECT_EQ(platform::detail::ExtractFileDrive(L"C:\\Windows\\TEMP"), L"C:");
    EXPECT_EQ(platform::detail::ExtractFileDrive(L"\\\\server\\share\\Windows\\TEMP"), L"\\\\server\\share");
    EXPECT_EQ(platform::detail::ExtractFileDrive(L"Windows\\TEMP"), L"");
}

// Unlike the temporary folder, these shell folders come without a trailing backslash. Each
// char16_t is narrowed to char only for the failure message.
TEST(Folders, ShellFoldersHaveNoTrailingBackslash) {
    for (const Text& folder : {platform::GetSpecialFolder(platform::SpecialFolder::CommonAppData),
                               platform::GetSpecialFolder(platform::SpecialFolder::UserAppData),
                               platform::GetLocalAppDataFolder()}) {
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(folder.back(), u'\\') << std::string(folder.begin(), folder.end());
        EXPECT_TRUE(IsFolder(folder));
    }
    // The all-users and per-user data folders must be different folders.
    EXPECT_NE(platform::GetSpecialFolder(platform::SpecialFolder::CommonAppData),
              platform::GetSpecialFolder(platform::SpecialFolder::UserAppData));
}

TEST(Folders, TheStateFolderIsTabrinoInTheLocalDataFolder) {
    EXPECT_EQ(platform::GetStateFolder(), platform::GetLocalAppDataFolder() + u"\\Tabrino");
}

// The order matters: the all-users Programs folder comes first and the per-user one second.
TEST(Folders, ApplicationFoldersAreTheTwoStartMenuProgramFolders) {
    const std::vector<Text> expected = {
        platform::GetSpecialFolder(platform::SpecialFolder::CommonAppData) + u"\\Microsoft\\Windows\\Start Menu\\Programs",
        platform::GetSpecialFolder(platform::SpecialFolder::UserAppData) + u"\\Microsoft\\Windows\\Start Menu\\Programs",
    };
    EXPECT_EQ(platform::GetApplicationFolders(), expected);
}

// The folder ends in a backslash and is an exact prefix of the program file, so what is left after
// it is the bare name of the test executable.
TEST(Folders, ProgramFolderHoldsTheProgramFile) {
    const Text folder = platform::GetProgramFolder();
    const Text file = platform::GetProgramFile();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'\\');
    EXPECT_EQ(file.substr(0, folder.size()), folder);
    EXPECT_EQ(file.substr(folder.size()), u"windows_tests.exe");
}

}  // namespace
