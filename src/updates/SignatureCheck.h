#pragma once
// Checking a downloaded installer against its detached ed25519 signature.

#include <QByteArray>
#include <QString>

// The release key the program trusts: the raw 32-byte public key in base64,
// set at build time.
QByteArray ReleasePublicKey();

// Decodes base64 with all white space ignored; empty when the text is not
// valid base64.
QByteArray DecodeBase64Loose(const QByteArray& text);

// True only when the file's whole content carries a valid signature (raw 64
// bytes, in base64) made with the private half of the public key (raw 32
// bytes, in base64). Anything unreadable or malformed gives false.
bool VerifyFileSignature(const QString& filePath, const QByteArray& signatureBase64,
                         const QByteArray& publicKeyBase64);
