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

// "Tabrino" + V + "_" + N + ".exe".
QString InstallerFileName(const QString& V, quint32 tickCount);

// The installer's address on the server, and that of its signature.
QString InstallerAddress(const QString& base, const QString& V);
QString SignatureAddress(const QString& installerAddress);

// Where the verified signature of a downloaded installer is kept.
QString SignatureFileOf(const QString& installerPath);

// Of the file names given, the earlier installer of version V with the
// largest number (compared unsigned, an unreadable number counting as 1);
// empty when there is none.
QString ReusableInstaller(const QStringList& names, const QString& V);

// The system's millisecond tick count, as an unsigned 32-bit number.
quint32 TickCount();
