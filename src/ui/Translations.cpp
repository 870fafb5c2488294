/*
 * Picks a language for the user interface and installs its translators. ChooseLanguage prefers
 * TABRINO_LANGUAGE, else the system's UI languages in order, matching each against the
 * tabrino_*.qm files found; English, or no match, means no translator. InstallTranslations then
 * loads the program's file and, only when that worked, Qt's own qtbase file for the same language.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kPrefix = QStringLiteral("tabrino_");

// "de-DE" and "de_DE" name the same language; files use the underscore.
QString FileStyle(const QString& language) { return QString(language).replace(QLatin1Char('-'), QLatin1Char('_')); }

// The most specific of `available` that `language` names: "de_AT" gives
// "de_AT" when it is there, else "de".
QString Match(const QString& language, const QStringList& available) {
    QString candidate = FileStyle(language);
    while (!candidate.isEmpty()) {
        for (const QString& name : available)
            if (name.compare(candidate, Qt::CaseInsensitive) == 0) return name;
        const qsizetype cut = candidate.lastIndexOf(QLatin1Char('_'));
        // For example, "de_AT_x" tries "de_AT_x", then "de_AT", then "de", and gives up when no
        // underscore is left.
        candidate = cut < 0 ? QString() : candidate.left(cut);
    }
    return QString();
}

bool IsEnglish(const QString& language) {
    const QString lower = FileStyle(language).toLower();
    // "C" is the POSIX locale and counts as English.
    return lower == QLatin1String("en") || lower.startsWith(QLatin1String("en_")) || lower == QLatin1String("c");
}

// Qt's own texts for the language: built in where the program carries
// them (the static Windows build), else from Qt's installed translations.
bool LoadQtTranslation(QTranslator& translator, const QString& language) {
    const QString name = QStringLiteral("qtbase_") + language;
    return translator.load(name, TranslationsFolder) ||
           translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The platform layer's texts, for lupdate: each system's own caption.
[[maybe_unused]] const char* const kPlatformTexts[] = {
    QT_TRANSLATE_NOOP("platform", "Automatically launch when I log in"),
    QT_TRANSLATE_NOOP("platform", "Automatically launch on Windows startup"),
};

}  // namespace

QString TranslatedPlatformText(const std::u16string& text) {
    // The platform layer's text is both the source string and the key in the "platform" context;
    // without a translation it comes back unchanged.
    return QCoreApplication::translate("platform", QString::fromStdU16String(text).toUtf8().constData());
}

QString ChooseLanguage(const QString& chosen, const QStringList& uiLanguages, const QStringList& available) {
    // A chosen language wins even when no file matches it, so the interface then stays
    // untranslated rather than following the system.
    if (!chosen.trimmed().isEmpty()) return IsEnglish(chosen.trimmed()) ? QString() : Match(chosen.trimmed(), available);
    for (const QString& language : uiLanguages) {
        // An English system language before any match stops the search, so "en_GB, de" stays
        // English even with a German file.
        if (IsEnglish(language)) return QString();
        if (const QString match = Match(language, available); !match.isEmpty()) return match;
    }
    return QString();
}

QStringList AvailableLanguages(const QString& folder) {
    QStringList languages;
    for (const QString& file : QDir(folder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        languages << file.mid(kPrefix.size(), file.size() - kPrefix.size() - 3);
    return languages;
}

QString InstallTranslations(QCoreApplication& app) {
    const QString language = ChooseLanguage(qEnvironmentVariable("TABRINO_LANGUAGE"), QLocale::system().uiLanguages(),
                                            AvailableLanguages());
    if (language.isEmpty()) return QString();
    auto* own = new QTranslator(&app);
    if (!own->load(kPrefix + language, TranslationsFolder)) {
        delete own;
        return QString();
    }
    QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&app);
    if (LoadQtTranslation(*qt, language))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}
