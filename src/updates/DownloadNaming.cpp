/*
 * Builds and recognises the names of update installers: the server's name for a version, the local
 * name with a tick count that keeps downloads of one version apart, and the signature address
 * beside a file. VersionDigits gives the V of both the Windows server name and the local name;
 * TickCount supplies the number InstallerFileName appends, and ReusableInstaller picks, among
 * names already on disk, the largest-numbered download of a version.
 */
#include "updates/DownloadNaming.h"

#include "config/TextHelpers.h"

#include <QDir>
#include <chrono>

QString VersionDigits(const QString& NewVersion) {
    // A version file usually ends in a line break; kept, it would break the
    // address and the file name, and no update could ever be fetched.
    return RemoveAll(NewVersion.trimmed(), QStringLiteral("."));
}

namespace {

// Any kind other than DebianPackage is named .exe.
QString Extension(TInstallerKind kind) {
    return kind == TInstallerKind::DebianPackage ? QStringLiteral(".deb") : QStringLiteral(".exe");
}

}  // namespace

// V "114", tick count 5000, WindowsSetup: "Tabrino114_5000.exe".
QString InstallerFileName(const QString& V, quint32 tickCount, TInstallerKind kind) {
    return QStringLiteral("Tabrino") + V + QLatin1Char('_') + QString::number(tickCount) + Extension(kind);
}

bool IsInstallerName(const QString& name, TInstallerKind kind) {
    return name.startsWith(QStringLiteral("Tabrino")) && name.endsWith(Extension(kind));
}

bool IsDownloadName(const QString& name, TInstallerKind kind) {
    // ".new" is removed before ".manifest" is looked for, so "Tabrino114_5.exe.manifest.new" comes
    // down to "Tabrino114_5.exe".
    QString base = name;
    for (const QString& suffix : {QStringLiteral(".new"), QStringLiteral(".manifest")})
        if (base.endsWith(suffix)) base.chop(suffix.size());
    return IsInstallerName(base, kind);
}

QString InstallerServerName(const QString& NewVersion, TInstallerKind kind) {
    // The package keeps the dots: "1.1.4\n" gives "tabrino_1.1.4_amd64.deb", but
    // "TabrinoSetup114.exe" for Windows.
    if (kind == TInstallerKind::DebianPackage)
        return QStringLiteral("tabrino_") + NewVersion.trimmed() + QStringLiteral("_amd64.deb");
    return QStringLiteral("TabrinoSetup") + VersionDigits(NewVersion) + QStringLiteral(".exe");
}

QString InstallerAddress(const QString& base, const QString& NewVersion, TInstallerKind kind) {
    return base + InstallerServerName(NewVersion, kind);
}

QString SignatureAddress(const QString& address) { return address + QStringLiteral(".sig"); }

QString ReusableInstaller(const QStringList& names, const QString& V) {
    const QString mark = QStringLiteral("Tabrino") + V + QLatin1Char('_');
    QString best;
    quint32 bestNumber = 0;
    bool found = false;
    for (const QString& name : names) {
        // The mark may stand anywhere in the name, not only at its start.
        if (!name.contains(mark, Qt::CaseSensitive)) continue;
        bool ok = false;
        // If TextBetween gives "5" for one name and "12" for another, the name with 12 is kept; a
        // negative number turns into a large unsigned one.
        qint32 n = TextBetween(name, QStringLiteral("_"), QStringLiteral(".")).toInt(&ok, 10);
        if (!ok) n = 1;
        // The first match is taken even at 0, as the unsigned compare starts there.
        if (!found || quint32(n) > bestNumber) {
            best = name;
            bestNumber = quint32(n);
        }
        found = true;
    }
    return best;
}

quint32 TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps only the low 32 bits, so the value wraps about every 49.7 days; the steady clock's
    // zero point is left open by the standard.
    return quint32(quint64(ms.count()));
}
