// Opening targets the way the desktop does. App entries go through GIO,
// which knows their field codes, Terminal and Path. An executable file is
// started directly: its parameters are split the way a shell splits a
// command line, but no shell ever sees them. Everything else goes to the
// default handler that the desktop's mimeapps.list names, looked up by GIO
// so that a type without a handler is a failure we can see (xdg-open would
// report success as soon as it starts).
#include "platform/launch.h"

#include "platform/linux/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <optional>
#include <unistd.h>
#include <string>

namespace platform {

namespace {

// Where a program starts, as the desktop's launchers start it: in the
// user's home folder. (A file manager shows the folder it started in.)
QString ProgramFolder() { return QDir::homePath(); }

// Runs in the started program's process before it executes: the home
// folder, unless the entry names its own Path (GIO has gone there already).
void EnterFolder(gpointer folder) {
    if (chdir(static_cast<const char*>(folder)) != 0) {
        // The folder GIO started in stays.
    }
}

bool LaunchEntry(const QString& path) {
    // GIO would wait forever on a pipe named like an entry; it reads the
    // file itself, so that the entry knows its own path (%k).
    std::string probe;
    if (!ReadRegularFile(detail::T(path), 0, probe)) return false;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (!info) return false;
    gchar* ownFolder = g_desktop_app_info_get_string(info, "Path");
    const bool hasOwnFolder = ownFolder && *ownFolder;
    g_free(ownFolder);
    QByteArray home = QFile::encodeName(ProgramFolder());
    const bool started = g_desktop_app_info_launch_uris_as_manager(
        info, nullptr, nullptr, G_SPAWN_SEARCH_PATH, hasOwnFolder ? nullptr : EnterFolder,
        hasOwnFolder ? nullptr : home.data(), nullptr, nullptr, nullptr);
    g_object_unref(info);
    return started;
}

bool OpenWithDefaultHandler(const QUrl& url) {
    return url.isValid() &&
           g_app_info_launch_default_for_uri(url.toString(QUrl::FullyEncoded).toUtf8().constData(), nullptr, nullptr);
}

// Shell quoting without expansion. Nothing for a text that does not parse
// (an unclosed quote), so that such a button fails visibly.
std::optional<QStringList> SplitParameters(const QString& parameters) {
    if (parameters.trimmed().isEmpty()) return QStringList();
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(parameters.toUtf8().constData(), nullptr, &argv, nullptr)) return std::nullopt;
    QStringList arguments;
    for (gchar** arg = argv; *arg; ++arg) arguments << QString::fromUtf8(*arg);
    g_strfreev(argv);
    return arguments;
}

bool StartProgram(const QString& program, const QString& parameters, const QString& folder) {
    const std::optional<QStringList> arguments = SplitParameters(parameters);
    return arguments && QProcess::startDetached(program, *arguments, folder);
}

// pkexec starts in root's home unless told to keep the caller's folder
// (polkit 121 and later).
bool StartAsAdministrator(const QString& program, const QString& folder) {
    return QProcess::startDetached(QStringLiteral("pkexec"), {QStringLiteral("--keep-cwd"), program}, folder);
}

bool Start(const LaunchTarget& target) {
    const QString location = detail::Q(target.Location);
    switch (target.Kind) {
    case TargetKind::App:
        // A program dropped on the launcher is an application too; it
        // starts as an executable file does.
        if (location.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) return LaunchEntry(location);
        break;
    case TargetKind::Website:
        return OpenWithDefaultHandler(QUrl::fromUserInput(location));
    case TargetKind::Folder:
        return OpenWithDefaultHandler(QUrl::fromLocalFile(location));
    case TargetKind::File:
        break;
    }
    // The working folder of a file button is a rule for documents; a
    // program starts in the home folder whatever its button.
    if (target.RunAsAdmin) return StartAsAdministrator(location, ProgramFolder());
    const QFileInfo file(location);
    if (file.isFile() && file.isExecutable())
        return StartProgram(location, detail::Q(target.Parameters), ProgramFolder());
    return OpenWithDefaultHandler(QUrl::fromLocalFile(location));
}

// The folder itself, or the folder that holds the location.
void ShowInFileManager(const QString& location) {
    const QFileInfo info(location);
    OpenWithDefaultHandler(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

}  // namespace

bool OpenTarget(const LaunchTarget& target) {
    if (Start(target)) return true;
    // A web address has no folder to show.
    if (target.Kind != TargetKind::Website && !target.Location.empty()) ShowInFileManager(detail::Q(target.Location));
    return false;
}

}  // namespace platform
