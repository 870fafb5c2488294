#include "updates/Twofish.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
std::string ToHex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }

struct KnownAnswer {
    TTwofish::TKeySize size;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published Twofish test vectors.
const KnownAnswer KnownAnswers[] = {
    {TTwofish::Small128, "00000000000000000000000000000000", "00000000000000000000000000000000",
     "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
    {TTwofish::Small128, "9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419",
     "019F9809DE1711858FAAC3A3BA20FBC3"},
    {TTwofish::Med192, "0123456789ABCDEFFEDCBA98765432100011223344556677", "00000000000000000000000000000000",
     "CFD1D2E5A9BE9CDF501F13B892BD2248"},
    {TTwofish::Large256, "0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF",
     "00000000000000000000000000000000", "37527BE0052334B89F0CFCCAE87CFA20"},
};

TTwofish::TKeySize SizeFor(int keyBytes) {
    return keyBytes == 16 ? TTwofish::Small128 : keyBytes == 24 ? TTwofish::Med192 : TTwofish::Large256;
}

// A cipher keyed with raw key bytes, in the mode the program uses.
struct Keyed {
    explicit Keyed(const QByteArray& key, TTwofish::TKeySize size = TTwofish::Small128) {
        cipher.KeySize = size;
        cipher.InitialiseString(key);
    }
    TTwofish cipher;
};

}  // namespace

TEST(Twofish, KnownAnswersBothWays) {
    for (const auto& v : KnownAnswers) {
        Keyed k(Hex(v.key), v.size);
        EXPECT_EQ(ToHex(k.cipher.EncBlock(Hex(v.plain))), v.cipher) << v.key;
        EXPECT_EQ(ToHex(k.cipher.DecBlock(Hex(v.cipher))), v.plain) << v.key;
    }
}

// The published 49-step chain: each step's plain text is the previous cipher
// text, and its key the previous two plain texts. Walks back to zero too.
TEST(Twofish, PublishedChainOf49) {
    const struct {
        int keyBytes;
        const char* last;
    } chains[] = {{16, "5D9D4EEFFA9151575524F115815A12E0"},
                  {24, "E75449212BEEF9F4A390BD860A640941"},
                  {32, "37FE26FF1CF66175F5DDF4C33B97A205"}};
    for (const auto& chain : chains) {
        QByteArray plain(16, 0), text;
        QByteArray history(32, 0);  // earlier plain texts, newest first
        std::vector<QByteArray> keys;
        for (int i = 1; i <= 49; ++i) {
            keys.push_back(history.left(chain.keyBytes));
            text = Keyed(keys.back(), SizeFor(chain.keyBytes)).cipher.EncBlock(plain);
            history = (plain + history).left(32);
            plain = text;
        }
        EXPECT_EQ(ToHex(text), chain.last) << chain.keyBytes;
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            text = Keyed(*key, SizeFor(chain.keyBytes)).cipher.DecBlock(text);
        EXPECT_EQ(text, QByteArray(16, 0)) << chain.keyBytes;
    }
}

TEST(Twofish, ShortKeysArePaddedWithZerosAndLongOnesCut) {
    const QByteArray block = Hex("00112233445566778899AABBCCDDEEFF");
    const QByteArray paddedKey = QByteArray("7318046259") + QByteArray(6, 0);
    EXPECT_EQ(Keyed("7318046259").cipher.EncBlock(block), Keyed(paddedKey).cipher.EncBlock(block));
    const QByteArray longKey = QByteArray("0123456789abcdef") + QByteArray(140, 'x');
    EXPECT_EQ(Keyed(longKey).cipher.EncBlock(block), Keyed("0123456789abcdef").cipher.EncBlock(block));
    EXPECT_NE(Keyed("7318046259").cipher.EncBlock(block), Keyed("7318046258").cipher.EncBlock(block));
}

TEST(Twofish, KeyLengthLimits) {
    for (qsizetype length : {0, 157, 400}) {
        TTwofish t;
        try {
            t.InitialiseString(QByteArray(length, 'k'));
            ADD_FAILURE() << "accepted a key of " << length << " bytes";
        } catch (const EKeyError& e) {
            EXPECT_STREQ(e.what(), "Twofish: Key must be between 1 and 156 bytes");
        }
    }
    for (qsizetype length : {1, 156}) {
        TTwofish t;
        EXPECT_NO_THROW(t.InitialiseString(QByteArray(length, 'k'))) << length;
    }
}

TEST(Twofish, KeyAndIvMustBeLoaded) {
    auto messageOf = [](TTwofish& t) -> std::string {
        QByteArray out;
        try {
            t.DecString("AAAAAAAAAAAAAAAAAAAAAA", out);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    TTwofish fresh;
    EXPECT_EQ(messageOf(fresh), "Twofish: Key not set");

    TTwofish burnt;
    burnt.InitialiseString("7318046259");
    QByteArray out;
    burnt.EncString("text", out);
    burnt.Burn();
    EXPECT_EQ(messageOf(burnt), "Twofish: Key not set");
    EXPECT_THROW(burnt.EncString("text", out), EKeyError);

    TTwofish chained;
    chained.CipherMode = TTwofish::CBC;
    chained.InitialiseString("7318046259");
    EXPECT_EQ(messageOf(chained), "Twofish: IV not set");
    chained.LoadIVString("QJ8");
    EXPECT_EQ(messageOf(chained), "Twofish: Mode not supported - only ECB is available");
}

TEST(Twofish, BadInputIsRefused) {
    const struct {
        QByteArray input;
        const char* message;
    } cases[] = {
        {"AAAA", "Twofish: Input not valid - too short"},                    // 3 bytes
        {QByteArray(21, 'A'), "Twofish: Input not valid - too short"},       // 15 bytes
        {"A", "Twofish: Input not valid - too short"},                       // nothing
        {QByteArray(23, 'A'), "Twofish: Input not valid - length not a multiple of 16"},  // 17 bytes
    };
    Keyed k("7318046259");
    for (const auto& c : cases) {
        QByteArray out = "untouched";
        try {
            k.cipher.DecString(c.input, out);
            ADD_FAILURE() << "accepted " << c.input.toStdString();
        } catch (const EInputError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.input.toStdString();
        }
        EXPECT_EQ(out, "untouched");
    }
}

TEST(Twofish, EmptyInputGivesEmptyOutput) {
    Keyed k("7318046259");
    QByteArray out = "stale";
    k.cipher.DecString("", out);
    EXPECT_TRUE(out.isEmpty());
}

// The last deciphered byte p drops p bytes when 1..16, otherwise one byte.
TEST(Twofish, PaddingIsRemovedByTheLastByte) {
    const struct {
        int lastByte;
        int blocks;
        int kept;
    } cases[] = {{0, 1, 15}, {1, 1, 15}, {5, 2, 27}, {16, 1, 0}, {16, 2, 16}, {17, 1, 15}, {255, 2, 31}};
    for (const auto& c : cases) {
        Keyed k("7318046259");
        QByteArray plain(16 * c.blocks, 'p');
        plain.back() = char(c.lastByte);
        QByteArray cipher;
        for (int b = 0; b < c.blocks; ++b) cipher += k.cipher.EncBlock(plain.mid(16 * b, 16));
        QByteArray out;
        k.cipher.DecString(TTwofish::Encode64(cipher), out);
        EXPECT_EQ(out, plain.left(c.kept)) << "last byte " << c.lastByte;
    }
}

TEST(Twofish, StringsRoundTripForEveryPaddingLength) {
    for (auto mode : {TTwofish::smEncode, TTwofish::smNormal}) {
        Keyed k("7318046259");
        k.cipher.StringMode = mode;
        for (int length = 0; length <= 40; ++length) {
            QByteArray plain;
            for (int i = 0; i < length; ++i) plain += char((i * 37 + length) & 0xFF);  // zeros and high bytes too
            QByteArray cipher, back;
            k.cipher.EncString(plain, cipher);
            EXPECT_EQ((mode == TTwofish::smNormal ? cipher : TTwofish::Decode64(cipher)).size(),
                      (length / 16 + 1) * 16);
            k.cipher.DecString(cipher, back);
            EXPECT_EQ(back, plain) << "length " << length << " mode " << mode;
        }
    }
}

TEST(Twofish, Alphabet64) {
    EXPECT_EQ(TTwofish::Encode64("Man"), "TWFu");
    EXPECT_EQ(TTwofish::Encode64("Ma"), "TWE");
    EXPECT_EQ(TTwofish::Encode64("M"), "TQ");
    EXPECT_EQ(TTwofish::Encode64(Hex("FBFF")), "+/8");
    EXPECT_EQ(TTwofish::Decode64("TWFu"), "Man");
    EXPECT_EQ(TTwofish::Decode64("TWE"), "Ma");
    EXPECT_EQ(TTwofish::Decode64("TQ"), "M");
    EXPECT_EQ(TTwofish::Decode64("TWFuT"), "Man");  // a single final symbol gives nothing
    EXPECT_EQ(TTwofish::Decode64("T*Fu"), TTwofish::Decode64("TAFu"));  // unknown symbols count as 0
    EXPECT_EQ(TTwofish::Decode64("TQ=="), TTwofish::Decode64("TQAA"));  // no padding symbols
    for (int length = 0; length < 10; ++length) {
        const QByteArray bytes(length, char(0xA5 + length));
        EXPECT_EQ(TTwofish::Decode64(TTwofish::Encode64(bytes)), bytes) << length;
    }
}
