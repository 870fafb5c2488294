// Shortcut targets through the shell link, on the main thread and on a
// worker thread with its own resolver.
#include "platform/shortcuts.h"
#include "platform/windows/win_text.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <thread>

using Microsoft::WRL::ComPtr;
using platform::detail::T;

namespace {

// ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
// test as well.
void MakeShortcut(const std::wstring& shortcut, const std::wstring& target) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)));
    ASSERT_HRESULT_SUCCEEDED(link->SetPath(target.c_str()));
    ASSERT_HRESULT_SUCCEEDED(link.As(&file));
    ASSERT_HRESULT_SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(L"Tool.exe", "MZ");
        ASSERT_NO_FATAL_FAILURE(MakeShortcut(shortcut, target));
    }
    // The folder is declared before target and shortcut, so it is constructed before their
    // initialisers call folder.file.
    TempFolder folder;
    const std::wstring target = folder.file(L"Tool.exe");
    const std::wstring shortcut = folder.file(L"Tool.lnk");
};

TEST_F(Shortcuts, ResolvesToItsTarget) {
    platform::ShortcutResolver resolver;
    EXPECT_EQ(resolver.GetShortcutTarget(T(shortcut)), T(target));
}

// The shell may either report nothing or give back the path recorded in the link, so both results
// pass.
TEST_F(Shortcuts, DeletedTargetGivesNothingOrTheRecordedTarget) {
    ASSERT_TRUE(DeleteFileW(target.c_str()));
    platform::ShortcutResolver resolver;
    const platform::Text result = resolver.GetShortcutTarget(T(shortcut));
    EXPECT_TRUE(result.empty() || result == T(target)) << std::string(result.begin(), result.end());
}

// Three failing inputs: a .lnk holding plain text, a file that does not exist, and an empty path.
TEST_F(Shortcuts, WhatIsNoShortcutGivesNothing) {
    folder.write(L"Broken.lnk", "not a shortcut");
    platform::ShortcutResolver resolver;
    EXPECT_EQ(resolver.GetShortcutTarget(T(folder.file(L"Broken.lnk"))), u"");
    EXPECT_EQ(resolver.GetShortcutTarget(T(folder.file(L"Missing.lnk"))), u"");
    EXPECT_EQ(resolver.GetShortcutTarget(u""), u"");
}

// The worker builds its own resolver while the main thread resolves with another at the same time,
// and both must give the same target.
TEST_F(Shortcuts, WorkerThreadResolvesWithItsOwnResolver) {
    platform::Text fromWorker;
    std::thread worker([&] {
        platform::ShortcutResolver resolver;
        fromWorker = resolver.GetShortcutTarget(T(shortcut));
    });
    platform::ShortcutResolver resolver;
    const platform::Text fromMain = resolver.GetShortcutTarget(T(shortcut));
    worker.join();
    EXPECT_EQ(fromWorker, T(target));
    EXPECT_EQ(fromMain, T(target));
}

}  // namespace
