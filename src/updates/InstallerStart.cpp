#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"
#include "updates/SignatureCheck.h"

#include <QFile>

namespace {
constexpr qint64 kSignatureFileLimit = 1024;
}

QString InstallerParameters(const QString& programFolder) {
    return QStringLiteral("/DIR=\"") + programFolder + QStringLiteral("\" /SP /VERYSILENT -update");
}

bool StartVerifiedInstaller(const QString& file, const QString& parameters, const QByteArray& publicKeyBase64) {
    QFile signatureFile(SignatureFileOf(file));
    if (!signatureFile.open(QIODevice::ReadOnly)) return false;
    const QByteArray signature = signatureFile.read(kSignatureFileLimit);
    if (!VerifyFileSignature(file, signature, publicKeyBase64)) return false;
    return StartInstallerProgram(file, parameters);
}
