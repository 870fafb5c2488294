// Files without a byte-order mark are read and written in the ANSI code
// page. The Wine run pins an en-US locale, whose code page is Windows-1252.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <windows.h>

using platform::Text;

namespace {

class Encoding1252 : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 1252) GTEST_SKIP() << "the cases are written for Windows-1252";
    }
};

TEST_F(Encoding1252, TextsThatFitRoundTrip) {
    struct Case { Text text; std::string bytes; };
    const Case cases[] = {
        {u"", ""},
        {u"ButtonWidth=100", "ButtonWidth=100"},
        {u"Grüße 10€…", "Gr\xFC\xDF" "e 10\x80\x85"},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        ASSERT_TRUE(platform::EncodeSystemCodePage(c.text, bytes));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(platform::DecodeSystemCodePage(c.bytes), c.text);
    }
}

TEST_F(Encoding1252, CharactersOutsideTheCodePageRefuseInsteadOfBestFit) {
    // U+0101 would best-fit to "a", U+03A9 has no stand-in at all.
    for (const Text& text : {Text(u"Caf\u0101"), Text(u"\u03A9"), Text(u"Tabrino \u6587")}) {
        std::string bytes;
        EXPECT_FALSE(platform::EncodeSystemCodePage(text, bytes));
    }
}

}  // namespace
