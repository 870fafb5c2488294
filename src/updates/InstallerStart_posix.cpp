#include "updates/InstallerStart.h"

#include <QFile>
#include <QProcess>

bool StartInstallerProgram(const QString& file, const QString& parameters) {
    // A download carries no execute permission; it was verified just before.
    QFile installer(file);
    if (!installer.setPermissions(installer.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner))
        return false;
    return QProcess::startDetached(file, QProcess::splitCommand(parameters));
}
