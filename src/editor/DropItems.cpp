#include "editor/DropItems.h"

#include "editor/AppList.h"
#include "editor/PickerText.h"
#include "platform/shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QStringConverter>
#include <QSysInfo>
#include <QUrl>

#include <optional>

namespace {

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A file: address names a file of this machine when its host is empty,
// "localhost" or this machine's own name.
bool IsOnThisMachine(const QUrl& url) {
    const QString host = url.host();
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

bool IsShortcutFile(const QString& path) {
    // The pattern is "*.ext".
    const QString pattern = QString::fromStdU16String(platform::ShortcutFilePattern());
    return path.endsWith(pattern.mid(1), Qt::CaseInsensitive);
}

// The address in a Windows Internet shortcut (.url), when it is a web address.
std::optional<QUrl> InternetShortcutAddress(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool inSection = false;
    // Such files are small; a large one is not an Internet shortcut.
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
        } else if (inSection && line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive)) {
            const QUrl url(line.mid(4), QUrl::StrictMode);
            if (IsWebAddress(url)) return url;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A web page's button text: the host without "www.".
QString HostText(const QUrl& url) {
    QString host = url.host();
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) host.remove(0, 4);
    return host;
}

QString AddressText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// Browsers name a dragged link's page in text/x-moz-url: address and title
// on alternate lines, in UTF-16.
QHash<QString, QString> PageTitles(const QMimeData& data) {
    const QByteArray bytes = data.data(QStringLiteral("text/x-moz-url"));
    QHash<QString, QString> titles;
    if (bytes.isEmpty()) return titles;
    const bool utf16 = bytes.contains('\0');
    QString text = utf16 ? QStringDecoder(QStringDecoder::Utf16LE)(bytes) : QString::fromUtf8(bytes);
    text.remove(QChar(0));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QUrl url(lines[i].trimmed());
        const QString title = lines[i + 1].trimmed();
        if (url.isValid() && !title.isEmpty()) titles.insert(AddressText(url), title);
    }
    return titles;
}

TDropItem WebsiteItem(const QUrl& url, const QHash<QString, QString>& titles) {
    const QString address = AddressText(url);
    return {otWebsite, address, titles.value(address, HostText(url))};
}

std::optional<TDropItem> LocalItem(const QUrl& url) {
    if (!IsOnThisMachine(url)) return std::nullopt;
    // A host left in would make the path a network one.
    QUrl local = url;
    local.setHost(QString());
    const QString path = QDir::toNativeSeparators(local.toLocalFile());
    // Qt reads a Windows shortcut as its target; the shortcut itself is
    // what was dropped, whatever its target.
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.isShortcut() && (!info.exists() || !info.isReadable()))) return std::nullopt;
    if (path.endsWith(QLatin1String(".url"), Qt::CaseInsensitive)) {
        // Its address opens on every system; the shortcut itself only on Windows.
        if (const std::optional<QUrl> address = InternetShortcutAddress(path))
            return TDropItem{otWebsite, AddressText(*address), FileButtonText(path)};
    }
    switch (const TOpenType kind = KindOfPath(path)) {
    case otFolder:
        return TDropItem{kind, path, FolderButtonText(path)};
    case otApp:
        return TDropItem{kind, path, AppButtonText(path)};
    default:
        return TDropItem{kind, path, FileButtonText(path)};
    }
}

}  // namespace

TOpenType KindOfPath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isShortcut()) return otFolder;
    if (IsShortcutFile(path) || IsExecutableTarget(path)) return otApp;
    return otFile;
}

std::vector<TDropItem> ReadDropItems(const QMimeData& data) {
    const QHash<QString, QString> titles = PageTitles(data);
    std::vector<TDropItem> items;
    if (data.hasUrls()) {
        // File managers and browsers add a text form of the same addresses;
        // the list is what counts.
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                const std::optional<TDropItem> item = LocalItem(url);
                if (!item) return {};
                items.push_back(*item);
            } else if (IsWebAddress(url)) {
                items.push_back(WebsiteItem(url, titles));
            } else {
                return {};
            }
        }
        return items;
    }
    // Text alone adds only when every line of it is a web address.
    for (const QString& line : data.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!IsWebAddress(url)) return {};
        items.push_back(WebsiteItem(url, titles));
    }
    return items;
}
