// The Windows tests run in a COM apartment, as the program's user-interface
// thread does. Crashes end the process instead of waiting on a dialog. The
// same program also serves as the child process of a few tests.
#include "Processes.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (int exitCode = 0; RunHelperMode(exitCode)) return exitCode;
    if (FAILED(OleInitialize(nullptr))) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
