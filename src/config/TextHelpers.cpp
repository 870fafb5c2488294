/*
 * Small string helpers that keep no state and return a new text, leaving the argument as it is;
 * path splitting uses the platform's separator character.
 */
#include "config/TextHelpers.h"

#include "platform/platform.h"
#include <QCoreApplication>

namespace {
QChar Separator() { return QChar(platform::PathSeparator()); }
bool IsBlankOrControl(QChar c) { return c.unicode() <= 32 || c.category() == QChar::Other_Control; }
}  // namespace

QString ExtractNameFromPath(const QString& path) {
    const qsizetype pos = path.lastIndexOf(Separator());
    // With no separator the whole path comes back as it is, quotes included; for "C:\dir\app.exe"
    // with quotes on a backslash platform, the name is app.exe and the folder below is C:\dir.
    if (pos < 0) return path;
    QString name = path.mid(pos + 1);
    if (name.endsWith(QLatin1Char('"'))) name.chop(1);
    return name;
}

QString ExtractFolderFromPath(const QString& path) {
    const qsizetype pos = path.lastIndexOf(Separator());
    if (pos < 0) return path;
    QString folder = path.left(pos);
    if (folder.startsWith(QLatin1Char('"'))) folder.remove(0, 1);
    return folder;
}

QString RemoveExtension(const QString& text) {
    const qsizetype pos = text.lastIndexOf(QLatin1Char('.'));
    return pos < 0 ? QString() : text.left(pos);
}

QString ExtensionOfCommand(const QString& command) {
    qsizetype blank = -1;
    // Scans from the end, and each blank moves the cut point left, so when the last full stop is
    // met the text is cut at the first blank after it: for notepad.exe /a the stop at 7 and the
    // blank at 11 give exe.
    for (qsizetype i = command.size() - 1; i >= 0; --i) {
        const QChar c = command.at(i);
        if (c == QLatin1Char(' ')) {
            blank = i;
        } else if (c == QLatin1Char('.')) {
            const QString cut = blank >= 0 ? command.left(blank) : command;
            return cut.mid(i + 1).trimmed();
        }
    }
    return QString();
}

QString DoubleAmpersands(const QString& text) {
    QString result = text;
    return result.replace(QLatin1String("&"), QLatin1String("&&"));
}

QString UndoubleAmpersands(const QString& text) {
    QString result = text;
    return result.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString TextBetween(const QString& text, const QString& startMark, const QString& endMark) {
    const qsizetype start = text.indexOf(startMark);
    if (start < 0) return QString();
    // The end mark is sought only after the start mark, so a]b[c]d with [ and ] gives c.
    const qsizetype from = start + startMark.size();
    const qsizetype end = text.indexOf(endMark, from);
    if (end < 0) return QString();
    return text.mid(from, end - from);
}

QString RemoveAll(const QString& text, const QString& sub) {
    // An empty sub-text is found at index 0 each time without shrinking the text, so the loop
    // would never end.
    if (sub.isEmpty()) return text;
    // Each search restarts at the front, so removing ab from aabb leaves ab, and then nothing.
    QString result = text;
    for (qsizetype pos = result.indexOf(sub); pos >= 0; pos = result.indexOf(sub))
        result.remove(pos, sub.size());
    return result;
}

QString DoubleBackslashes(const QString& text) {
    QString result = text;
    return result.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

QString TrimBlanks(const QString& text) {
    // Every code unit up to 32 counts as blank, but a no-break space (U+00A0) is above 32 and not
    // a control character, so it stays.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlankOrControl(text.at(start))) ++start;
    while (end > start && IsBlankOrControl(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

int IndexOfValue(const QStringList& lines, const QString& value) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // The value starts after the first '=', so a=b=c matches b=c; a line without '=' never
        // matches.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.mid(eq + 1) == value) return i;
    }
    return -1;
}

QString UnstorableTextMessage(const QString& field, const QString& text, std::initializer_list<TTextRefusal> refusals) {
    // Each refusal's Applies is worked out by the caller before the call; refusals are tried in
    // list order once no control character is found.
    auto refused = [&](const QString& what) { return QCoreApplication::translate("TextHelpers", "The %1 cannot contain %2.").arg(field, what); };
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return refused(QCoreApplication::translate("TextHelpers", "line breaks or other control characters"));
    for (const TTextRefusal& refusal : refusals)
        if (refusal.Applies) return refused(refusal.What);
    return QString();
}
