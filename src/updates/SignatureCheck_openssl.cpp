// OpenSSL's ed25519 check, with libcrypto loaded when the first installer
// is checked: linked into the program, it costs 1.5 MB of memory for the
// program's whole life, for a check that runs once per downloaded update.
#include "updates/SignatureCheck.h"

#include <openssl/evp.h>  // the types and names only

#include <dlfcn.h>

#include <memory>

namespace {

struct TCrypto {
    decltype(&EVP_PKEY_new_raw_public_key) NewRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) FreeKey = nullptr;
    decltype(&EVP_MD_CTX_new) NewContext = nullptr;
    decltype(&EVP_MD_CTX_free) FreeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) VerifyInit = nullptr;
    decltype(&EVP_DigestVerify) Verify = nullptr;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept; null when the library or a function is missing.
const TCrypto* Crypto() {
    static const TCrypto* const loaded = []() -> const TCrypto* {
        void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static TCrypto crypto;
        if (!Find(library, "EVP_PKEY_new_raw_public_key", crypto.NewRawPublicKey) ||
            !Find(library, "EVP_PKEY_free", crypto.FreeKey) || !Find(library, "EVP_MD_CTX_new", crypto.NewContext) ||
            !Find(library, "EVP_MD_CTX_free", crypto.FreeContext) ||
            !Find(library, "EVP_DigestVerifyInit", crypto.VerifyInit) ||
            !Find(library, "EVP_DigestVerify", crypto.Verify))
            return nullptr;
        return &crypto;
    }();
    return loaded;
}

}  // namespace

bool VerifyEd25519(const unsigned char* message, std::size_t size, const unsigned char* signature,
                   const unsigned char* publicKey) {
    const TCrypto* crypto = Crypto();
    if (!crypto) return false;
    std::unique_ptr<EVP_PKEY, decltype(crypto->FreeKey)> key(
        crypto->NewRawPublicKey(EVP_PKEY_ED25519, nullptr, publicKey, 32), crypto->FreeKey);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(crypto->FreeContext)> context(crypto->NewContext(), crypto->FreeContext);
    if (!context || crypto->VerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return crypto->Verify(context.get(), signature, 64, message, size) == 1;
}
