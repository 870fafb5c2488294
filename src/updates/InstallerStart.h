#pragma once
// Starting a downloaded installer.

#include <QString>

// The installer's command line: /DIR="<program folder>" /SP /VERYSILENT -update
QString InstallerParameters(const QString& programFolder);

// Starts the installer with those parameters, once its signature (kept
// beside it) checks out against the public key. False when it was not
// started.
bool StartVerifiedInstaller(const QString& file, const QString& parameters, const QByteArray& publicKeyBase64);

// The system's part: starts the file with the parameter text.
bool StartInstallerProgram(const QString& file, const QString& parameters);
