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

// A version text is, after trimming, one to four dot-separated numbers of
// at most nine digits each. Anything else a server sends is no version: it
// would otherwise choose part of a file name, an address and a message.
bool IsVersionText(const QString& text);
// The same for a text taken exactly as it is, without trimming.
bool IsExactVersionText(const QString& text);

// Compares two version texts over all their numbers (missing ones count as
// 0): negative, zero or positive. Both must pass IsVersionText.
int CompareVersions(const QString& a, const QString& b);
