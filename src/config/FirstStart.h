#pragma once
// The steps of a first start (start at log-on, the welcome balloon) belong
// to a machine, not to a settings folder that machines share. A marker in
// this user's state folder says whether they are due or were taken here.

// Whether this machine's first start is due. `settingsMade`: the settings
// file was missing and has just been made. Without a marker, a settings
// file that was there already is an existing user's: nothing is due.
bool IsFirstStartDue(bool settingsMade);

// Marks the first start as taken on this machine.
void FirstStartTaken();

// Marks the first start as due on this machine unless it was taken: for a
// machine that joins a settings folder whose settings file exists.
void FirstStartDue();
