#pragma once
// Keyed scrambling of button parameters inside Buttons.cfg. Each UTF-16 code
// unit becomes two key characters picked through a rotating copy of the key,
// hidden among random filler characters from the rest of the alphabet.

#include <QString>

// The 64 characters keys and filler are drawn from.
extern const QString ScrambleAlphabet;

// At least 16 distinct characters, all from ScrambleAlphabet.
bool IsValidScrambleKey(const QString& key);

// The index of the first code unit the key cannot carry (at or above
// 16 × key length), or -1 when the whole text can be scrambled.
qsizetype FirstUnscramblableChar(const QString& text, const QString& key);

// Empty for an invalid key. Throws std::invalid_argument for a text that
// FirstUnscramblableChar refuses.
QString ScrambleText(const QString& plain, const QString& key, int minFill, int maxFill);

// U+0001 alone for an invalid key or an odd number of key characters.
QString UnscrambleText(const QString& scrambled, const QString& key);
