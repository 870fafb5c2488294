// The per-user key and the Run value, on a registry of the test's own.
#include "platform/platform.h"
#include "platform/windows/autostart_win.h"
#include "platform/windows/win_text.h"

#include "ScopedUserHive.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using platform::detail::T;
using platform::detail::W;

namespace {

// Both paths are relative to the test's own user hive.
const std::wstring TabrinoKey = L"Software\\Tabrino";
const std::wstring RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class UserKey : public ::testing::Test {
protected:
    // An empty hive has no Software key, which shows that the real user's registry is not
    // underneath.
    void SetUp() override {
        ASSERT_TRUE(hive.Ok());
        ASSERT_FALSE(ScopedUserHive::KeyExists(L"Software")) << "the real user's registry shows through";
    }
    ScopedUserHive hive;
};

// A first read returns an empty folder and leaves behind an empty REG_SZ value.
TEST_F(UserKey, FirstStartCreatesTheKeyWithAnEmptyValue) {
    EXPECT_EQ(platform::ReadCustomSettingsFolder(), u"");
    const auto value = ScopedUserHive::Get(TabrinoKey, L"CustomSettingsFolder");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->Text, L"");
}

TEST_F(UserKey, CustomFolderIsTrimmed) {
    // The stored value has a space, a tab and a space in front and two spaces at the end, and all
    // of them are trimmed on reading.
    ScopedUserHive::SetString(TabrinoKey, L"CustomSettingsFolder", L" \t D:\\Shared Settings\\Tabrino  ");
    EXPECT_EQ(platform::ReadCustomSettingsFolder(), u"D:\\Shared Settings\\Tabrino");
    // Reading never writes: the stored text keeps its blanks.
    EXPECT_EQ(ScopedUserHive::Get(TabrinoKey, L"CustomSettingsFolder")->Text, L" \t D:\\Shared Settings\\Tabrino  ");
}

TEST_F(UserKey, WrittenFolderComesBackAsWritten) {
    // Commas, semicolons, quotes, # and = must round-trip unchanged. The empty string then
    // overwrites the first value.
    for (const std::u16string folder : {u"D:\\Shared, Settings; \"Tabrino\" #1 =x", u""}) {
        ASSERT_TRUE(platform::WriteCustomSettingsFolder(folder));
        const auto value = ScopedUserHive::Get(TabrinoKey, L"CustomSettingsFolder");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(platform::ReadCustomSettingsFolder(), folder);
    }
}

TEST_F(UserKey, ValueThatHoldsNoTextMeansNoCustomFolder) {
    // A DWORD value reads as no custom folder and is left as a DWORD, not rewritten as text.
    ScopedUserHive::SetDword(TabrinoKey, L"CustomSettingsFolder", 7);
    EXPECT_EQ(platform::ReadCustomSettingsFolder(), u"");
    EXPECT_EQ(ScopedUserHive::Get(TabrinoKey, L"CustomSettingsFolder")->Type, static_cast<DWORD>(REG_DWORD));
}

// What the choice of the settings folder asks of Windows: the trimmed custom
// folder, and the read-only flag of Buttons.cfg in it.
TEST_F(UserKey, CustomFolderWithReadOnlyButtonsFile) {
    TempFolder custom;
    custom.write(L"Buttons.cfg", "Notepad|C:\\Windows\\notepad.exe|1|0|My Applications\r\n");
    custom.write(L"Settings.cfg", "ColCount=4\r\n");
    // Only Buttons.cfg is read-only, so the two checks below can tell it apart from Settings.cfg.
    ASSERT_TRUE(SetFileAttributesW(custom.file(L"Buttons.cfg").c_str(), FILE_ATTRIBUTE_READONLY));
    ScopedUserHive::SetString(TabrinoKey, L"CustomSettingsFolder", L"  " + custom.path() + L" ");

    const platform::Text folder = platform::ReadCustomSettingsFolder();
    EXPECT_EQ(folder, T(custom.path()));
    EXPECT_TRUE(platform::IsFileReadOnly(folder + u"\\Buttons.cfg"));
    EXPECT_FALSE(platform::IsFileReadOnly(folder + u"\\Settings.cfg"));
}

// Ä, Ö and Ü stay in capitals, and RunValueFor both lowers and quotes the path.
TEST(StartAtLogOnPath, OnlyAsciiLettersAreLowered) {
    EXPECT_EQ(platform::detail::LowerAsciiLetters(L"C:\\Program Files\\ÄÖÜ Tools\\Tabrino.EXE"),
              L"c:\\program files\\ÄÖÜ tools\\tabrino.exe");
    EXPECT_EQ(platform::detail::RunValueFor(L"D:\\Apps\\Tabrino.exe"), L"\"d:\\apps\\tabrino.exe\"");
}

class StartAtLogOn : public UserKey {
protected:
    void SetUp() override {
        UserKey::SetUp();
        ScopedUserHive::CreateKey(RunKey);
    }
    // The Run value this program writes for itself, computed when the fixture is built, before
    // SetUp runs.
    const std::wstring ownValue = platform::detail::RunValueFor(W(platform::GetProgramFile()));
};

TEST_F(StartAtLogOn, WritesTheQuotedLowerCasePathAndRecognisesIt) {
    EXPECT_FALSE(platform::IsStartAtLogOn());
    platform::SetStartAtLogOn(true);
    const auto value = ScopedUserHive::Get(RunKey, L"Tabrino");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->Text, ownValue);
    EXPECT_EQ(value->Text.front(), L'"');
    // Any ASCII capital left in the stored value would show that the path was not lowered.
    EXPECT_EQ(value->Text.find_first_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::wstring::npos);
    EXPECT_TRUE(platform::IsStartAtLogOn());

    platform::SetStartAtLogOn(false);
    EXPECT_FALSE(ScopedUserHive::Get(RunKey, L"Tabrino"));
    EXPECT_FALSE(platform::IsStartAtLogOn());
}

TEST_F(StartAtLogOn, ValuesNotWrittenForThisProgramFileDoNotCount) {
    const std::wstring program = W(platform::GetProgramFile());
    // Three values that must not count: one differing only in case, one missing its closing quote,
    // and one naming another path.
    const std::wstring others[] = {
        L"\"" + program + L"\"",                                // true case, as typed by hand
        L"\"" + platform::detail::LowerAsciiLetters(program),   // no closing quote
        L"\"c:\\old place\\tabrino.exe\"",                      // the program was moved
    };
    ASSERT_NE(others[0], ownValue) << "the test program's path must hold capitals";
    for (const std::wstring& other : others) {
        ScopedUserHive::SetString(RunKey, L"Tabrino", other);
        EXPECT_FALSE(platform::IsStartAtLogOn()) << std::string(other.begin(), other.end());
    }
}

// This uses the plain UserKey fixture, so the Run key is never created, and SetStartAtLogOn must
// not create it either.
TEST_F(UserKey, WithoutRunKeyStartAtLogOnDoesNothing) {
    platform::SetStartAtLogOn(true);
    EXPECT_FALSE(ScopedUserHive::KeyExists(RunKey));
    EXPECT_FALSE(platform::IsStartAtLogOn());
}

}  // namespace
