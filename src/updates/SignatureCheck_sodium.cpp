#include "updates/SignatureCheck.h"

#include <sodium.h>

bool VerifyEd25519(const unsigned char* message, std::size_t size, const unsigned char* signature,
                   const unsigned char* publicKey) {
    // Safe to call from any thread and more than once; -1 only when the
    // library cannot work at all.
    if (sodium_init() < 0) return false;
    return crypto_sign_verify_detached(signature, message, size, publicKey) == 0;
}
