/*
 * Checks LoadFontsFrom, which registers the fonts in a folder with the application's font database
 * and returns the families it added. The good font is copied from the Font Awesome package path,
 * so that package must be installed. A broken .ttf and a text file beside it add no family.
 */
#include "ui/BundledFonts.h"

#include "TempDir.h"

#include <QFile>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {
const char* const kFontAwesome = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
}

TEST(BundledFontsTest, RegistersTheFamiliesOfTheFolderAndSkipsWhatIsNoFont) {
    TempDir dir;
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kFontAwesome), dir.file(QStringLiteral("icons.ttf"))));
    dir.write(QStringLiteral("broken.ttf"), "not a font");
    dir.write(QStringLiteral("notes.txt"), "not a font either");

    const QStringList families = LoadFontsFrom(dir.path());

    EXPECT_EQ(families, QStringList{QStringLiteral("FontAwesome")});
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("FontAwesome")));
}

TEST(BundledFontsTest, AMissingFolderBringsNothing) {
    TempDir dir;
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(LoadFontsFrom(dir.file(QStringLiteral("Fonts"))).isEmpty());
}
