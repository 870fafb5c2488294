#include "updates/SignatureCheck.h"

QByteArray ReleasePublicKey() { return QByteArrayLiteral(TABRINO_UPDATE_PUBLIC_KEY); }

QByteArray DecodeBase64Loose(const QByteArray& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')) compact.append(c);
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}
