#pragma once
// Position keys: where a button or a group stands among its neighbours, as a
// text that sorts between theirs. A key is a fraction in base 62 written with
// the digits 0-9, A-Z, a-z (in that order, which is also their order as
// text), never ending in "0": so texts compare as the fractions do, and there
// is always a key between two others. An empty bound stands for the start or
// the end.

#include <QString>
#include <vector>

// A key strictly between `before` and `after` (either may be empty: no bound).
// When `before` is not below `after` (two machines chose the same key), a key
// behind `before`. `salt`, when given, adds up to two of its digits to the key
// where that keeps it below `after`, so that two machines placing different
// items at the same spot at once give them different keys.
QString KeyBetween(const QString& before, const QString& after, const QString& salt = QString());

// `count` keys in order, spread evenly strictly between the bounds, for many
// items placed at once (a folder taken in, a pasted block of lines): they
// stay short, where one key after another would grow.
std::vector<QString> KeysBetween(const QString& before, const QString& after, size_t count);

// Whether the text is a key: 1 to 4096 such digits, the last not "0".
bool IsPositionKey(const QString& text);
