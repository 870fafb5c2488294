#pragma once
// Starting a downloaded installer.

#include <QByteArray>
#include <QString>

// The installer's command line: /DIR="<program folder>" /SP /VERYSILENT -update
QString InstallerParameters(const QString& programFolder);

enum class TInstallerStart {
    Started,      // the installer runs and replaces the program, which ends now
    HandedOver,   // the desktop's package installer has the package; we keep running
    NoInstaller,  // nothing here opens the package; it stays where it is
    Failed,       // not started: unverified, missing or refused
};

// Starts the installer with those parameters, once its signature (kept
// beside it) checks out against the public key.
TInstallerStart StartVerifiedInstaller(const QString& file, const QString& parameters,
                                       const QByteArray& publicKeyBase64);

// The system's part: Windows runs the installer with the parameter text;
// Linux hands the package to the desktop's package installer and never runs
// the file itself.
TInstallerStart StartInstallerProgram(const QString& file, const QString& parameters);

// What to tell the user when nothing here can open the package: where it is
// and the command that installs it.
QString ManualInstallMessage(const QString& file);
