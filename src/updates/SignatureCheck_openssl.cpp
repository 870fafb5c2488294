#include "updates/SignatureCheck.h"

#include <QFile>
#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

struct PKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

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

    std::unique_ptr<EVP_PKEY, PKeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()), kPublicKeyBytes));
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), kSignatureBytes,
                            data, size_t(size)) == 1;
}
