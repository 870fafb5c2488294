#pragma once
// Checking bytes against a detached ed25519 signature made with the release key.

#include <QByteArray>

#include <cstddef>

// Decodes base64 with all white space ignored; empty when the text is not
// valid base64.
QByteArray DecodeBase64Loose(const QByteArray& text);

// True only when the message carries a valid signature (raw 64 bytes, in
// base64) made with the private half of the public key (raw 32 bytes, in
// base64). Anything malformed gives false.
bool VerifySignature(const QByteArray& message, const QByteArray& signatureBase64,
                     const QByteArray& publicKeyBase64);

// The one system library's ed25519 check (OpenSSL, or libsodium on Windows):
// true only when the 64-byte signature of the message is valid for the
// 32-byte public key.
bool VerifyEd25519(const unsigned char* message, std::size_t size, const unsigned char* signature,
                   const unsigned char* publicKey);
