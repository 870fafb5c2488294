#include "updates/SignatureCheck.h"

// The Windows build has no signature check yet, so it trusts no download:
// nothing is offered or started.
bool VerifyFileSignature(const QString&, const QByteArray&, const QByteArray&) { return false; }
