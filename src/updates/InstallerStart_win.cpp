/*
 * Windows side of starting an installer: the file is run through the shell with the parameter
 * text, and setup programs are the expected installer kind.
 */
#include "updates/InstallerStart.h"

#include "updates/DownloadNaming.h"

#include <windows.h>
#include <shellapi.h>

TInstallerKind SystemInstallerKind() { return TInstallerKind::WindowsSetup; }

TInstallerStart StartInstallerProgram(const QString& file, const QString& parameters) {
    const std::wstring path = file.toStdWString();
    const std::wstring params = parameters.toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(GetDesktopWindow(), nullptr, path.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; any lower value is an error code.
    return result > 32 ? TInstallerStart::Started : TInstallerStart::Failed;
}
