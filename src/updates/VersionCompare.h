#pragma once
// Comparing the version text fetched from the update server with our own.

#include <QString>

// The running program's version.
QString AppVersion();

// Takes the number before the first "." off the front of the text; the rest
// (or "0" when nothing is left) stays in the text. False when the number
// text is not a signed 32-bit decimal integer.
bool TakeVersionNumber(QString& text, qint32& number);

// True when the web version is greater than the current one, comparing up
// to three dot-separated numbers after trimming. A text that cannot be read
// as numbers is never greater.
bool WebVersionGreater(QString WebVersion, QString CurrentVersion);

// The fetched text ends up in a file name and an address: it is refused
// when it holds path separators, colons or control characters other than
// blanks and line breaks.
bool IsSafeVersionText(const QString& text);
