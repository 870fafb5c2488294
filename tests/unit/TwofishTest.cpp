/*
 * Tests the Twofish cipher used for stored strings. The tests cover a published block answer in
 * both directions, how key size decides which key bytes count, the accepted key lengths, and the
 * errors for a missing key, a missing IV or an unsupported mode. They also cover which inputs
 * DecString refuses, how the last deciphered byte removes padding, round trips in both string
 * modes, and the base-64 alphabet, which has no padding symbols. Keyed sets the key size before
 * loading the key, because the size decides how much of the key is used.
 */
#include "cipher/Twofish.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
// Upper-case hex makes failed comparisons readable.
std::string ToHex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }

// A cipher keyed with raw key bytes, in the mode the program uses.
struct Keyed {
    // KeySize is set before InitialiseString because the key bytes are read under the size in
    // force at that call.
    explicit Keyed(const QByteArray& key, TTwofish::TKeySize size = TTwofish::Small128) {
        cipher.KeySize = size;
        cipher.InitialiseString(key);
    }
    TTwofish cipher;
};

}  // namespace

// A published known answer (the last step of the 128-bit chain of 49).
TEST(Twofish, KnownAnswerBothWays) {
    const QByteArray plain = Hex("6B459286F3FFD28D49F15B1581B08E42");
    const QByteArray cipher = Hex("5D9D4EEFFA9151575524F115815A12E0");
    Keyed k(Hex("BCA724A54533C6987E14AA827952F921"));
    // EncBlock and DecBlock work on one raw 16-byte block, with no base-64 step and no padding.
    EXPECT_EQ(ToHex(k.cipher.EncBlock(plain)), ToHex(cipher));
    EXPECT_EQ(ToHex(k.cipher.DecBlock(cipher)), ToHex(plain));
}

TEST(Twofish, ShortKeysArePaddedWithZerosAndLongOnesCut) {
    const QByteArray block = Hex("00112233445566778899AABBCCDDEEFF");
    // The 10 key characters plus 6 zero bytes make 16 bytes, the 128 bits of Small128.
    const QByteArray paddedKey = QByteArray("7318046259") + QByteArray(6, 0);
    EXPECT_EQ(Keyed("7318046259").cipher.EncBlock(block), Keyed(paddedKey).cipher.EncBlock(block));
    // 16 + 140 = 156 bytes is the longest key accepted, and at 128 bits only the first 16 bytes
    // count.
    const QByteArray longKey = QByteArray("0123456789abcdef") + QByteArray(140, 'x');
    EXPECT_EQ(Keyed(longKey).cipher.EncBlock(block), Keyed("0123456789abcdef").cipher.EncBlock(block));
    // A single changed key character changes the block, so the short key's bytes really are used.
    EXPECT_NE(Keyed("7318046259").cipher.EncBlock(block), Keyed("7318046258").cipher.EncBlock(block));
    // The key size decides how many of the key's bytes count.
    const QByteArray key24 = QByteArray("0123456789abcdef") + "xxxxxxxx";
    // key32 and other32 are 32 bytes each and differ only in their last 8 bytes.
    const QByteArray key32 = key24 + "zzzzzzzz";
    const QByteArray other32 = key24 + "yyyyyyyy";
    // At 192 bits only 24 bytes count, so the differing last 8 bytes make no difference.
    EXPECT_EQ(Keyed(key32, TTwofish::Med192).cipher.EncBlock(block),
              Keyed(other32, TTwofish::Med192).cipher.EncBlock(block));
    EXPECT_NE(Keyed(key32, TTwofish::Large256).cipher.EncBlock(block),
              Keyed(other32, TTwofish::Large256).cipher.EncBlock(block));
    // The same 24-byte key gives a different block at 128 bits, where its last 8 bytes are cut.
    EXPECT_NE(Keyed(key24, TTwofish::Med192).cipher.EncBlock(block), Keyed(key24).cipher.EncBlock(block));
}

TEST(Twofish, KeyLengthLimits) {
    // 0 bytes and anything above 156 are refused with the same message.
    for (qsizetype length : {0, 157, 400}) {
        TTwofish t;
        try {
            t.InitialiseString(QByteArray(length, 'k'));
            ADD_FAILURE() << "accepted a key of " << length << " bytes";
        } catch (const EKeyError& e) {
            EXPECT_STREQ(e.what(), "Twofish: Key must be between 1 and 156 bytes");
        }
    }
    // Both ends of the range 1..156 are accepted.
    for (qsizetype length : {1, 156}) {
        TTwofish t;
        EXPECT_NO_THROW(t.InitialiseString(QByteArray(length, 'k'))) << length;
    }
}

TEST(Twofish, KeyAndIvMustBeLoaded) {
    // 22 base-64 symbols decode to 16 bytes: five groups of four give 15 and the last two give 1.
    // That is one valid block, so only the key, IV and mode checks can fail.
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
    // Burn clears the loaded key, so deciphering and enciphering both fail afterwards as though no
    // key had been set.
    burnt.Burn();
    EXPECT_EQ(messageOf(burnt), "Twofish: Key not set");
    EXPECT_THROW(burnt.EncString("text", out), EKeyError);

    TTwofish chained;
    // The checks run in the order key, then IV, then mode, so CBC first reports the missing IV and
    // only after an IV is loaded is refused as unsupported.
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
        // The output is filled beforehand to show that a refused input leaves it untouched.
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
    // Empty input is not refused by the length rule; it clears the output instead.
    k.cipher.DecString("", out);
    EXPECT_TRUE(out.isEmpty());
}

// The last deciphered byte p drops p bytes when 1..16, otherwise one byte.
TEST(Twofish, PaddingIsRemovedByTheLastByte) {
    // Worked cases: two blocks ending in 5 keep 32 - 5 = 27 bytes, and one block ending in 16
    // keeps nothing. Ending in 0, 17 or 255 is out of 1..16, so exactly one byte is dropped.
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
        // Blocks are enciphered one at a time so the last byte is chosen exactly, with no padding
        // added, then encoded to base-64 as DecString expects by default.
        for (int b = 0; b < c.blocks; ++b) cipher += k.cipher.EncBlock(plain.mid(16 * b, 16));
        QByteArray out;
        k.cipher.DecString(TTwofish::Encode64(cipher), out);
        EXPECT_EQ(out, plain.left(c.kept)) << "last byte " << c.lastByte;
    }
}

TEST(Twofish, StringsRoundTripForEveryPaddingLength) {
    // smEncode gives base-64 text, and smNormal gives the raw cipher bytes.
    for (auto mode : {TTwofish::smEncode, TTwofish::smNormal}) {
        Keyed k("7318046259");
        k.cipher.StringMode = mode;
        for (int length = 0; length <= 40; ++length) {
            QByteArray plain;
            for (int i = 0; i < length; ++i) plain += char((i * 37 + length) & 0xFF);  // zeros and high bytes too
            QByteArray cipher, back;
            k.cipher.EncString(plain, cipher);
            // Padding always adds 1 to 16 bytes: a length of 0 gives 16, 15 gives 16, and 16 gives
            // 32.
            EXPECT_EQ((mode == TTwofish::smNormal ? cipher : TTwofish::Decode64(cipher)).size(),
                      (length / 16 + 1) * 16);
            k.cipher.DecString(cipher, back);
            EXPECT_EQ(back, plain) << "length " << length << " mode " << mode;
        }
    }
}

TEST(Twofish, Alphabet64) {
    EXPECT_EQ(TTwofish::Encode64("Man"), "TWFu");
    // Two bytes give three symbols and one byte gives two, with no '=' added.
    EXPECT_EQ(TTwofish::Encode64("Ma"), "TWE");
    EXPECT_EQ(TTwofish::Encode64("M"), "TQ");
    // The bits of FB FF split into 62, 63 and 60, which shows the symbols for 62 and 63.
    EXPECT_EQ(TTwofish::Encode64(Hex("FBFF")), "+/8");
    EXPECT_EQ(TTwofish::Decode64("TWFu"), "Man");
    EXPECT_EQ(TTwofish::Decode64("TWE"), "Ma");
    EXPECT_EQ(TTwofish::Decode64("TQ"), "M");
    EXPECT_EQ(TTwofish::Decode64("TWFuT"), "Man");  // a single final symbol gives nothing
    EXPECT_EQ(TTwofish::Decode64("T*Fu"), TTwofish::Decode64("TAFu"));  // unknown symbols count as 0
    EXPECT_EQ(TTwofish::Decode64("TQ=="), TTwofish::Decode64("TQAA"));  // no padding symbols
    // Lengths 0 to 9 cover every remainder modulo 3 several times.
    for (int length = 0; length < 10; ++length) {
        const QByteArray bytes(length, char(0xA5 + length));
        EXPECT_EQ(TTwofish::Decode64(TTwofish::Encode64(bytes)), bytes) << length;
    }
}
