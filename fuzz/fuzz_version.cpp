// The version text fetched from the update server: the strict check and the
// comparison take any text. A version is never greater than itself, and
// of two versions at most one is greater.
#include "FuzzSupport.h"

#include "updates/VersionCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString all = fuzz::Utf16(data, size);
    const qsizetype half = all.size() / 2;
    const QString web = all.left(half), current = all.mid(half);

    IsVersionText(web);
    QString rest = web;
    qint32 number = 0;
    TakeVersionNumber(rest, number);
    fuzz::Check(!WebVersionGreater(web, web), "a version is not greater than itself");
    fuzz::Check(!(WebVersionGreater(web, current) && WebVersionGreater(current, web)), "at most one is greater");
    WebVersionGreater(web, AppVersion());
    return 0;
}
