/*
 * Implements the Twofish block cipher on 16-byte blocks, plus a string layer around it.
 * InitialiseString places the key in a zeroed 32-byte buffer. ExpandKey then derives 40 round
 * subkeys and four keyed byte-to-word tables, which G reads in every round of EncryptBlock and
 * DecryptBlock. EncString and DecString need CheckReady to pass first. They pad to whole blocks,
 * run each block through ctx.ByteBuffer and, in smEncode mode, wrap or unwrap the bytes as
 * unpadded base64. Burn zeroes the whole context, and the destructor calls it.
 */
#include "updates/Twofish.h"

#include <algorithm>
#include <bit>

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

// The 4-bit substitutions that make up the permutations q0 and q1.
constexpr u8 QNibbles[2][4][16] = {
    {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
     {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
     {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
     {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
    {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
     {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
     {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
     {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}}};

// Tables() multiplies each entry in GF(2^8) modulo MdsPoly by every byte value to build mdsColumn;
// nothing else reads this matrix.
constexpr u8 Mds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B},
    {0x5B, 0xEF, 0xEF, 0x01},
    {0xEF, 0x5B, 0x01, 0xEF},
    {0xEF, 0x01, 0xEF, 0x5B}};
constexpr unsigned MdsPoly = 0x169;  // x^8 + x^6 + x^5 + x^3 + 1

// ExpandKey multiplies each group of 8 key bytes by this 4x8 matrix modulo RsPoly to get one S-box
// key word.
constexpr u8 Rs[4][8] = {
    {0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
    {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
    {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
    {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};
constexpr unsigned RsPoly = 0x14D;  // x^8 + x^6 + x^3 + x^2 + 1

// Which permutation (0 = q0, 1 = q1) byte j meets at each stage of h. Key
// word w is added after stage 3 - w; a k-word key starts at stage 4 - k.
constexpr int QOrder[5][4] = {
    {1, 0, 0, 1},
    {1, 1, 0, 0},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {1, 0, 1, 0}};

// Repeats a byte value into all four lanes, so (2 * i) * Rho feeds the value 2i to each of H's
// byte chains; for example i = 3 gives 0x06060606. The largest value used, 39 * Rho, stays below
// 2^32.
constexpr u32 Rho = 0x01010101;

// Shift-and-add multiplication in GF(2^8). For each set bit of b, the current x is XORed into the
// result. x is then doubled and reduced by poly once it reaches bit 8. Example with 0x169: a =
// 0x80, b = 2 doubles x to 0x100, which reduces to 0x69, so the result is 0x69.
u8 GfMul(u8 a, u8 b, unsigned poly) {
    unsigned result = 0;
    unsigned x = a;
    for (; b; b >>= 1) {
        if (b & 1) result ^= x;
        x <<= 1;
        if (x & 0x100) x ^= poly;
    }
    return u8(result);
}

// Rotates a 4-bit value right by one within its nibble, so 0x1 becomes 0x8.
u8 Ror4(u8 x) { return u8(((x >> 1) | (x << 3)) & 0xF); }

// Builds a whole byte permutation from four nibble tables. The byte is split into high and low
// nibbles, which are mixed and sent through t[0] and t[1]. They are mixed again and sent through
// t[2] and t[3], and t[3]'s result becomes the high nibble of the output.
u8 Permute(const u8 (&t)[4][16], u8 x) {
    const u8 a0 = x >> 4, b0 = x & 0xF;
    // The a0 << 3 term reaches past four bits, so the mask brings b1 back to a nibble.
    const u8 a1 = a0 ^ b0, b1 = (a0 ^ Ror4(b0) ^ (a0 << 3)) & 0xF;
    const u8 a2 = t[0][a1], b2 = t[1][b1];
    const u8 a3 = a2 ^ b2, b3 = (a2 ^ Ror4(b2) ^ (a2 << 3)) & 0xF;
    return u8(t[3][b3] << 4 | t[2][a3]);
}

struct FixedTables {
    u8 q[2][256];
    u32 mdsColumn[4][256];  // MDS column j times the byte, as a word
};

// Built once, on the first call; a function-local static is initialised only once even when
// threads race to it. mdsColumn[j][x] packs the four products of Mds[row][j] with x into one word,
// with row r in byte r.
const FixedTables& Tables() {
    static const FixedTables tables = [] {
        // Zero-initialised so that the |= below starts from an empty word.
        FixedTables t{};
        for (int x = 0; x < 256; ++x) {
            for (int p = 0; p < 2; ++p) t.q[p][x] = Permute(QNibbles[p], u8(x));
            for (int j = 0; j < 4; ++j)
                for (int row = 0; row < 4; ++row)
                    t.mdsColumn[j][x] |= u32(GfMul(Mds[row][j], u8(x), MdsPoly)) << (8 * row);
        }
        return t;
    }();
    return tables;
}

// Little-endian, with p[0] as the lowest byte; StoreWord writes in the same order.
u32 LoadWord(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

void StoreWord(u32 w, u8* p) {
    for (int i = 0; i < 4; ++i) p[i] = u8(w >> (8 * i));
}

// Byte j of h's input through its chain of permutations and key bytes.
u8 KeyedByte(const FixedTables& t, int j, u8 x, const u32* words, int k) {
    // Key words are taken from the last to the first. Each step permutes x with the q that QOrder
    // names and then XORs in byte j of that word. With k = 2 the stages are 2 and 3, then the
    // final stage 4.
    for (int w = k - 1; w >= 0; --w) x = t.q[QOrder[3 - w][j]][x] ^ u8(words[w] >> (8 * j));
    return t.q[QOrder[4][j]][x];
}

// Each byte of x goes through its own keyed chain. XORing the four looked-up MDS columns gives the
// matrix times the byte vector.
u32 H(const FixedTables& t, u32 x, const u32* words, int k) {
    u32 z = 0;
    for (int j = 0; j < 4; ++j) z ^= t.mdsColumn[j][KeyedByte(t, j, u8(x >> (8 * j)), words, k)];
    return z;
}

// Plain zero-filling of state that is about to die may be optimised away.
void Wipe(void* p, std::size_t n) {
    // Each store goes through a volatile pointer, so every one of them must be performed.
    auto* bytes = static_cast<volatile u8*>(p);
    while (n--) *bytes++ = 0;
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

TTwofish::~TTwofish() { Burn(); }

void TTwofish::ExpandKey(const u8* key, int keyBytes) {
    const FixedTables& t = Tables();
    // Key sizes of 16, 24 and 32 bytes give k = 2, 3 and 4. Each 8-byte group supplies one even
    // word, one odd word and one S-box key word.
    const int k = keyBytes / 8;
    u32 even[4] = {}, odd[4] = {};
    for (int i = 0; i < k; ++i) {
        even[i] = LoadWord(key + 8 * i);
        odd[i] = LoadWord(key + 8 * i + 4);
        u32 s = 0;
        for (int row = 0; row < 4; ++row) {
            u8 sum = 0;
            for (int c = 0; c < 8; ++c) sum ^= GfMul(Rs[row][c], key[8 * i + c], RsPoly);
            s |= u32(sum) << (8 * row);
        }
        // With k = 2, the first 8 key bytes set SBoxKeys[1] and the next 8 set SBoxKeys[0].
        ctx.SBoxKeys[k - 1 - i] = s;  // the S-box key runs in reverse order
    }
    // Forty subkeys: 0-3 whiten the input, 4-7 whiten the output, and 8-39 are used two per round,
    // matching the indexes in EncryptBlock.
    for (int i = 0; i < 20; ++i) {
        const u32 a = H(t, 2 * i * Rho, even, k);
        // The pair a + b and a + 2b wraps modulo 2^32 as u32 arithmetic.
        const u32 b = std::rotl(H(t, (2 * i + 1) * Rho, odd, k), 8);
        ctx.SubKeys[2 * i] = a + b;
        ctx.SubKeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
    }
    // Precomputes G's four byte lookups over all 256 inputs with the S-box key, so each G call
    // costs four table reads instead of a full H.
    for (int j = 0; j < 4; ++j)
        for (int x = 0; x < 256; ++x)
            ctx.SBoxes[j][x] = t.mdsColumn[j][KeyedByte(t, j, u8(x), ctx.SBoxKeys.data(), k)];
    Wipe(even, sizeof even);
    Wipe(odd, sizeof odd);
}

// Equivalent to H applied with the S-box key, read from the tables that ExpandKey filled.
u32 TTwofish::G(u32 x) const {
    return ctx.SBoxes[0][x & 0xFF] ^ ctx.SBoxes[1][(x >> 8) & 0xFF] ^ ctx.SBoxes[2][(x >> 16) & 0xFF] ^
           ctx.SBoxes[3][x >> 24];
}

void TTwofish::EncryptBlock(const u8* in, u8* out) const {
    const auto& k = ctx.SubKeys;
    u32 r[4];
    // Input whitening with subkeys 0-3.
    for (int i = 0; i < 4; ++i) r[i] = LoadWord(in + 4 * i) ^ k[i];
    for (int round = 0; round < 16; ++round) {
        const u32 t0 = G(r[0]);
        const u32 t1 = G(std::rotl(r[1], 8));
        const u32 f0 = t0 + t1 + k[2 * round + 8];
        const u32 f1 = t0 + 2 * t1 + k[2 * round + 9];
        // r[2] is rotated right after the XOR with f0, while r[3] is rotated left before its XOR
        // with f1. The halves then swap.
        const u32 n0 = std::rotr(r[2] ^ f0, 1);
        const u32 n1 = std::rotl(r[3], 1) ^ f1;
        r[2] = r[0];
        r[3] = r[1];
        r[0] = n0;
        r[1] = n1;
    }
    // The last round's swap is undone by the output whitening order.
    for (int i = 0; i < 4; ++i) StoreWord(r[(i + 2) % 4] ^ k[i + 4], out + 4 * i);
}

// Runs EncryptBlock backwards. Output whitening (subkeys 4-7) is removed into the swapped
// positions, and the rounds run from 15 down to 0 with the rotations mirrored. Input whitening
// (0-3) is removed last.
void TTwofish::DecryptBlock(const u8* in, u8* out) const {
    const auto& k = ctx.SubKeys;
    u32 r[4];
    for (int i = 0; i < 4; ++i) r[(i + 2) % 4] = LoadWord(in + 4 * i) ^ k[i + 4];
    for (int round = 15; round >= 0; --round) {
        const u32 t0 = G(r[2]);
        const u32 t1 = G(std::rotl(r[3], 8));
        const u32 f0 = t0 + t1 + k[2 * round + 8];
        const u32 f1 = t0 + 2 * t1 + k[2 * round + 9];
        const u32 p2 = std::rotl(r[0], 1) ^ f0;
        const u32 p3 = std::rotr(r[1] ^ f1, 1);
        r[0] = r[2];
        r[1] = r[3];
        r[2] = p2;
        r[3] = p3;
    }
    for (int i = 0; i < 4; ++i) StoreWord(r[i] ^ k[i], out + 4 * i);
}

void TTwofish::InitialiseString(const QByteArray& key) {
    // Keys of 1 to 156 bytes are accepted, but at most the first 32 reach ExpandKey. The rest of
    // the material is zero, so a 5-byte key with Small128 is used as those 5 bytes followed by 11
    // zeros.
    if (key.size() < 1 || key.size() > 156) throw EKeyError("Twofish: Key must be between 1 and 156 bytes");
    ctx.ct.fill(0);
    ctx.ByteBuffer.fill(0);
    u8 material[32] = {};
    std::copy_n(key.constData(), std::min<qsizetype>(key.size(), 32), material);
    // The member KeySize, not the key's length, picks the size; any value other than Small128 or
    // Med192 gives 32 bytes.
    const int keyBytes = KeySize == Small128 ? 16 : KeySize == Med192 ? 24 : 32;
    ExpandKey(material, keyBytes);
    Wipe(material, sizeof material);
    ctx.KeyLen = keyBytes * 8;
    ctx.KeyInit = true;
}

void TTwofish::LoadIVString(const QByteArray& ivString) {
    ctx.IV.fill(0);
    // The IV string is folded by XOR into 16 bytes, so string byte 16 lands on IV byte 0.
    for (qsizetype i = 0; i < ivString.size(); ++i) ctx.IV[i % 16] ^= u8(ivString[i]);
    ctx.IVInit = true;
}

// The key is checked first. Any mode other than ECB then fails here, so EncString and DecString
// run only in ECB.
void TTwofish::CheckReady() const {
    if (!ctx.KeyInit) throw EKeyError("Twofish: Key not set");
    if (CipherMode != ECB && !ctx.IVInit) throw EKeyError("Twofish: IV not set");
    if (CipherMode != ECB) throw EInputError("Twofish: Mode not supported - only ECB is available");
}

void TTwofish::DecString(const QByteArray& input, QByteArray& output) {
    CheckReady();
    // Empty input gives empty output, without the length checks below.
    if (input.isEmpty()) {
        output.clear();
        return;
    }
    // In smEncode mode the input is base64 text and is decoded before its length is checked.
    const QByteArray data = StringMode == smEncode ? Decode64(input) : input;
    if (data.size() < 16) throw EInputError("Twofish: Input not valid - too short");
    if (data.size() % 16 != 0) throw EInputError("Twofish: Input not valid - length not a multiple of 16");
    QByteArray plain(data.size(), Qt::Uninitialized);
    for (qsizetype at = 0; at < data.size(); at += 16) {
        std::copy_n(data.constData() + at, 16, ctx.ByteBuffer.begin());
        DecryptBlock(ctx.ByteBuffer.data(), ctx.ByteBuffer.data());
        std::copy_n(ctx.ByteBuffer.begin(), 16, plain.data() + at);
    }
    // The last plaintext byte is taken as the pad count, so a final byte of 0x03 removes three
    // bytes. A value outside 1-16 removes one byte.
    const u8 pad = u8(plain.back());
    plain.chop(pad >= 1 && pad <= 16 ? pad : 1);
    output = plain;
}

void TTwofish::EncString(const QByteArray& input, QByteArray& output) {
    CheckReady();
    // Always adds 1 to 16 bytes: a 16-byte input gains a block of sixteen 16s, and a 5-byte input
    // gains eleven 11s.
    const int pad = 16 - int(input.size() % 16);
    QByteArray data = input + QByteArray(pad, char(pad));
    for (qsizetype at = 0; at < data.size(); at += 16) {
        std::copy_n(data.constData() + at, 16, ctx.ByteBuffer.begin());
        EncryptBlock(ctx.ByteBuffer.data(), ctx.ByteBuffer.data());
        std::copy_n(ctx.ByteBuffer.begin(), 16, data.data() + at);
    }
    output = StringMode == smEncode ? Encode64(data) : data;
}

// Skips CheckReady, so single blocks work in any mode and without an IV, but only with a key and
// exactly 16 bytes.
QByteArray TTwofish::EncBlock(const QByteArray& block) {
    if (!ctx.KeyInit) throw EKeyError("Twofish: Key not set");
    if (block.size() != 16) throw EInputError("Twofish: A block must be 16 bytes");
    QByteArray out(16, Qt::Uninitialized);
    EncryptBlock(reinterpret_cast<const u8*>(block.constData()), reinterpret_cast<u8*>(out.data()));
    return out;
}

QByteArray TTwofish::DecBlock(const QByteArray& block) {
    if (!ctx.KeyInit) throw EKeyError("Twofish: Key not set");
    if (block.size() != 16) throw EInputError("Twofish: A block must be 16 bytes");
    QByteArray out(16, Qt::Uninitialized);
    DecryptBlock(reinterpret_cast<const u8*>(block.constData()), reinterpret_cast<u8*>(out.data()));
    return out;
}

// Zeroes every table, subkey and buffer in the context, then clears both flags by name, so the
// object must be keyed again.
void TTwofish::Burn() {
    Wipe(&ctx, sizeof ctx);
    ctx.KeyInit = false;
    ctx.IVInit = false;
}

// Base64 without '=' padding. Each group of up to three bytes gives left + 1 symbols, so 1 byte
// gives 2 characters, 2 bytes give 3 and 3 bytes give 4. The reserve rounds 4n/3 up.
QByteArray TTwofish::Encode64(const QByteArray& bytes) {
    QByteArray text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    const auto* p = reinterpret_cast<const u8*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype at = 0; at < n; at += 3) {
        const qsizetype left = std::min<qsizetype>(n - at, 3);
        u32 v = u32(p[at]) << 16;
        if (left > 1) v |= u32(p[at + 1]) << 8;
        if (left > 2) v |= p[at + 2];
        for (int s = 0; s <= left; ++s) text += Alphabet[(v >> (18 - 6 * s)) & 0x3F];
    }
    return text;
}

// Reverses Encode64: each group of up to four symbols gives one byte fewer than its symbol count.
// A trailing group of 2 symbols gives 1 byte, and a lone trailing symbol gives none. Characters
// outside the alphabet, '=' among them, decode as 0 rather than failing.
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
        for (int b = 0; b < symbols - 1; ++b) bytes += char(v >> (16 - 8 * b));
    }
    return bytes;
}
