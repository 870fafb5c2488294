/*
 * Wraps nettle's Twofish for byte strings: InitialiseString expands the key into ctx, and
 * EncString/DecString pad, encipher and convert to text through Encode64/Decode64. A key must be
 * loaded before any string or block call, which CheckReady and CheckBlock enforce by throwing.
 * Burn, also run by the destructor, wipes the key so that it never outlives the object.
 */
#include "cipher/Twofish.h"

#include <algorithm>

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

// Plain zero-filling of state that is about to die may be optimised away.
void Wipe(void* p, std::size_t n) {
    // The volatile pointer makes each store a required write, so the wipe is kept.
    auto* bytes = static_cast<volatile u8*>(p);
    while (n--) *bytes++ = 0;
}

const u8* Bytes(const QByteArray& a) { return reinterpret_cast<const u8*>(a.constData()); }
u8* Bytes(QByteArray& a) { return reinterpret_cast<u8*>(a.data()); }

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

TTwofish::~TTwofish() { Burn(); }

void TTwofish::InitialiseString(const QByteArray& key) {
    // Only the first 16, 24 or 32 bytes are used, so a longer key is cut rather than refused.
    if (key.size() < 1 || key.size() > 156) throw EKeyError("Twofish: Key must be between 1 and 156 bytes");
    u8 material[TWOFISH_MAX_KEY_SIZE] = {};
    std::copy_n(key.constData(), std::min<qsizetype>(key.size(), sizeof material), material);
    const std::size_t keyBytes = KeySize == Small128 ? TWOFISH128_KEY_SIZE
                                 : KeySize == Med192 ? TWOFISH192_KEY_SIZE
                                                     : TWOFISH256_KEY_SIZE;
    twofish_set_key(&ctx.Cipher, keyBytes, material);
    Wipe(material, sizeof material);
    ctx.KeyInit = true;
}

void TTwofish::LoadIVString(const QByteArray& ivString) {
    ctx.IV.fill(0);
    // A 20-byte IV string wraps around: its bytes 16 to 19 are combined into IV bytes 0 to 3.
    for (qsizetype i = 0; i < ivString.size(); ++i) ctx.IV[i % 16] ^= u8(ivString[i]);
    ctx.IVInit = true;
}

void TTwofish::CheckReady() const {
    // The key is checked first, so an unkeyed object gives EKeyError whatever the mode; any mode
    // other than ECB is then refused even with an IV loaded.
    if (!ctx.KeyInit) throw EKeyError("Twofish: Key not set");
    if (CipherMode != ECB && !ctx.IVInit) throw EKeyError("Twofish: IV not set");
    if (CipherMode != ECB) throw EInputError("Twofish: Mode not supported - only ECB is available");
}

void TTwofish::CheckBlock(const QByteArray& block) const {
    if (!ctx.KeyInit) throw EKeyError("Twofish: Key not set");
    if (block.size() != TWOFISH_BLOCK_SIZE) throw EInputError("Twofish: A block must be 16 bytes");
}

void TTwofish::DecString(const QByteArray& input, QByteArray& output) {
    CheckReady();
    if (input.isEmpty()) {
        output.clear();
        return;
    }
    const QByteArray data = StringMode == smEncode ? Decode64(input) : input;
    // Padding always adds at least one byte, so genuine ciphertext is at least one whole block.
    if (data.size() < 16) throw EInputError("Twofish: Input not valid - too short");
    if (data.size() % 16 != 0) throw EInputError("Twofish: Input not valid - length not a multiple of 16");
    QByteArray plain(data.size(), Qt::Uninitialized);
    twofish_decrypt(&ctx.Cipher, std::size_t(data.size()), Bytes(plain), Bytes(data));
    const u8 pad = u8(plain.back());
    // The last plain byte gives the pad length; a value outside 1..16 is not a valid pad, so only
    // one byte is dropped.
    plain.chop(pad >= 1 && pad <= 16 ? pad : 1);
    output = plain;
}

void TTwofish::EncString(const QByteArray& input, QByteArray& output) {
    CheckReady();
    // This is always 1..16: a 5-byte input gets 11 bytes of value 11 (16 bytes), and a 16-byte
    // input gets a whole extra block (32 bytes).
    const int pad = 16 - int(input.size() % 16);
    // In place, so that no copy of the plain text is left behind.
    QByteArray data = input + QByteArray(pad, char(pad));
    twofish_encrypt(&ctx.Cipher, std::size_t(data.size()), Bytes(data), Bytes(data));
    output = StringMode == smEncode ? Encode64(data) : data;
}

QByteArray TTwofish::EncBlock(const QByteArray& block) {
    CheckBlock(block);
    QByteArray out(TWOFISH_BLOCK_SIZE, Qt::Uninitialized);
    twofish_encrypt(&ctx.Cipher, TWOFISH_BLOCK_SIZE, Bytes(out), Bytes(block));
    return out;
}

QByteArray TTwofish::DecBlock(const QByteArray& block) {
    CheckBlock(block);
    QByteArray out(TWOFISH_BLOCK_SIZE, Qt::Uninitialized);
    twofish_decrypt(&ctx.Cipher, TWOFISH_BLOCK_SIZE, Bytes(out), Bytes(block));
    return out;
}

void TTwofish::Burn() {
    // The flags are part of ctx, so the wipe clears them too; they are then set to false
    // explicitly.
    Wipe(&ctx, sizeof ctx);
    ctx.KeyInit = false;
    ctx.IVInit = false;
}

QByteArray TTwofish::Encode64(const QByteArray& bytes) {
    QByteArray text;
    // Exact for this padless form: 1 byte gives 2 symbols, 2 bytes give 3, and 3 bytes give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    const auto* p = reinterpret_cast<const u8*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype at = 0; at < n; at += 3) {
        const qsizetype left = std::min<qsizetype>(n - at, 3);
        u32 v = u32(p[at]) << 16;
        if (left > 1) v |= u32(p[at + 1]) << 8;
        if (left > 2) v |= p[at + 2];
        // A group of `left` bytes yields left + 1 symbols, taken 6 bits at a time from bit 18
        // downwards.
        for (int s = 0; s <= left; ++s) text += Alphabet[(v >> (18 - 6 * s)) & 0x3F];
    }
    return text;
}

QByteArray TTwofish::Decode64(const QByteArray& text) {
    static const auto values = [] {
        std::array<u8, 256> v{};  // characters outside the alphabet count as 0
        for (int i = 0; i < 64; ++i) v[u8(Alphabet[i])] = u8(i);
        return v;
    }();
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    const qsizetype n = text.size();
    for (qsizetype at = 0; at < n; at += 4) {
        const qsizetype symbols = std::min<qsizetype>(n - at, 4);
        u32 v = 0;
        for (int s = 0; s < symbols; ++s) v |= u32(values[u8(text[at + s])]) << (18 - 6 * s);
        // Each group of k symbols gives k - 1 bytes, the reverse of Encode64: 4 symbols give 3
        // bytes, 2 give 1, and a lone symbol gives nothing.
        for (int b = 0; b < symbols - 1; ++b) bytes += char(v >> (16 - 8 * b));
    }
    return bytes;
}
