/*
 * Builds the installer's command line, checks a downloaded installer before starting it, and words
 * the message shown when nothing can install it. StartVerifiedInstaller opens the installer's
 * folder as a private folder and takes a read handle on the installer. It reads the manifest kept
 * beside the installer and checks its signature, the file name and the installer's match against
 * that manifest, all through that one folder. Only then does it pass the path to the system's
 * StartInstallerProgram. ShellQuoted makes a path into one shell word for the manual install
 * command.
 */
#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"
#include "updates/PrivateFolder.h"
#include "updates/UpdateManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QCoreApplication>

namespace {
// Upper bound in bytes for the kept manifest file; a larger file makes ReadAll fail and so stops
// the start.
constexpr qint64 kKeptManifestLimit = 8192;

// The path as one shell word.
QString ShellQuoted(const QString& path) {
    // Paths made only of these characters need no quoting: "/tmp/x_1.deb" is returned unchanged.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch()) return path;
    QString quoted = path;
    // Each single quote becomes '\'' (close, escaped quote, reopen), so "/a b/it's" becomes '/a
    // b/it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

// Example: "C:\Prog" gives /DIR="C:\Prog" /SP /VERYSILENT -update.
QString InstallerParameters(const QString& programFolder) {
    return QStringLiteral("/DIR=\"") + programFolder + QStringLiteral("\" /SP /VERYSILENT -update");
}

// Checked once more, in the private folder, through the handle that is held
// open until the start: nobody else can change the file in that folder, and
// on Windows nobody can while it is open.
TInstallerStart StartVerifiedInstaller(const QString& file, const QString& parameters,
                                       const QByteArray& publicKeyBase64) {
    const QFileInfo info(file);
    TPrivateFolder folder;
    // No fallback here: the installer has to be in exactly this folder, so a folder that is not
    // private fails the start instead of moving elsewhere.
    if (!folder.Open(QDir::toNativeSeparators(info.path()), false)) return TInstallerStart::Failed;
    // Opened before any check and kept until this function returns, so MatchesManifest looks at
    // the same open file that is then started.
    const TPrivateFile installer = folder.OpenForReading(info.fileName());
    QByteArray kept, text, signature;
    TUpdateManifest manifest;
    // Each step feeds the next: the kept bytes are split into text and signature, the signed text
    // gives the manifest, and the manifest's version must appear in the file name after the fixed
    // prefix and before '_'. The first false result gives Failed.
    if (!folder.OpenForReading(KeptManifestName(info.fileName())).ReadAll(kKeptManifestLimit, kept) ||
        !SplitKeptManifest(kept, text, signature) ||
        !ReadSignedManifest(text, signature, publicKeyBase64, SystemInstallerKind(), manifest) ||
        !info.fileName().startsWith(QStringLiteral("Tabrino") + VersionDigits(manifest.Version) + QLatin1Char('_')) ||
        !MatchesManifest(installer, manifest))
        return TInstallerStart::Failed;
    // The installer handle is a local, so it is closed only after StartInstallerProgram has
    // returned.
    return StartInstallerProgram(folder.FilePath(info.fileName()), parameters);
}

// %1 shows the path as it is; %2 is the same path quoted so the command can be pasted into a
// shell.
QString ManualInstallMessage(const QString& file) {
    return QCoreApplication::translate("InstallerStart",
                                       "No program here can install the update.\r\n\r\nIt is saved as\r\n%1"
                                       "\r\n\r\nTo install it, run:\r\nsudo apt install %2")
        .arg(file, ShellQuoted(file));
}
