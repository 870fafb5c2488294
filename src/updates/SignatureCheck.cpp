#include "updates/SignatureCheck.h"

#include <QFile>

namespace {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

}  // namespace

QByteArray DecodeBase64Loose(const QByteArray& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')) compact.append(c);
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

bool VerifyFileSignature(const QString& filePath, const QByteArray& signatureBase64,
                         const QByteArray& publicKeyBase64) {
    const QByteArray signature = DecodeBase64Loose(signatureBase64);
    const QByteArray publicKey = DecodeBase64Loose(publicKeyBase64);
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Ed25519 signs the whole message at once; a mapping spares a copy.
    const qint64 size = file.size();
    QByteArray copy;
    const unsigned char* data = nullptr;
    if (size > 0) {
        data = file.map(0, size);
        if (!data) {
            copy = file.readAll();
            if (copy.size() != size) return false;
            data = reinterpret_cast<const unsigned char*>(copy.constData());
        }
    }
    static const unsigned char kEmpty = 0;
    if (!data) data = &kEmpty;
    return VerifyEd25519(data, std::size_t(size), reinterpret_cast<const unsigned char*>(signature.constData()),
                         reinterpret_cast<const unsigned char*>(publicKey.constData()));
}
