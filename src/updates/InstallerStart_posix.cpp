#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"

#include <QFile>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

TInstallerKind SystemInstallerKind() { return TInstallerKind::DebianPackage; }

namespace {

constexpr const char* kPackageType = "application/vnd.debian.binary-package";

// A handler that installs packages says so in its desktop entry; an archive
// viewer that merely opens .deb files does not.
bool IsPackageInstaller(GAppInfo* app) {
    if (!G_IS_DESKTOP_APP_INFO(app)) return false;
    const char* categories = g_desktop_app_info_get_categories(G_DESKTOP_APP_INFO(app));
    if (!categories) return false;
    for (const QByteArray& category : QByteArray(categories).split(';'))
        if (category.trimmed() == "PackageManager") return true;
    return false;
}

// The desktop's default for packages when it installs them, else the first
// handler of packages that does; null when none does.
GAppInfo* PackageInstaller() {
    GAppInfo* preferred = g_app_info_get_default_for_type(kPackageType, FALSE);
    if (preferred && IsPackageInstaller(preferred)) return preferred;
    if (preferred) g_object_unref(preferred);
    GAppInfo* found = nullptr;
    GList* all = g_app_info_get_all_for_type(kPackageType);
    for (GList* item = all; item && !found; item = item->next)
        if (IsPackageInstaller(G_APP_INFO(item->data))) found = G_APP_INFO(g_object_ref(item->data));
    g_list_free_full(all, g_object_unref);
    return found;
}

}  // namespace

// The package goes to the desktop's package installer, looked up first, so
// that "nothing can install it" is seen. The downloaded file is never made
// executable.
TInstallerStart StartInstallerProgram(const QString& file, const QString& /*parameters*/) {
    GAppInfo* handler = PackageInstaller();
    if (!handler) return TInstallerStart::NoInstaller;
    const QByteArray path = QFile::encodeName(file);
    GFile* package = g_file_new_for_path(path.constData());
    GList* files = g_list_append(nullptr, package);
    const bool started = g_app_info_launch(handler, files, nullptr, nullptr);
    g_list_free(files);
    g_object_unref(package);
    g_object_unref(handler);
    return started ? TInstallerStart::HandedOver : TInstallerStart::Failed;
}
