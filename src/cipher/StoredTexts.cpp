/*
 * Hands out the build-generated texts as byte arrays, still enciphered for DecipherText, and the
 * release public key straight from its build-time literal.
 */
#include "cipher/StoredTexts.h"

#include "generated/ReleaseKey.h"
#include "generated/StoredTexts.h"

QByteArray StoredVersionUrl() { return QByteArray(generated::StoredVersionUrl); }
QByteArray StoredDownloadUrl() { return QByteArray(generated::StoredDownloadUrl); }
QByteArray StoredParamsKey() { return QByteArray(generated::StoredParamsKey); }
QByteArray ReleasePublicKey() { return QByteArrayLiteral(TABRINO_UPDATE_PUBLIC_KEY); }
