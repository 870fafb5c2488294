#include "cipher/DecipherText.h"

#include "cipher/Twofish.h"
#include "generated/StoredTexts.h"
#include "platform/platform.h"

QString DecipherText(const QByteArray& stored) {
    // A cipher state of its own per call: callers sit on different threads.
    // Its destructor burns the key also when deciphering fails.
    TTwofish twofish;
    twofish.CipherMode = TTwofish::ECB;
    twofish.KeySize = TTwofish::Small128;
    twofish.StringMode = TTwofish::smEncode;
    // The key exists only as an integer until this moment.
    twofish.InitialiseString(QByteArray::number(generated::StoredCipherKey));
    twofish.LoadIVString("QJ8");
    QByteArray plain;
    twofish.DecString(stored, plain);
    twofish.Burn();
    return QString::fromStdU16String(platform::DecodeSystemCodePage(plain.toStdString()));
}
