/*
 * Parses and checks the signed update manifest, and builds and reads the small texts kept about it
 * between runs. ReadSignedManifest verifies the signature over the exact text before ReadFields
 * splits it into key=value pairs with unique keys. It then checks each field's shape with HasShape
 * and IsLength, and checks that the file is this installer kind's server name for the version. The
 * seen and kept helpers write texts that ParseSeenManifest and SplitKeptManifest read back.
 * MatchesManifest compares an open file with the manifest's length and hash.
 */
#include "updates/UpdateManifest.h"

#include "updates/PrivateFolder.h"
#include "updates/SignatureCheck.h"
#include "updates/VersionCompare.h"

#include <QList>
#include <QMap>

namespace {

// 512 MiB; a manifest whose length is larger is refused.
constexpr qint64 kLargestInstaller = qint64(512) * 1024 * 1024;

QString ManifestName(TInstallerKind kind) {
    return kind == TInstallerKind::DebianPackage ? QStringLiteral("tabrino_amd64.manifest")
                                                 : QStringLiteral("TabrinoSetup.manifest");
}

// "key=value" lines; false when a line is not one or a key comes twice.
bool ReadFields(const QByteArray& text, QMap<QByteArray, QByteArray>& fields) {
    for (QByteArray line : text.split('\n')) {
        // Accepts both LF and CRLF line endings and skips blank lines.
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const qsizetype equals = line.indexOf('=');
        // A line without '=', a leading '=' (empty key) or a repeated key rejects the whole text.
        // A value may be empty and may itself contain '='.
        if (equals <= 0 || fields.contains(line.left(equals))) return false;
        fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return true;
}

// Whether a value has a shape: '9' stands for a decimal digit, 'f' for a
// lower-case hexadecimal digit, any other character for itself. By hand, not
// with QRegularExpression, for the reason IsExactVersionText gives.
bool HasShape(const QByteArray& value, const QByteArray& shape) {
    // The lengths must match, so the shape also fixes the length. The 64-'f' shape needs exactly
    // 64 lower-case hex digits, and upper-case hex fails.
    if (value.size() != shape.size()) return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool digit = c >= '0' && c <= '9';
        const bool matches = shape[i] == '9'   ? digit
                             : shape[i] == 'f' ? digit || (c >= 'a' && c <= 'f')
                                               : c == shape[i];
        if (!matches) return false;
    }
    return true;
}

// A byte count without leading zeros, at most twelve digits.
bool IsLength(const QByteArray& value) {
    // "21843968" passes, while "0", "007" and any 13-digit count fail, which keeps toLongLong
    // within range.
    return !value.isEmpty() && value.size() <= 12 && value[0] != '0' && HasShape(value, QByteArray(value.size(), '9'));
}

}  // namespace

QString ManifestAddress(const QString& base, TInstallerKind kind) { return base + ManifestName(kind); }

bool ReadSignedManifest(const QByteArray& text, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64,
                        TInstallerKind kind, TUpdateManifest& manifest) {
    // The signature is checked over the raw text first, so no field is parsed from text that fails
    // it.
    if (!VerifySignature(text, signatureBase64, publicKeyBase64)) return false;
    QMap<QByteArray, QByteArray> fields;
    // The required fields read as empty through value() when missing and then fail their checks;
    // keys this code does not read are ignored.
    if (!ReadFields(text, fields) || fields.value("product") != "Tabrino") return false;
    const QByteArray version = fields.value("version");
    const QByteArray length = fields.value("length");
    const QByteArray sha256 = fields.value("sha256");
    const QByteArray date = fields.value("date");
    if (!IsExactVersionText(QString::fromLatin1(version)) || !IsLength(length) ||
        !HasShape(sha256, QByteArray(64, 'f')) || !HasShape(date, "9999-99-99T99:99:99Z"))
        return false;
    // Built in a local so that manifest is left unchanged whenever false is returned.
    TUpdateManifest read;
    read.Version = QString::fromLatin1(version);
    read.File = QString::fromUtf8(fields.value("file"));
    read.Length = length.toLongLong();
    // The 64 hex digits become 32 raw bytes.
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
    // A text that ReadFields rejects yields empty Version and Date.
    if (!ReadFields(text, fields)) return seen;
    const QString version = QString::fromLatin1(fields.value("version"));
    // A version that fails IsVersionText stays empty, while the date is kept without any check.
    if (IsVersionText(version)) seen.Version = version;
    seen.Date = QString::fromLatin1(fields.value("date"));
    return seen;
}

bool IsNotOlderThanSeen(const TUpdateManifest& manifest, const TSeenManifest& seen) {
    // An empty seen version skips the version test. Dates compare as text, which follows time
    // order for the fixed UTC shape, and any date passes an empty seen date.
    if (!seen.Version.isEmpty() && CompareVersions(manifest.Version, seen.Version) < 0) return false;
    return manifest.Date >= seen.Date;
}

QByteArray KeptManifest(const QByteArray& text, const QByteArray& signatureBase64) {
    // The signature is trimmed so that a trailing newline cannot move the split; SplitKeptManifest
    // cuts at the first '\n'.
    return signatureBase64.trimmed() + '\n' + text;
}

bool SplitKeptManifest(const QByteArray& kept, QByteArray& text, QByteArray& signatureBase64) {
    const qsizetype end = kept.indexOf('\n');
    // Text with no newline at all cannot be a kept manifest.
    if (end < 0) return false;
    signatureBase64 = kept.left(end);
    text = kept.mid(end + 1);
    return true;
}

QString KeptManifestName(const QString& installerName) { return installerName + QStringLiteral(".manifest"); }

bool MatchesManifest(const TPrivateFile& file, const TUpdateManifest& manifest) {
    // A closed file never matches.
    return file.IsOpen() && file.Size() == manifest.Length && file.Sha256() == manifest.Sha256;
}
