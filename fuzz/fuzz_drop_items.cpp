// What a drag brings to the launcher: the browsers' link formats, the text,
// and the shortcut files a file manager drags. The input is up to seven
// parts separated by lines "====": the address list (DIR stands for the
// harness's folder), text/x-moz-url, _NETSCAPE_URL, text/x-moz-url-desc,
// the text, then the files DIR/drop.url and DIR/drop.desktop.
// Every item the drop gives can be stored as the Edit Button dialog stores
// it, what the drop takes, the passing drag took too, and the data kept
// from the drag's entry reads as the drag's own.
#include "FuzzSupport.h"

#include "config/ButtonList.h"
#include "config/TextHelpers.h"
#include "editor/DropItems.h"
#include "editor/PickerText.h"

#include <QMimeData>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> fields(1);
    for (const QByteArray& line : bytes.split('\n')) {
        if (line == "====") {
            fields.append(QByteArray());
        } else {
            if (!fields.last().isEmpty()) fields.last().append('\n');
            fields.last().append(line);
        }
    }
    fields.resize(7);
    const QByteArray folder = fuzz::Folder().toUtf8();
    fuzz::WriteFile(QStringLiteral("drop.url"), fields[5]);
    fuzz::WriteFile(QStringLiteral("drop.desktop"), fields[6]);

    QMimeData mime;
    if (!fields[0].isEmpty()) mime.setData(QStringLiteral("text/uri-list"), QByteArray(fields[0]).replace("DIR", folder));
    const char* formats[] = {"text/x-moz-url", "_NETSCAPE_URL", "text/x-moz-url-desc"};
    for (int i = 0; i < 3; ++i)
        if (!fields[i + 1].isEmpty()) mime.setData(QLatin1String(formats[i]), fields[i + 1]);
    if (!fields[4].isEmpty()) mime.setText(QString::fromUtf8(fields[4]));

    const std::vector<TDropItem> items = ReadDropItems(mime);
    for (const TDropItem& item : items) {
        fuzz::Check(item.Location.size() <= LongestStoredLocation, "the location fits the dialog's box");
        fuzz::Check(UnstorableFieldMessage(QStringLiteral("location"), item.Location, item.Kind == otFile).isEmpty(),
                    "the location can be stored");
        fuzz::Check(UnstorableTextMessage(QStringLiteral("button text"), item.Caption).isEmpty(),
                    "the button text is one line");
        fuzz::Check(!item.Location.isEmpty(), "the item has a location");
    }
    if (!items.empty())
        fuzz::Check(ReadDropItems(mime, TDropReading::NamesOnly).size() == items.size(),
                    "the passing drag took what the drop takes");
    fuzz::Check(ReadDropItems(*CopyDropData(mime)) == items, "the data kept for the drop reads the same");
    return 0;
}
