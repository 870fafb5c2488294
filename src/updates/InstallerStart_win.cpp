#include "updates/InstallerStart.h"

#include <windows.h>
#include <shellapi.h>

bool StartInstallerProgram(const QString& file, const QString& parameters) {
    const std::wstring path = file.toStdWString();
    const std::wstring params = parameters.toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(GetDesktopWindow(), nullptr, path.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL));
    return result > 32;
}
