/*
 * Turns a picked file, folder or shortcut path into a button text, flattens picked names to one
 * line, and checks a location against the length and field rules the Edit Button dialog stores.
 */
#include "editor/PickerText.h"

#include "config/TextHelpers.h"
#include "platform/shortcuts.h"

QString FileButtonText(const QString& path) { return RemoveExtension(ExtractNameFromPath(path)); }

QString FolderButtonText(const QString& path) { return ExtractNameFromPath(path); }

QString AppButtonText(const QString& path) {
    const QString name = QString::fromStdU16String(platform::ReadShortcutEntry(path.toStdU16String()).Name);
    // The shortcut's own name wins when non-empty; otherwise the file name without its extension,
    // or the whole file name when that leaves nothing.
    if (!name.isEmpty()) return name;
    const QString file = ExtractNameFromPath(path);
    const QString bare = RemoveExtension(file);
    return bare.isEmpty() ? file : bare;
}

QString OneLineText(const QString& text) {
    QString line = text;
    // Tabs and line breaks are control or separator characters; each becomes one blank, then the
    // ends are trimmed.
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return line.trimmed();
}

bool CanStoreLocation(const QString& location, TOpenType kind) {
    return location.size() <= LongestStoredLocation &&
           UnstorableFieldMessage(QStringLiteral("location"), location, kind == otFile).isEmpty();
}
