#pragma once
// A thin byte-string wrapper over nettle's Twofish block cipher (128-bit
// blocks). Strings are enciphered block by block after padding with n bytes
// of value n (n = 1..16); with smEncode the enciphered bytes travel as text in
// the component's 64-symbol alphabet.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <stdexcept>

#include <nettle/twofish.h>

// Key or IV problems.
class EKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input the cipher cannot take.
class EInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTwofish {
public:
    // Only ECB is implemented; the chaining modes are refused with EInputError.
    enum TCipherMode { ECB, CBC, CFB, OFB };
    enum TKeySize { Small128, Med192, Large256 };
    enum TStringMode { smEncode, smNormal };

    TCipherMode CipherMode = ECB;
    TKeySize KeySize = Small128;
    TStringMode StringMode = smEncode;

    TTwofish() = default;
    ~TTwofish();
    TTwofish(const TTwofish&) = delete;
    TTwofish& operator=(const TTwofish&) = delete;

    // Key of 1..156 bytes; zero-padded, its first 16, 24 or 32 bytes (by
    // KeySize) key the cipher.
    void InitialiseString(const QByteArray& key);
    // Each IV byte i is combined by exclusive-or into byte i mod 16.
    void LoadIVString(const QByteArray& ivString);
    void DecString(const QByteArray& input, QByteArray& output);
    void EncString(const QByteArray& input, QByteArray& output);
    // One 16-byte block each way with the loaded key.
    QByteArray EncBlock(const QByteArray& block);
    QByteArray DecBlock(const QByteArray& block);
    // Wipes the whole cipher state; a key must be loaded again afterwards.
    void Burn();

    // The component's alphabet, without padding symbols. Decoding counts
    // unknown characters as 0 and ignores a single trailing symbol.
    static QByteArray Encode64(const QByteArray& bytes);
    static QByteArray Decode64(const QByteArray& text);

private:
    struct T2F_ctx {
        bool KeyInit;
        bool IVInit;
        std::array<std::uint8_t, 16> IV;
        twofish_ctx Cipher;  // the expanded key
    };

    void CheckReady() const;
    void CheckBlock(const QByteArray& block) const;

    T2F_ctx ctx{};
};
