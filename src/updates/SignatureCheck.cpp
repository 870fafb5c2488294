/*
 * Checks a detached ed25519 signature. Key and signature come as base64 that may be wrapped with
 * white space. They are decoded, their lengths are checked, and the raw bytes go to the system's
 * VerifyEd25519.
 */
#include "updates/SignatureCheck.h"

namespace {

// The sizes of an ed25519 public key and signature.
constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

}  // namespace

// White space is dropped first, so wrapped text decodes: "QUJD\nRA==" gives "ABCD". With
// AbortOnBase64DecodingErrors any invalid character gives an empty result.
QByteArray DecodeBase64Loose(const QByteArray& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')) compact.append(c);
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

bool VerifySignature(const QByteArray& message, const QByteArray& signatureBase64,
                     const QByteArray& publicKeyBase64) {
    const QByteArray signature = DecodeBase64Loose(signatureBase64);
    const QByteArray publicKey = DecodeBase64Loose(publicKeyBase64);
    // A failed decode is empty and so fails this length check as well.
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
    static const unsigned char kEmpty = 0;
    // An empty message still gets a valid pointer, with size 0.
    const auto* data = message.isEmpty() ? &kEmpty : reinterpret_cast<const unsigned char*>(message.constData());
    return VerifyEd25519(data, std::size_t(message.size()), reinterpret_cast<const unsigned char*>(signature.constData()),
                         reinterpret_cast<const unsigned char*>(publicKey.constData()));
}
