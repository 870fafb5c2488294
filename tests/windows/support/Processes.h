#pragma once
// Helpers for tests that need a second process or the message loop.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// The test program's own path.
std::wstring SelfPath();

// Runs the test program again with the arguments, pumping this thread's
// messages meanwhile (so that the child can send messages to its windows).
// The child's exit code; nothing when it did not end in time.
std::optional<DWORD> RunSelf(const std::wstring& arguments, DWORD timeoutMs = 30000);

// Pumps this thread's messages until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// The modes a child started by RunSelf (or by a launch test) runs in,
// instead of the tests. True with the exit code when the command line asks
// for one:
//   --claim-single-instance      exit 0 when another instance runs, 10 when not
//   --record-launch FILE ARGS..  writes its command line and working folder
bool RunHelperMode(int& exitCode);
