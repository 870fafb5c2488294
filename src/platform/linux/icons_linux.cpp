// Icons from the desktop's icon theme: an application entry shows the icon
// its Icon key names, files and folders show their MIME type's icon.
#include "platform/icons.h"

#include "platform/linux/desktop_entry_linux.h"
#include "platform/linux/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <gio/gdesktopappinfo.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Used where neither the desktop nor Qt names a theme that has the MIME and
// folder icons (hicolor holds almost none of them).
const QString kFallbackTheme = QStringLiteral("Adwaita");

// QIcon needs the GUI application object.
bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QIcon FirstThemeIcon(const QStringList& names) {
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    return {};
}

// The icon the entry's Icon key names: a theme name or a picture file.
QIcon ApplicationIcon(const QString& entry) {
    GDesktopAppInfo* info = detail::LoadDesktopApp(entry);
    if (!info) return {};
    QIcon icon;
    GIcon* gicon = g_app_info_get_icon(G_APP_INFO(info));  // owned by info
    if (gicon && G_IS_THEMED_ICON(gicon)) {
        QStringList names;
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(gicon)); name && *name; ++name)
            names << QString::fromUtf8(*name);
        icon = FirstThemeIcon(names);
    } else if (gicon && G_IS_FILE_ICON(gicon)) {
        if (gchar* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(gicon)))) {
            const QString file = QFile::decodeName(path);
            g_free(path);
            if (QFileInfo(file).isFile()) icon = QIcon(file);
        }
    }
    g_object_unref(info);
    return icon;
}

QIcon MimeIcon(const QFileInfo& info) {
    if (info.isDir()) return FirstThemeIcon({QStringLiteral("folder"), QStringLiteral("inode-directory")});
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    return FirstThemeIcon({type.iconName(), type.genericIconName(),
                           info.isExecutable() ? QStringLiteral("application-x-executable")
                                               : QStringLiteral("text-x-generic")});
}

int Edge(const QSize& size) { return std::max(size.width(), size.height()); }

// The icon fitted into size × size, centred, as straight-alpha RGBA. Themes
// offer pictures at a few sizes and Qt never enlarges them, so a bigger
// picture is scaled down, or the biggest one up, to fill the square.
QImage Render(const QIcon& icon, int size) {
    QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
    if (Edge(pixmap.size()) < size) {
        QSize bigger;
        for (const QSize& s : icon.availableSizes())
            if (Edge(s) >= size && (bigger.isEmpty() || Edge(s) < Edge(bigger))) bigger = s;
        if (!bigger.isEmpty()) pixmap = icon.pixmap(bigger, 1.0);
    }
    if (pixmap.isNull()) return {};
    QImage picture = pixmap.toImage();
    if (Edge(picture.size()) != size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull()) return {};

    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    if (square.isNull()) return {};
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    painter.end();
    return square.convertToFormat(QImage::Format_RGBA8888);
}

// Rendering is the slow part, and a long list shows a few theme icons over
// and over (every text file the text icon): each is rendered once per size.
// Kept until the theme changes; main thread only, as QIcon is.
QHash<QPair<QString, int>, QImage>& RenderedThemeIcons() {
    static QHash<QPair<QString, int>, QImage> rendered;
    return rendered;
}

QImage RenderCached(const QIcon& icon, int size) {
    const QString name = icon.name();  // empty for a picture file: those are not shared
    if (name.isEmpty()) return Render(icon, size);
    auto& rendered = RenderedThemeIcons();
    const QPair<QString, int> key(name, size);
    if (const auto it = rendered.constFind(key); it != rendered.constEnd()) return *it;
    return rendered.insert(key, Render(icon, size)).value();
}

}  // namespace

void InitIconTheme() {
    if (!HaveGuiApplication()) return;
    // Some platform plug-ins (offscreen, a bare X server) search no system
    // folder; the XDG data folders are where themes are installed.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList folders{QDir::homePath() + QStringLiteral("/.icons")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/icons");
    for (const QString& folder : folders)
        if (!paths.contains(folder)) paths << folder;
    QIcon::setThemeSearchPaths(paths);

    const QString hicolor = QStringLiteral("hicolor");
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == hicolor) QIcon::setThemeName(kFallbackTheme);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == hicolor)
        QIcon::setFallbackThemeName(kFallbackTheme);
    RenderedThemeIcons().clear();
}

// Large and small icons are 32 and 16 pixels at 96 dpi.
// Rounded to the nearest pixel, halves up, as the layout scales lengths.
int LargeIconSize(int ppi) { return (32 * ppi + 48) / 96; }
int SmallIconSize(int ppi) { return (16 * ppi + 48) / 96; }

// The theme draws every icon at any size, so the list is exactly the size
// asked for and no icon needs resizing afterwards.
int SystemImageListSize(bool /*small*/, int size) { return size; }

Text IconSource(const Text& location, const Text& realLocation, bool isApp) {
    return isApp ? location : realLocation;
}

namespace {
bool IsWebAddress(const QString& text) {
    for (const char* scheme : {"http://", "https://", "ftp://", "www."})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
    return false;
}
}  // namespace

bool GetFileIcon(const Text& path, int listSize, RgbaImage& image) {
    if (path.empty() || listSize < 1 || !HaveGuiApplication()) return false;
    const QString file = detail::Q(path);
    QIcon icon;
    if (IsWebAddress(file)) {
        // The desktop shows a web address with its browser's icon.
        icon = QIcon::fromTheme(QStringLiteral("web-browser"), QIcon::fromTheme(QStringLiteral("text-html")));
    } else {
        const QFileInfo info(file);
        if (!info.exists()) return false;
        if (info.isFile() && file.endsWith(QLatin1String(".desktop"))) icon = ApplicationIcon(file);
        if (icon.isNull()) icon = MimeIcon(info);  // also for an entry that names no usable icon
    }
    if (icon.isNull()) return false;

    const QImage rendered = RenderCached(icon, listSize);
    if (rendered.isNull()) return false;
    image.Width = rendered.width();
    image.Height = rendered.height();
    image.Pixels.resize(std::size_t(image.Width) * image.Height * 4);
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(image.Pixels.data() + std::size_t(y) * image.Width * 4, rendered.constScanLine(y),
                    std::size_t(image.Width) * 4);
    return true;
}

}  // namespace platform
