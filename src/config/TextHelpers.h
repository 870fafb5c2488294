#pragma once
// Small pure routines on texts and paths. Paths are split on the platform's
// separator; all comparisons are exact and case-sensitive.

#include <QString>
#include <QStringList>
#include <initializer_list>

// The text after the last separator, one closing double quote removed.
QString ExtractNameFromPath(const QString& path);
// The text before the last separator, one opening double quote removed.
QString ExtractFolderFromPath(const QString& path);
// The text before the last full stop; empty when there is none.
QString RemoveExtension(const QString& text);
// The extension of the file named at the start of a command line.
QString ExtensionOfCommand(const QString& command);
QString DoubleAmpersands(const QString& text);
QString UndoubleAmpersands(const QString& text);
// The text after the first start mark up to the first end mark after it.
QString TextBetween(const QString& text, const QString& startMark, const QString& endMark);
// Removes the sub-text until none is left, including ones that removal joins.
QString RemoveAll(const QString& text, const QString& sub);
QString DoubleBackslashes(const QString& text);
// The text without leading and trailing blanks and control characters.
QString TrimBlanks(const QString& text);
// Index of the first "name=value" line whose value equals the text, or -1.
int IndexOfValue(const QStringList& lines, const QString& value);

// Something a file cannot carry in a field, and whether a text holds it.
struct TTextRefusal {
    bool Applies;
    QString What;  // "a comma", ...
};
// "The <field> cannot contain <what>." for the first refusal that applies,
// line breaks and other control characters always first; empty when the
// text can be stored.
QString UnstorableTextMessage(const QString& field, const QString& text,
                              std::initializer_list<TTextRefusal> refusals = {});
