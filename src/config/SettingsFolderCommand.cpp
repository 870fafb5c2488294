#include "config/SettingsFolderCommand.h"

#include "config/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kOption = QStringLiteral("--settings-folder");
const QString kRestart = QStringLiteral(
    "If Tabrino is running, quit it and start it again: it takes the folder when it starts.");

TCommandOutcome Failed(int code, const QString& text) { return {true, code, text}; }

QString Join(const QString& folder, TSettingsFile file) {
    return folder + QLatin1Char('/') + SettingsFileName(file);
}

}  // namespace

TCommandOutcome RunSettingsFolderCommand(const QStringList& arguments, const TCustomFolderWriter& write) {
    QString typed;
    bool given = false;
    for (qsizetype i = 0; i < arguments.size() && !given; ++i) {
        if (arguments[i] == kOption) {
            if (i + 1 == arguments.size())
                return Failed(2, QStringLiteral("Usage: tabrino --settings-folder DIR (or \"\" for the default folder)"));
            typed = arguments[i + 1];
            given = true;
        } else if (arguments[i].startsWith(kOption + QLatin1Char('='))) {
            typed = arguments[i].mid(kOption.size() + 1);
            given = true;
        }
    }
    if (!given) return {};

    // Where the files are now, before the value changes.
    const QString current = QDir::cleanPath(QDir::fromNativeSeparators(ChooseSettingsFolder().SettingsFolder));
    QStringList done;
    QStringList copied;  // taken back when the command fails
    QString folder;
    if (!typed.trimmed().isEmpty()) {
        if (typed.contains(QLatin1Char('\n')) || typed.contains(QLatin1Char('\r')))
            return Failed(1, QStringLiteral("A settings folder's name cannot hold a line break."));
        const QFileInfo info(typed.trimmed());
        if (!info.isDir()) return Failed(1, QStringLiteral("The folder \"%1\" does not exist.").arg(typed));
        folder = QDir::cleanPath(info.absoluteFilePath());

        const bool holdsFiles = QFileInfo::exists(Join(folder, TSettingsFile::Buttons)) ||
                                QFileInfo::exists(Join(folder, TSettingsFile::Settings));
        if (holdsFiles) {
            done << QStringLiteral("%1 already holds settings files; they are used as they are.")
                        .arg(QDir::toNativeSeparators(folder));
        } else if (folder != current) {
            for (TSettingsFile file : {TSettingsFile::Settings, TSettingsFile::Buttons}) {
                const QString from = Join(current, file);
                if (!QFileInfo::exists(from)) continue;
                // QFile::copy never replaces a file, and makes its copy whole
                // before giving it the name.
                if (!QFile::copy(from, Join(folder, file))) {
                    for (const QString& copy : copied) QFile::remove(copy);
                    return Failed(1, QStringLiteral("%1 cannot be copied to %2. The settings folder is unchanged.")
                                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(folder)));
                }
                copied << Join(folder, file);
                done << QStringLiteral("Copied %1 to %2.")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(folder));
            }
        }
        folder = QDir::toNativeSeparators(folder);
    }
    if (!write(folder.toStdU16String())) {
        for (const QString& copy : copied) QFile::remove(copy);
        return Failed(1, QStringLiteral("The settings folder cannot be written to the user's settings."));
    }
    done << (folder.isEmpty() ? QStringLiteral("Tabrino keeps its settings in its default folder again: %1.")
                                    .arg(QDir::toNativeSeparators(ChooseSettingsFolder().SettingsFolder))
                              : QStringLiteral("Tabrino keeps its settings in %1.").arg(folder));
    done << kRestart;
    return {true, 0, done.join(QLatin1Char('\n'))};
}
