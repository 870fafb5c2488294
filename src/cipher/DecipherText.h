#pragma once
#include <QByteArray>
#include <QString>

// Turns one of the program's stored enciphered texts into its plain text.
// Safe to call from several threads at once. Raises EKeyError or EInputError
// (cipher/Twofish.h) when the text cannot be deciphered.
QString DecipherText(const QByteArray& stored);
