#pragma once
// The language the windows speak: TABRINO_LANGUAGE when it is set, else
// the first of the user's interface languages that Tabrino speaks.
// English, the language the texts are written in, needs no translation.

#include <QString>
#include <QStringList>
#include <string>

class QCoreApplication;

// Where the translations are: built into the program.
inline const QString TranslationsFolder = QStringLiteral(":/translations");

// The language to load, as a file name suffix of `available` ("de" for
// tabrino_de.qm), or empty for English. `chosen` (TABRINO_LANGUAGE) wins
// when it is set; "de_AT" falls back to "de". Otherwise the user's
// languages (QLocale::uiLanguages(), "de-DE" or "de_DE") are tried in
// order, and an English one ends the search: a user who puts English first
// gets English even when a later language is translated.
QString ChooseLanguage(const QString& chosen, const QStringList& uiLanguages, const QStringList& available);

// The languages Tabrino has a translation for, from the files in `folder`.
QStringList AvailableLanguages(const QString& folder = TranslationsFolder);

// A text of the platform layer (which has no Qt to translate it) in the
// chosen language.
QString TranslatedPlatformText(const std::u16string& text);

// Installs Tabrino's translation and Qt's own (the standard buttons) for
// the chosen language; returns it, empty for English.
QString InstallTranslations(QCoreApplication& app);
