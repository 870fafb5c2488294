#pragma once
// The texts the program keeps only enciphered, made by the build from its
// settings. Decipher them with DecipherText just before use.
#include <QByteArray>

QByteArray StoredVersionUrl();   // address of the newest-version file
QByteArray StoredDownloadUrl();  // address of the folder that holds the installers
QByteArray StoredParamsKey();    // key of the button-parameter scrambler

// The public key (raw ed25519, base64) that installers are verified with.
// Public, so not enciphered.
QByteArray ReleasePublicKey();
