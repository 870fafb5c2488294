/*
 * Checks ResolveSkinUrls, which turns relative url() references in a style sheet into quoted paths
 * under the given skin folder.
 */
#include "config/SkinStyleSheet.h"

#include <gtest/gtest.h>

// Quotes and spaces inside url() are stripped before joining, every url in the text is rewritten,
// and ../ is resolved. For example, url(../shared/up.png) under /skins becomes /shared/up.png.
// Absolute paths, : resource paths and empty urls stay exactly as written.
TEST(SkinStyleSheet, RelativeUrlsPointIntoTheSkinFolder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a { image: url(down.png); }", "a { image: url(\"/skins/down.png\"); }"},
        {"a { image: url( \"Windows 10/down.png\" ); }", "a { image: url(\"/skins/Windows 10/down.png\"); }"},
        {"a { image: url('x/y.png') } b { image: url(z.png) }",
         "a { image: url(\"/skins/x/y.png\") } b { image: url(\"/skins/z.png\") }"},
        {"a { image: url(../shared/up.png); }", "a { image: url(\"/shared/up.png\"); }"},
        // left alone: absolute paths, resources, empty urls, no urls
        {"a { image: url(/usr/share/x.png); }", "a { image: url(/usr/share/x.png); }"},
        {"a { image: url(:/icons/x.png); }", "a { image: url(:/icons/x.png); }"},
        {"a { image: url(); }", "a { image: url(); }"},
        {"a { color: #000000; }", "a { color: #000000; }"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveSkinUrls(QString::fromUtf8(c.in), QStringLiteral("/skins")), QString::fromUtf8(c.out))
            << c.in;
    }
}
