#include "updates/SignatureCheck.h"

#include "cipher/StoredTexts.h"

#include "TempDir.h"
#include "UpdateServer.h"

#include <gtest/gtest.h>

TEST(SignatureCheck, AcceptsOnlyTheSignatureOfTheWholeFileWithTheRightKey) {
    TempDir dir;
    const QByteArray content = "installer bytes";
    dir.write(QStringLiteral("setup.exe"), content);
    const QString file = dir.file(QStringLiteral("setup.exe"));
    TestSigningKey key;
    TestSigningKey otherKey;
    const QByteArray signature = key.sign(content);

    EXPECT_TRUE(VerifyFileSignature(file, signature, key.publicKeyBase64()));
    // Surrounding and inner white space is ignored.
    EXPECT_TRUE(VerifyFileSignature(file, "\n " + signature.left(10) + "\r\n" + signature.mid(10) + "\n",
                                    key.publicKeyBase64()));
    EXPECT_FALSE(VerifyFileSignature(file, signature, otherKey.publicKeyBase64()));
    EXPECT_FALSE(VerifyFileSignature(file, key.sign(content + "x"), key.publicKeyBase64()));
    EXPECT_FALSE(VerifyFileSignature(file, "not base64 !", key.publicKeyBase64()));
    EXPECT_FALSE(VerifyFileSignature(file, signature.left(40), key.publicKeyBase64()));
    EXPECT_FALSE(VerifyFileSignature(file, signature, "AAAA"));
    EXPECT_FALSE(VerifyFileSignature(dir.file(QStringLiteral("missing.exe")), signature, key.publicKeyBase64()));
}

TEST(SignatureCheck, TheReleaseKeyIsARawEd25519Key) {
    EXPECT_EQ(DecodeBase64Loose(ReleasePublicKey()).size(), 32);
}
