/*
 * Tests VerifySignature, which checks a base64 signature of the content against a base64 public
 * key. It uses key pairs from TestSigningKey, and also checks that the built-in release key
 * decodes to 32 bytes.
 */
#include "updates/SignatureCheck.h"

#include "cipher/StoredTexts.h"

#include "UpdateServer.h"

#include <gtest/gtest.h>

TEST(SignatureCheck, AcceptsOnlyTheSignatureOfTheWholeMessageWithTheRightKey) {
    const QByteArray content = "manifest bytes";
    TestSigningKey key;
    TestSigningKey otherKey;
    const QByteArray signature = key.sign(content);

    EXPECT_TRUE(VerifySignature(content, signature, key.publicKeyBase64()));
    // Surrounding and inner white space is ignored.
    EXPECT_TRUE(VerifySignature(content, "\n " + signature.left(10) + "\r\n" + signature.mid(10) + "\n",
                                key.publicKeyBase64()));
    EXPECT_FALSE(VerifySignature(content, signature, otherKey.publicKeyBase64()));
    EXPECT_FALSE(VerifySignature(content + "x", signature, key.publicKeyBase64()));
    EXPECT_FALSE(VerifySignature(content, key.sign(content + "x"), key.publicKeyBase64()));
    EXPECT_FALSE(VerifySignature(content, "not base64 !", key.publicKeyBase64()));
    // A truncated signature fails, as does a key too short to decode to a full key.
    EXPECT_FALSE(VerifySignature(content, signature.left(40), key.publicKeyBase64()));
    EXPECT_FALSE(VerifySignature(content, signature, "AAAA"));
    // Empty content still verifies when it was signed.
    EXPECT_TRUE(VerifySignature(QByteArray(), key.sign(QByteArray()), key.publicKeyBase64()));
}

TEST(SignatureCheck, TheReleaseKeyIsARawEd25519Key) {
    // 32 bytes is the length of a raw Ed25519 public key.
    EXPECT_EQ(DecodeBase64Loose(ReleasePublicKey()).size(), 32);
}
