#pragma once
// One running instance per user. A later start asks the running one to show
// its launcher and ends without a window.

#include <functional>

namespace platform {

// The name that the instance lock, the hand-over window class or socket and
// the mutex are made from.
inline constexpr char16_t kInstanceGuid[] = u"F0376107-FAA0-4371-939E-8940D52BE4D0";

// Tries to become the running instance. False when another instance already
// runs; it has then been asked to show its launcher, and this process
// should end without creating any window. Throws an exception carrying the
// system's message when the instance cannot be claimed at all.
bool ClaimSingleInstance();

// From now on, each request of a later start calls onShow on the UI thread.
// Call once, after the windows exist.
void ListenForShowRequests(std::function<void()> onShow);

// Gives the instance up (at exit).
void ReleaseSingleInstance();

}  // namespace platform
