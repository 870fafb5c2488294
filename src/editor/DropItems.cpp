#include "editor/DropItems.h"

#include "editor/AppList.h"
#include "editor/PickerText.h"
#include "platform/shortcuts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUrl>

#include <optional>
#include <string>

namespace {

QString Q(const platform::Text& text) { return QString::fromStdU16String(text); }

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
    const QString pattern = Q(platform::ShortcutFilePattern());
    return path.endsWith(pattern.mid(1), Qt::CaseInsensitive);
}

bool IsInternetShortcut(const QString& path) { return path.endsWith(QLatin1String(".url"), Qt::CaseInsensitive); }

// The start of a regular file, or nothing; a larger file than `limit`
// counts as unreadable when `whole` is asked for.
std::optional<QByteArray> FileStart(const QString& path, std::size_t limit, bool whole = false) {
    std::string bytes;
    if (!platform::ReadRegularFile(path.toStdU16String(), limit + (whole ? 1 : 0), bytes)) return std::nullopt;
    if (whole && bytes.size() > limit) return std::nullopt;
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// The address in a Windows Internet shortcut (.url), when it is a web address.
std::optional<QUrl> InternetShortcutAddress(const QString& path) {
    const std::optional<QByteArray> bytes = FileStart(path, platform::ShortcutFileLimit, true);
    if (!bytes) return std::nullopt;
    bool inSection = false;
    for (const QByteArray& raw : bytes->split('\n')) {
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

// A program the system starts by itself. Where execute permissions mark
// programs, they are not enough: every file on a FAT, NTFS or SMB mount has
// one. The file must also be one the system loads: an ELF binary or a
// script that names its interpreter.
bool IsProgramFile(const QString& path, TDropReading reading) {
    if (platform::ProgramsKnownByExtension()) return IsExecutableTarget(path);
    if (!platform::HasExecutePermission(path.toStdU16String())) return false;
    if (reading == TDropReading::NamesOnly) return true;
    const std::optional<QByteArray> start = FileStart(path, 4);
    return start && (start->startsWith("\x7f" "ELF") || start->startsWith("#!"));
}

// A web page's button text: the host without "www.".
QString HostText(const QUrl& url) {
    QString host = url.host();
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) host.remove(0, 4);
    return host;
}

QString AddressText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// A browser's own drag formats: UTF-16 when they are not UTF-8, which the
// zero bytes of UTF-16 never are.
QString BrowserText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0')) text = QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    text.remove(QChar(0));
    return text;
}

// Browsers name a dragged link's page: text/x-moz-url and _NETSCAPE_URL
// hold address and title on alternate lines (Qt gives nothing for the first
// from some browsers), text/x-moz-url-desc the title of the one link alone.
const char* const kTitleFormats[] = {"text/x-moz-url", "_NETSCAPE_URL", "text/x-moz-url-desc"};

QHash<QString, QString> PageTitles(const QMimeData& data) {
    QHash<QString, QString> titles;
    for (const char* format : {kTitleFormats[0], kTitleFormats[1]}) {
        const QStringList lines = BrowserText(data.data(QLatin1String(format))).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QUrl url(lines[i].trimmed());
            const QString title = lines[i + 1].trimmed();
            if (url.isValid() && !title.isEmpty() && !titles.contains(AddressText(url)))
                titles.insert(AddressText(url), title);
        }
    }
    const QString title = BrowserText(data.data(QLatin1String(kTitleFormats[2]))).trimmed();
    if (!title.isEmpty() && data.urls().size() == 1 && !titles.contains(AddressText(data.urls().first())))
        titles.insert(AddressText(data.urls().first()), title);
    return titles;
}

TDropItem WebsiteItem(const QUrl& url, const QString& title) {
    return {otWebsite, AddressText(url), title.isEmpty() ? HostText(url) : title};
}

// A desktop entry or shortcut: an application when it starts one, the page
// of a link entry.
std::optional<TDropItem> ShortcutItem(const QString& path, TDropReading reading) {
    if (reading == TDropReading::NamesOnly) return TDropItem{otApp, path, {}};
    const platform::ShortcutEntry entry = platform::ReadShortcutEntry(path.toStdU16String());
    if (!entry.Address.empty()) {
        const QUrl url(Q(entry.Address), QUrl::StrictMode);
        if (!IsWebAddress(url)) return std::nullopt;
        return WebsiteItem(url, Q(entry.Name));
    }
    if (!entry.Startable) return std::nullopt;
    return TDropItem{otApp, path, AppButtonText(path)};
}

std::optional<TDropItem> LocalItem(const QUrl& url, TDropReading reading) {
    if (!IsOnThisMachine(url)) return std::nullopt;
    // A host left in would make the path a network one.
    QUrl local = url;
    local.setHost(QString());
    QString path = local.toLocalFile();
    // A browser's folder listing ends a folder's address with a slash.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1String(":/"))) path.chop(1);
    path = QDir::toNativeSeparators(path);
    if (path.isEmpty()) return std::nullopt;
    // Qt reads a Windows shortcut as its target; the shortcut itself is
    // what was dropped, whatever its target.
    const QFileInfo info(path);
    if (!info.isShortcut()) {
        // Only files and folders: a pipe or a device would never end.
        if (!(info.isFile() || info.isDir()) || !info.isReadable()) return std::nullopt;
        if (info.isDir()) return TDropItem{otFolder, path, FolderButtonText(path)};
    }
    if (IsInternetShortcut(path)) {
        // Its address opens on every system; the shortcut itself only on Windows.
        if (reading == TDropReading::NamesOnly) return TDropItem{otWebsite, {}, {}};
        if (const std::optional<QUrl> address = InternetShortcutAddress(path))
            return TDropItem{otWebsite, AddressText(*address), FileButtonText(path)};
    }
    if (IsShortcutFile(path)) return ShortcutItem(path, reading);
    if (IsProgramFile(path, reading))
        return TDropItem{otApp, path, reading == TDropReading::NamesOnly ? QString() : AppButtonText(path)};
    return TDropItem{otFile, path, FileButtonText(path)};
}

// The addresses of a drop: its list of addresses when it has one (file
// managers and browsers add a text form of the same addresses), else its
// text when every line of it is a web address; nothing otherwise.
std::optional<QList<QUrl>> DroppedAddresses(const QMimeData& data) {
    if (data.hasUrls()) return data.urls();
    QList<QUrl> urls;
    for (const QString& line : data.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!IsWebAddress(url)) return std::nullopt;
        urls << url;
    }
    return urls;
}

}  // namespace

std::vector<TDropItem> ReadDropItems(const QMimeData& data, TDropReading reading) {
    const std::optional<QList<QUrl>> urls = DroppedAddresses(data);
    if (!urls) return {};
    const QHash<QString, QString> titles = PageTitles(data);
    std::vector<TDropItem> items;
    for (const QUrl& url : *urls) {
        std::optional<TDropItem> item;
        if (url.isLocalFile()) item = LocalItem(url, reading);
        else if (IsWebAddress(url)) item = WebsiteItem(url, titles.value(AddressText(url)));
        // What OK would refuse is refused at once.
        if (!item || !CanStoreLocation(item->Location, item->Kind)) return {};
        item->Caption = OneLineText(item->Caption);
        items.push_back(*item);
    }
    return items;
}

std::unique_ptr<QMimeData> CopyDropData(const QMimeData& data) {
    auto copy = std::make_unique<QMimeData>();
    if (data.hasUrls()) copy->setUrls(data.urls());
    if (data.hasText()) copy->setText(data.text());
    for (const char* format : kTitleFormats)
        if (const QByteArray bytes = data.data(QLatin1String(format)); !bytes.isEmpty())
            copy->setData(QLatin1String(format), bytes);
    return copy;
}
