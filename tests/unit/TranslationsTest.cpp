#include "settings/ColorNames.h"
#include "settings/SettingsMapping.h"
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(Translations, TheLanguageIsChosenFromTheVariableOrTheUsersLanguages) {
    const QStringList available{"de", "fr", "pt_BR"};
    struct Case {
        const char* chosen;
        QStringList uiLanguages;
        const char* expected;
    } cases[] = {
        {"", {"de-DE", "en-US"}, "de"},
        {"", {"fr_CA"}, "fr"},
        {"", {"pt-BR"}, "pt_BR"},
        {"", {"pt-PT"}, ""},                  // another Portuguese: no match, English
        {"", {"it-IT", "fr-FR"}, "fr"},      // the first language Tabrino speaks
        {"", {"en-GB", "de-DE"}, ""},        // English first: English, not the later German
        {"", {}, ""},
        {"de", {"fr-FR"}, "de"},             // the variable wins over the system
        {"de_AT", {"fr-FR"}, "de"},
        {" fr ", {"de-DE"}, "fr"},
        {"en", {"de-DE"}, ""},               // English asked for on a German system
        {"C", {"de-DE"}, ""},
        {"xx", {"de-DE"}, ""},               // a language without a translation: English
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.chosen, c.uiLanguages, available), c.expected)
            << c.chosen << " " << c.uiLanguages.join(',').toStdString();
}

TEST(Translations, GermanAndFrenchAreBuiltIn) {
    const QStringList languages = AvailableLanguages();
    EXPECT_TRUE(languages.contains("de")) << languages.join(',').toStdString();
    EXPECT_TRUE(languages.contains("fr")) << languages.join(',').toStdString();
}

// The lists of the settings dialog show translated items and map them back
// to the stored values: both directions must use the same language.
TEST(Translations, TranslatedListsMapBackToTheirValues) {
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("tabrino_de"), TranslationsFolder));
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(ColorNames().first(), "Rot");
    EXPECT_EQ(NameToColor("Rot"), TColor(0x003030F0));
    EXPECT_EQ(ColorToName(0x003030F0), "Rot");
    EXPECT_EQ(ColorToName(0x00123456), "Silber");
    for (const QString& name : ColorNames()) EXPECT_EQ(ColorToName(NameToColor(name)), name) << name.toStdString();
    EXPECT_EQ(DisplayActionItems().at(0), "Klick auf die Randleiste");
    for (int action : {0, 1}) EXPECT_EQ(DisplayActionFromItem(DisplayActionItem(action)), action);
    for (int animation : {0, 1, 2, 3}) EXPECT_EQ(AnimationFromItem(AnimationItem(animation)), animation);
    for (int size : {16, 32}) EXPECT_EQ(ImageSizeFromItem(ImageSizeItem(size)), size);
    for (int position : {0, 1}) EXPECT_EQ(ImagePositionFromItem(ImagePositionItem(position)), position);
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(ColorNames().first(), "Red");
    EXPECT_EQ(DisplayActionItems().at(0), "Button press on edge panel");
}
