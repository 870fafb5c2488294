// Opening targets through the shell, and the file browser when that fails.
#include "platform/windows/launch_win.h"
#include "platform/windows/win_text.h"

#include "Processes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using platform::LaunchTarget;
using platform::TargetKind;
using platform::detail::ShellCall;
using platform::detail::T;

namespace {

// Only the File kind keeps a working folder, and it also keeps its parameters unless run as
// administrator. An App passes neither and stays "open" even with the administrator flag set.
TEST(LaunchTable, VerbParametersAndFolderByKind) {
    struct Case {
        LaunchTarget target;
        ShellCall call;
    };
    const Case cases[] = {
        {{TargetKind::File, u"D:\\a b\\tool.exe", u"-x \"y z\"", false, u"D:\\a b"},
         {true, L"open", L"D:\\a b\\tool.exe", L"-x \"y z\"", L"D:\\a b", SW_SHOWNORMAL}},
        // As administrator the parameters are left out.
        {{TargetKind::File, u"C:\\tool.exe", u"-x", true, u"C:"},
         {true, L"runas", L"C:\\tool.exe", {}, L"C:", SW_SHOWNORMAL}},
        // Parameters and folder count for files only.
        {{TargetKind::App, u"C:\\Start\\App.lnk", u"-x", true, u"C:\\Start"},
         {true, L"open", L"C:\\Start\\App.lnk", {}, {}, SW_SHOWNORMAL}},
        {{TargetKind::Folder, u"C:\\Users", {}, false, u"C:"}, {true, L"open", L"C:\\Users", {}, {}, SW_SHOWNORMAL}},
        {{TargetKind::Website, u"https://example.org/", {}, false, {}},
         {true, L"open", L"https://example.org/", {}, {}, SW_SHOWNORMAL}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(platform::detail::ShellCallFor(c.target) == c.call)
            << std::string(c.target.Location.begin(), c.target.Location.end());
}

// Reads the whole file as bytes. A missing file or one still held open gives an empty string,
// which the waiting loop treats as not there yet.
std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test executable is copied into a folder whose name has a space, then started through the
// shell. The child's record must show that folder as its working folder and "two words" arriving
// as a single argument.
TEST(Launch, StartsAProgramWithParametersAndWorkingFolder) {
    TempFolder root;
    root.makeFolder(L"a b");
    const std::wstring program = root.file(L"a b\\probe.exe");
    ASSERT_TRUE(CopyFileW(SelfPath().c_str(), program.c_str(), FALSE));
    const std::wstring record = root.file(L"record.txt");

    const LaunchTarget target{TargetKind::File, T(program), T(L"--record-launch \"" + record + L"\" one \"two words\""),
                              false, T(root.file(L"a b"))};
    EXPECT_TRUE(platform::OpenTarget(target));
    // The record appears whole (it is renamed into place), but can be opened
    // only once the child has let go of it.
    std::string written;
    ASSERT_TRUE(PumpUntil([&] { return !(written = ReadAll(record)).empty(); }, 30000)) << "the program did not start";
    const std::wstring folder = root.file(L"a b");
    EXPECT_EQ(written, "folder=" + std::string(folder.begin(), folder.end()) + "\narg=one\narg=two words\n");
}

TEST(Launch, FailedLaunchHandsTheQuotedLocationToExplorer) {
    TempFolder root;
    const std::wstring missing = root.file(L"gone.exe");
    std::vector<ShellCall> calls;
    std::vector<INT_PTR> results;
    // The real shell for the target; the file browser is only recorded.
    const auto run = [&](const ShellCall& call) {
        calls.push_back(call);
        // The first call fails for real, and ShellExecute reports failure with a value of 32 or
        // less. The made-up 42 stands for the file browser's reply.
        results.push_back(calls.size() == 1 ? platform::detail::RunShellCall(call) : 42);
        return results.back();
    };
    const LaunchTarget target{TargetKind::File, T(missing), u"", false, T(root.path())};
    EXPECT_FALSE(platform::detail::OpenTargetWith(target, run));

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_LE(results[0], 32);
    // The fallback asks the shell for the "explorer" program, passes the missing location in
    // double quotes, and uses show value 0.
    const ShellCall explorer{false, {}, L"explorer", L"\"" + missing + L"\"", {}, 0};
    EXPECT_TRUE(calls[1] == explorer);
}

}  // namespace
