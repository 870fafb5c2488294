#pragma once
// Names and places of the downloaded installers.

#include <QString>
#include <QStringList>

// V: the version text without the blanks and line breaks around it and with
// every "." removed ("1.1.4\n" gives "114").
QString VersionDigits(const QString& NewVersion);

// The folder the installers go to, under the temporary folder (which ends
// with a separator).
QString DownloadFolder(const QString& tempFolder);

// What a system installs an update from: Windows runs the installer
// TabrinoSetup<V>.exe; Debian's package installer takes the package
// tabrino_<version>_amd64.deb.
enum class TInstallerKind { WindowsSetup, DebianPackage };

// This system's kind (defined beside its installer start).
TInstallerKind SystemInstallerKind();

// "Tabrino" + V + "_" + N + ".exe" (".deb" for a package).
QString InstallerFileName(const QString& V, quint32 tickCount, TInstallerKind kind);

// The names of earlier downloads: "Tabrino*.exe" (or "Tabrino*.deb").
QString InstallerPattern(TInstallerKind kind);

// The installer's address on the server, for the version text as fetched,
// and that of its signature.
QString InstallerAddress(const QString& base, const QString& NewVersion, TInstallerKind kind);
QString SignatureAddress(const QString& installerAddress);

// Where the verified signature of a downloaded installer is kept.
QString SignatureFileOf(const QString& installerPath);

// Of the file names given, the earlier installer of version V with the
// largest number (compared unsigned, an unreadable number counting as 1);
// empty when there is none.
QString ReusableInstaller(const QStringList& names, const QString& V);

// The system's millisecond tick count, as an unsigned 32-bit number.
quint32 TickCount();
