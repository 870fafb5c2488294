#pragma once
// The signed description of the newest release that the server publishes
// beside its installers: which product and version, which file, how long it
// is, its SHA-256 and the date it was made. Signed with the release key, so
// that a server can neither pass off another file nor an older release.
//
//   product=Tabrino
//   version=1.1.4
//   file=TabrinoSetup114.exe
//   length=21843968
//   sha256=<64 lower-case hex digits>
//   date=2026-12-14T05:49:07Z

#include "updates/DownloadNaming.h"

#include <QByteArray>
#include <QString>

class TPrivateFile;

struct TUpdateManifest {
    QString Version;
    QString File;
    qint64 Length = 0;
    QByteArray Sha256;  // raw 32 bytes
    QString Date;       // UTC, as above, so that texts compare as times
};

// The manifest's address on the server, in the download folder.
QString ManifestAddress(const QString& base, TInstallerKind kind);

// Reads the manifest when its signature (raw 64 bytes in base64) checks out
// against the public key and it describes this system's installer of that
// version: every field present once and well-formed, the product Tabrino,
// the file the installer's name on the server.
bool ReadSignedManifest(const QByteArray& text, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64,
                        TInstallerKind kind, TUpdateManifest& manifest);

// Newest manifest seen so far, as kept between runs.
struct TSeenManifest {
    QString Version;
    QString Date;
};
QByteArray SeenManifestText(const TSeenManifest& seen);
// Empty fields when the text is not one.
TSeenManifest ParseSeenManifest(const QByteArray& text);

// A manifest older than one seen before (a lower version or an earlier
// date) is a replay: refused.
bool IsNotOlderThanSeen(const TUpdateManifest& manifest, const TSeenManifest& seen);

// What is kept beside a downloaded installer so that it can be checked
// again before it is used: the signature on the first line, the manifest
// after it.
QByteArray KeptManifest(const QByteArray& text, const QByteArray& signatureBase64);
bool SplitKeptManifest(const QByteArray& kept, QByteArray& text, QByteArray& signatureBase64);
QString KeptManifestName(const QString& installerName);

// True when the open file's bytes have the manifest's length and SHA-256.
bool MatchesManifest(const TPrivateFile& file, const TUpdateManifest& manifest);
