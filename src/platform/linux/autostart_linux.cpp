#include "platform/linux/autostart_linux.h"

#include "platform/linux/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace detail {

QString DesktopExecValue(const QString& program) {
    // Inside a quoted Exec argument ", `, $ and \ take a backslash and %
    // is doubled; the string-value escapes are applied on top of that, so
    // a literal backslash ends up as four.
    QString argument = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            argument += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            argument += QLatin1Char('%');
        argument += c;
    }
    argument += QLatin1Char('"');

    QString value;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '\\': value += QLatin1String("\\\\"); break;
        case '\n': value += QLatin1String("\\n"); break;
        case '\t': value += QLatin1String("\\t"); break;
        case '\r': value += QLatin1String("\\r"); break;
        default: value += c;
        }
    }
    return value;
}

QString AutostartEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/Tabrino.desktop");
}

}  // namespace detail

namespace {

// The Exec value of the [Desktop Entry] group; empty when there is none.
QString ReadExecValue(const QString& entryPath) {
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool inMainGroup = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0) continue;
        if (line.left(equals).trimmed() == QLatin1String("Exec"))
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

}  // namespace

bool IsStartAtLogOn() {
    const QString exec = ReadExecValue(detail::AutostartEntryPath());
    return !exec.isEmpty() && exec == detail::DesktopExecValue(detail::Q(GetProgramFile()));
}

// A folder or file that cannot be made or written leaves things as they are,
// without a message, like a Run key that cannot be opened.
void SetStartAtLogOn(bool enabled) {
    const QString entryPath = detail::AutostartEntryPath();
    if (!enabled) {
        QFile::remove(entryPath);
        return;
    }
    if (!QDir().mkpath(QFileInfo(entryPath).path())) return;
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly)) return;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tabrino\n"
                                         "Exec=") +
                          detail::DesktopExecValue(detail::Q(GetProgramFile())) +
                          QStringLiteral("\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n");
    file.write(entry.toUtf8());
    file.commit();
}

}  // namespace platform
