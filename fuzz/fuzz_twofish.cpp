// The stored-text cipher's decoding: DecString and Decode64 take any input
// without harm; what EncString and Encode64 make comes back unchanged.
#include "FuzzSupport.h"

#include "cipher/Twofish.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The key takes 1 to 40 bytes from `data[0]`, capped by what follows it. For example, size 10
    // and `data[0]` = 45 give 1 + 45 % 40 = 6 key bytes and 3 input bytes; size 1 gives an empty
    // key.
    const size_t keyLength = std::min<size_t>(size - 1, 1 + data[0] % 40);
    const QByteArray key(reinterpret_cast<const char*>(data + 1), qsizetype(keyLength));
    const QByteArray input(reinterpret_cast<const char*>(data + 1 + keyLength), qsizetype(size - 1 - keyLength));

    fuzz::Check(TTwofish::Decode64(TTwofish::Encode64(input)) == input, "Decode64 undoes Encode64");
    // Arbitrary input is decoded only to check that it does no harm; the result is not checked.
    TTwofish::Decode64(input);
    if (key.isEmpty()) return 0;
    for (TTwofish::TStringMode mode : {TTwofish::smEncode, TTwofish::smNormal}) {
        TTwofish cipher;
        cipher.StringMode = mode;
        // `data[0] % 3` picks one of the key size values 0, 1 or 2.
        cipher.KeySize = TTwofish::TKeySize(data[0] % 3);
        cipher.InitialiseString(key);
        QByteArray plain;
        try {
            // Deciphering arbitrary input may throw `EInputError`, which is ignored; any other
            // exception ends the run.
            cipher.DecString(input, plain);
        } catch (const EInputError&) {
        }
        QByteArray enciphered, back;
        // The same cipher object enciphers and then deciphers, and the round trip must give back
        // the input.
        cipher.EncString(input, enciphered);
        cipher.DecString(enciphered, back);
        fuzz::Check(back == input, "DecString undoes EncString");
    }
    return 0;
}
