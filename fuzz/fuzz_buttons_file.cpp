// Buttons.cfg as the real loader reads it: the first line of the input is
// the Groups setting, the rest the file. Loading, saving and loading again
// must give the same list: a save keeps everything that was loaded.
#include "FuzzSupport.h"

#include "config/ButtonList.h"
#include "config/Errors.h"

namespace {

bool Same(const TButtonList& a, const TButtonList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TButtonOption& x = *a[i];
        const TButtonOption& y = *b[i];
        if (x.Caption != y.Caption || x.Location != y.Location || x.Params != y.Params ||
            x.OpenType != y.OpenType || x.RunAsAdmin != y.RunAsAdmin || x.Group != y.Group)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype end = bytes.indexOf('\n');
    const QString groups = QString::fromUtf8(end < 0 ? QByteArray() : bytes.left(end));
    fuzz::WriteFile(QStringLiteral("Buttons.cfg"), bytes.mid(end + 1));

    TButtonList first, second;
    LoadButtons(first, fuzz::Folder(), groups, fuzz::Key);
    try {
        SaveButtons(first, fuzz::Folder(), groups, fuzz::Key);
    } catch (const TFileError&) {
        fuzz::Check(false, "a loaded list can be saved");
    }
    LoadButtons(second, fuzz::Folder(), groups, fuzz::Key);
    fuzz::Check(Same(first, second), "load, save and load give the same list");
    return 0;
}
