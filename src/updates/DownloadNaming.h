#pragma once
// Names and places of the downloaded installers.

#include <QString>
#include <QStringList>

// V: the version text without the blanks and line breaks around it and with
// every "." removed ("1.1.4\n" gives "114").
QString VersionDigits(const QString& NewVersion);

// What a system installs an update from: Windows runs the installer
// TabrinoSetup<V>.exe; Debian's package installer takes the package
// tabrino_<version>_amd64.deb.
enum class TInstallerKind { WindowsSetup, DebianPackage };

// This system's kind (defined beside its installer start).
TInstallerKind SystemInstallerKind();

// "Tabrino" + V + "_" + N + ".exe" (".deb" for a package).
QString InstallerFileName(const QString& V, quint32 tickCount, TInstallerKind kind);

// The names of earlier downloads: "Tabrino*.exe" (or "Tabrino*.deb").
bool IsInstallerName(const QString& name, TInstallerKind kind);
// A file the downloads make: an installer, the manifest kept beside it, or
// either while it is being written (".new").
bool IsDownloadName(const QString& name, TInstallerKind kind);

// The installer's name and address on the server, for a version text.
QString InstallerServerName(const QString& NewVersion, TInstallerKind kind);
QString InstallerAddress(const QString& base, const QString& NewVersion, TInstallerKind kind);
// The address of a file's detached signature.
QString SignatureAddress(const QString& address);

// Of the file names given, the earlier installer of version V with the
// largest number (compared unsigned, an unreadable number counting as 1);
// empty when there is none.
QString ReusableInstaller(const QStringList& names, const QString& V);

// The system's millisecond tick count, as an unsigned 32-bit number.
quint32 TickCount();
