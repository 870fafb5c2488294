// The update tests under Wine. Their temporary folders go into the folder
// that the host's local servers serve (scripts/test-windows-app.sh).
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    wchar_t served[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TABRINO_TEST_SERVER_ROOT", served, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        std::fprintf(stderr, "windows_update_tests: TABRINO_TEST_SERVER_ROOT is not set; "
                             "scripts/test-windows-app.sh runs these tests\n");
        return 2;
    }
    SetEnvironmentVariableW(L"TMP", served);
    SetEnvironmentVariableW(L"TEMP", served);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
