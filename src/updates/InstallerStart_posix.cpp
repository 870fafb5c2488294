#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"

#include <QFile>

#include <gio/gio.h>

TInstallerKind SystemInstallerKind() { return TInstallerKind::DebianPackage; }

// The package goes to the handler that the desktop names for its type, as
// `gio open` would; looked up first, so that "nothing can open it" is seen.
// The downloaded file is never made executable.
TInstallerStart StartInstallerProgram(const QString& file, const QString& /*parameters*/) {
    const QByteArray path = QFile::encodeName(file);
    gchar* type = g_content_type_guess(path.constData(), nullptr, 0, nullptr);
    GAppInfo* handler = type ? g_app_info_get_default_for_type(type, FALSE) : nullptr;
    g_free(type);
    if (!handler) return TInstallerStart::NoInstaller;
    GFile* package = g_file_new_for_path(path.constData());
    GList* files = g_list_append(nullptr, package);
    const bool started = g_app_info_launch(handler, files, nullptr, nullptr);
    g_list_free(files);
    g_object_unref(package);
    g_object_unref(handler);
    return started ? TInstallerStart::HandedOver : TInstallerStart::Failed;
}
