/*
 * Reads one valid signed manifest, then changes a single field at a time to a wrongly shaped value
 * and expects the manifest to be refused. Each altered text is signed again with the same test
 * key, so the signature stays valid and only the field shapes can cause the refusal. The cases try
 * leading zeros, signs, spaces, too many digits, empty fields, upper-case or wrong-length hashes,
 * dates without the T or Z, and versions with stray dots or spaces.
 */
#include "updates/UpdateManifest.h"

#include "ManifestText.h"
#include "UpdateServer.h"

#include <gtest/gtest.h>

namespace {

// Each field of a signed manifest must have its exact shape; one wrong
// character anywhere refuses the whole manifest.
TEST(UpdateManifest, EveryFieldMustHaveItsExactShape) {
    const TestSigningKey key;
    const QByteArray content = "installer";
    const QByteArray valid = ManifestText(QStringLiteral("1.1.4"), QStringLiteral("TabrinoSetup114.exe"), content);
    // The hash is the 64 lower-case hex characters that follow "sha256=".
    const QByteArray hash = valid.mid(valid.indexOf("sha256=") + 7, 64);
    struct Case {
        const char* field;
        QByteArray changed;
    } cases[] = {
        {"length=", "length=0"},
        {"length=", "length=09"},
        {"length=", "length=+9"},
        {"length=", "length= 9"},
        {"length=", "length=1234567890123"},
        {"length=", "length="},
        {"sha256=", "sha256=" + hash.toUpper()},
        {"sha256=", "sha256=" + hash.left(63)},
        {"sha256=", "sha256=" + hash + "0"},
        {"sha256=", "sha256=" + hash.left(63) + "g"},
        {"date=", "date=2026-12-01 10:00:00Z"},
        {"date=", "date=2026-12-01T10:00:00"},
        {"date=", "date=2026-12-1T10:00:00Z"},
        {"date=", "date=2026-12-01T10:00:00Z "},
        {"date=", "date=2026-12-01T10:0a:00Z"},
        {"version=", "version= 1.1.4"},
        {"version=", "version=1.1.4 "},
        {"version=", "version=1.1.4."},
        {"version=", "version=1..4"},
    };
    TUpdateManifest read;
    ASSERT_TRUE(ReadSignedManifest(valid, key.sign(valid), key.publicKeyBase64(), TInstallerKind::WindowsSetup, read));
    // "installer" is 9 bytes, which is the length the manifest declares.
    EXPECT_EQ(read.Length, content.size());
    for (const Case& c : cases) {
        QByteArray text = valid;
        // The field is found at the start of a line, and the +1 skips that line's newline; the
        // replacement then runs to the next newline.
        const qsizetype start = text.indexOf('\n' + QByteArray(c.field)) + 1;
        text.replace(start, text.indexOf('\n', start) - start, c.changed);
        // This guards against a case that leaves the text unchanged and so would test nothing.
        ASSERT_NE(text, valid) << c.changed.constData();
        // The re-signing means a refusal here comes from the field's shape and not from the
        // signature.
        EXPECT_FALSE(ReadSignedManifest(text, key.sign(text), key.publicKeyBase64(), TInstallerKind::WindowsSetup, read))
            << c.changed.constData();
    }
}

}  // namespace
