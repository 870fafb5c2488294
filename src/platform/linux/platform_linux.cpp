// Linux implementation of the platform layer: XDG folders, an INI file for
// the per-user key and an XDG autostart entry for starting at log-on.
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString Q(const Text& t) { return QString::fromStdU16String(t); }
Text T(const QString& s) { return s.toStdU16String(); }
}  // namespace

char16_t PathSeparator() { return u'/'; }

}  // namespace platform
