#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"
#include "updates/SignatureCheck.h"

#include <QFile>
#include <QRegularExpression>

namespace {
constexpr qint64 kSignatureFileLimit = 1024;

// The path as one shell word.
QString ShellQuoted(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch()) return path;
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

QString InstallerParameters(const QString& programFolder) {
    return QStringLiteral("/DIR=\"") + programFolder + QStringLiteral("\" /SP /VERYSILENT -update");
}

TInstallerStart StartVerifiedInstaller(const QString& file, const QString& parameters,
                                       const QByteArray& publicKeyBase64) {
    QFile signatureFile(SignatureFileOf(file));
    if (!signatureFile.open(QIODevice::ReadOnly)) return TInstallerStart::Failed;
    const QByteArray signature = signatureFile.read(kSignatureFileLimit);
    if (!VerifyFileSignature(file, signature, publicKeyBase64)) return TInstallerStart::Failed;
    return StartInstallerProgram(file, parameters);
}

QString ManualInstallMessage(const QString& file) {
    return QStringLiteral("No program here can install the update.\r\n\r\nIt is saved as\r\n") + file +
           QStringLiteral("\r\n\r\nTo install it, run:\r\nsudo apt install ") + ShellQuoted(file);
}
