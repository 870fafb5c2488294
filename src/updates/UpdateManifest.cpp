#include "updates/UpdateManifest.h"

#include "updates/PrivateFolder.h"
#include "updates/SignatureCheck.h"
#include "updates/VersionCompare.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>

namespace {

constexpr qint64 kLargestInstaller = qint64(512) * 1024 * 1024;

QString ManifestName(TInstallerKind kind) {
    return kind == TInstallerKind::DebianPackage ? QStringLiteral("tabrino_amd64.manifest")
                                                 : QStringLiteral("TabrinoSetup.manifest");
}

// "key=value" lines; false when a line is not one or a key comes twice.
bool ReadFields(const QByteArray& text, QMap<QByteArray, QByteArray>& fields) {
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || fields.contains(line.left(equals))) return false;
        fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return true;
}

bool Matches(const char* pattern, const QByteArray& value) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
        .match(QString::fromLatin1(value))
        .hasMatch();
}

}  // namespace

QString ManifestAddress(const QString& base, TInstallerKind kind) { return base + ManifestName(kind); }

bool ReadSignedManifest(const QByteArray& text, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64,
                        TInstallerKind kind, TUpdateManifest& manifest) {
    if (!VerifySignature(text, signatureBase64, publicKeyBase64)) return false;
    QMap<QByteArray, QByteArray> fields;
    if (!ReadFields(text, fields) || fields.value("product") != "Tabrino") return false;
    const QByteArray version = fields.value("version");
    const QByteArray length = fields.value("length");
    const QByteArray sha256 = fields.value("sha256");
    const QByteArray date = fields.value("date");
    if (!Matches("[0-9]{1,9}(\\.[0-9]{1,9}){0,3}", version) || !Matches("[1-9][0-9]{0,11}", length) ||
        !Matches("[0-9a-f]{64}", sha256) || !Matches("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z", date))
        return false;
    TUpdateManifest read;
    read.Version = QString::fromLatin1(version);
    read.File = QString::fromUtf8(fields.value("file"));
    read.Length = length.toLongLong();
    read.Sha256 = QByteArray::fromHex(sha256);
    read.Date = QString::fromLatin1(date);
    if (read.File != InstallerServerName(read.Version, kind) || read.Length > kLargestInstaller) return false;
    manifest = read;
    return true;
}

QByteArray SeenManifestText(const TSeenManifest& seen) {
    return "version=" + seen.Version.toLatin1() + "\ndate=" + seen.Date.toLatin1() + "\n";
}

TSeenManifest ParseSeenManifest(const QByteArray& text) {
    QMap<QByteArray, QByteArray> fields;
    TSeenManifest seen;
    if (!ReadFields(text, fields)) return seen;
    const QString version = QString::fromLatin1(fields.value("version"));
    if (IsVersionText(version)) seen.Version = version;
    seen.Date = QString::fromLatin1(fields.value("date"));
    return seen;
}

bool IsNotOlderThanSeen(const TUpdateManifest& manifest, const TSeenManifest& seen) {
    if (!seen.Version.isEmpty() && CompareVersions(manifest.Version, seen.Version) < 0) return false;
    return manifest.Date >= seen.Date;
}

QByteArray KeptManifest(const QByteArray& text, const QByteArray& signatureBase64) {
    return signatureBase64.trimmed() + '\n' + text;
}

bool SplitKeptManifest(const QByteArray& kept, QByteArray& text, QByteArray& signatureBase64) {
    const qsizetype end = kept.indexOf('\n');
    if (end < 0) return false;
    signatureBase64 = kept.left(end);
    text = kept.mid(end + 1);
    return true;
}

QString KeptManifestName(const QString& installerName) { return installerName + QStringLiteral(".manifest"); }

bool MatchesManifest(const TPrivateFile& file, const TUpdateManifest& manifest) {
    return file.IsOpen() && file.Size() == manifest.Length && file.Sha256() == manifest.Sha256;
}
