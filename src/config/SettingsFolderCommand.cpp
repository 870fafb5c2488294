/*
 * Carries out the settings-folder command from the program's arguments and builds the text it
 * prints. The steps run in a fixed order: find the option, find the current folder, check the new
 * folder, read every file to copy, copy them, write the new value through the writer, then report.
 * Each copy is remembered, so that a later failure removes it again and leaves the old setup as it
 * was. Paths are handled with forward slashes and turned native only for the output and the stored
 * value.
 */
#include "config/SettingsFolderCommand.h"

#include "config/FirstStart.h"
#include "config/SettingsFolder.h"
#include "config/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kOption = QStringLiteral("--settings-folder");
const QString kRestart = QStringLiteral(
    "If Tabrino is running, quit it and start it again: it takes the folder when it starts.");

// Handled, with a non-zero code: the program ends with the text instead of starting.
TCommandOutcome Failed(int code, const QString& text) { return {true, code, text}; }

// Always a forward slash, since the paths here are cleaned Qt paths rather than native ones.
QString Join(const QString& folder, TSettingsFile file) {
    return folder + QLatin1Char('/') + SettingsFileName(file);
}

}  // namespace

TCommandOutcome RunSettingsFolderCommand(const QStringList& arguments, const TCustomFolderWriter& write) {
    QString typed;
    bool given = false;
    // The first occurrence wins. A bare option as the last argument is misuse, code 2, while
    // "--settings-folder=" with nothing after it gives an empty value, the default folder.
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
    // An empty outcome is unhandled, so the program goes on to start normally.
    if (!given) return {};

    // Where the files are now, before the value changes.
    const TSettingsLocation location = ChooseSettingsFolder();
    // Cleaned and given forward slashes so it compares as a string with the new folder below.
    const QString current = QDir::cleanPath(QDir::fromNativeSeparators(location.SettingsFolder));
    QStringList done;
    if (!location.CustomFolderProblem.isEmpty()) done << location.CustomFolderProblem;
    QStringList copied;  // taken back when the command fails
    const auto takeBack = [&copied] {
        for (const QString& copy : copied) QFile::remove(copy);
    };
    QString folder;
    bool joins = false;  // the folder holds another machine's settings
    // A blank value skips every check and copy: the empty folder is written, which stands for the
    // default folder.
    if (!typed.trimmed().isEmpty()) {
        if (typed.contains(QLatin1Char('\n')) || typed.contains(QLatin1Char('\r')))
            return Failed(1, QStringLiteral("A settings folder's name cannot hold a line break."));
        // "--settings-folder=~/x" reaches the program with its "~": the
        // shell expands it only at the start of a word.
        QString path = typed.trimmed();
        // Only "~" and "~/" are expanded. Any other relative path is taken from the working
        // directory through QFileInfo, not from the home folder as ResolveFromHome would take it.
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = ResolveFromHome(path, QDir::homePath());
        const QFileInfo info(path);
        if (info.exists() && !info.isDir()) return Failed(1, QStringLiteral("\"%1\" is not a folder.").arg(typed));
        if (!info.isDir()) return Failed(1, QStringLiteral("The folder \"%1\" does not exist.").arg(typed));
        folder = QDir::cleanPath(info.absoluteFilePath());

        const QString settingsThere = Join(folder, TSettingsFile::Settings);
        const QString buttonsThere = Join(folder, TSettingsFile::Buttons);
        // A link counts even when its target is missing, so it is never written over.
        const bool holdsSettings = QFileInfo::exists(settingsThere) || QFileInfo(settingsThere).isSymLink();
        const bool holdsButtons = QFileInfo::exists(buttonsThere) || QFileInfo(buttonsThere).isSymLink();
        QList<TSettingsFile> toCopy;
        // Choosing the folder already in use copies nothing.
        if (folder != current) {
            if (holdsButtons) {
                // The buttons there go with whatever settings they find.
                done << QStringLiteral("%1 already holds settings files; they are used as they are.")
                            .arg(QDir::toNativeSeparators(folder));
            } else if (holdsSettings) {
                // This user's buttons come along: they replace nothing.
                done << QStringLiteral("%1 already holds Settings.cfg; it is used as it is.")
                            .arg(QDir::toNativeSeparators(folder));
                toCopy = {TSettingsFile::Buttons};
            } else {
                toCopy = {TSettingsFile::Settings, TSettingsFile::Buttons};
            }
        }
        // Joining means taking settings that were already there instead of bringing this user's
        // own.
        joins = holdsSettings && folder != current;
        // Only plain files are copied, and all of them or none: each is read
        // whole before anything is written.
        QList<std::pair<TSettingsFile, QByteArray>> contents;
        for (TSettingsFile file : toCopy) {
            const QString from = Join(current, file);
            const QFileInfo source(from);
            // A file missing from the current folder, such as a Buttons.cfg that was never made,
            // is skipped without error.
            if (!source.exists() && !source.isSymLink()) continue;
            const std::optional<QByteArray> bytes = ReadFileBytes(from);
            // A failure here comes before anything has been written.
            if (!bytes)
                return Failed(1, QStringLiteral("%1 is not a plain file that can be read, so nothing was copied. "
                                                "The settings folder is unchanged.")
                                     .arg(QDir::toNativeSeparators(from)));
            contents.append({file, *bytes});
        }
        for (const auto& [file, bytes] : contents) {
            const QString from = Join(current, file);
            const QString to = Join(folder, file);
            // Written as any settings file is: whole before it takes its
            // name, with this user's own permissions, never over a file.
            try {
                // The check refuses the write when the target has appeared since it was looked at.
                WriteFileBytes(to, bytes, [&to] { return !QFileInfo::exists(to) && !QFileInfo(to).isSymLink(); });
            } catch (const std::exception&) {
                // Copies made before this one are removed, such as Settings.cfg when Buttons.cfg
                // fails.
                takeBack();
                return Failed(1, QStringLiteral("%1 cannot be copied to %2. The settings folder is unchanged.")
                                     .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(folder)));
            }
            copied << to;
            done << QStringLiteral("Copied %1 to %2.").arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(folder));
        }
        if (!QFileInfo::exists(buttonsThere) && !QFileInfo(buttonsThere).isSymLink())
            done << QStringLiteral("%1 holds no Buttons.cfg: Tabrino makes its default buttons there when it starts.")
                        .arg(QDir::toNativeSeparators(folder));
        folder = QDir::toNativeSeparators(folder);
    }
    // Written only after the copies; a failed write removes them again, so no copies are left
    // behind for a value that was not stored.
    if (!write(folder.toStdU16String())) {
        takeBack();
        return Failed(1, QStringLiteral("The settings folder cannot be written to the user's settings."));
    }
    // A machine whose Tabrino never ran takes its first start in the
    // folder it joins.
    if (joins && !QFileInfo::exists(Join(current, TSettingsFile::Settings))) FirstStartDue();
    // For the default folder, ChooseSettingsFolder is asked again after the write, to name that
    // folder.
    done << (folder.isEmpty() ? QStringLiteral("Tabrino keeps its settings in its default folder again: %1.")
                                    .arg(QDir::toNativeSeparators(ChooseSettingsFolder().SettingsFolder))
                              : QStringLiteral("Tabrino keeps its settings in %1.").arg(folder));
    done << kRestart;
    // Exit code 0, with each step on its own line and the restart notice last.
    return {true, 0, done.join(QLatin1Char('\n'))};
}
