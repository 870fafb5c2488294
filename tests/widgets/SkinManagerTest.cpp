/*
 * Tests TSkinManager against the skins folder set by the build and against temporary folders. Each
 * skin must activate without Qt warnings and set a non-empty application style sheet whose url()
 * images exist. It must also declare a button-text colour that both ButtonTextColor and a polished
 * launcher button report. Unknown names, case variants, empty names and relative paths must fall
 * back to the plain palette and an empty style sheet. The tests share the application-wide style
 * sheet and palette, so the fixture resets them after each test. The default folder list must put
 * the program's own Skins folder first and, off Windows, the install's shared folder second.
 */
#include "ui/SkinManager.h"

#include "TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ostream>

// gtest calls this overload when a QColor comparison fails, so the message shows the #rrggbb name
// instead of raw bytes.
void PrintTo(const QColor& color, std::ostream* os) { *os << color.name().toStdString(); }

namespace {

// CaptureWarnings fills this only while it is the installed handler, and the test clears it before
// each skin, so it holds only that skin's messages.
QStringList capturedWarnings;

void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Warnings and worse are kept, while debug and info output is dropped so that ordinary logging
    // cannot fail the test.
    if (type != QtDebugMsg && type != QtInfoMsg) capturedWarnings << message;
}

// Every absolute file that the active application style sheet refers to.
QStringList StyleSheetImages() {
    // Takes the text between url(" and "), so url("/x/arrow.png") yields /x/arrow.png;
    // single-quoted and unquoted url() forms do not match.
    static const QRegularExpression url(QStringLiteral(R"re(url\("([^"]+)"\))re"));
    QStringList files;
    for (auto it = url.globalMatch(qApp->styleSheet()); it.hasNext();) files << it.next().captured(1);
    return files;
}

// Restores the plain look after each test, so the order of tests is free.
class SkinManagerTest : public ::testing::Test {
protected:
    // A manager with no folders asked for an empty name: the unknown-skin test shows this leaves
    // an empty style sheet and the plain palette.
    void TearDown() override { TSkinManager(QStringList()).Activate(QString()); }
};

}  // namespace

TEST_F(SkinManagerTest, EveryShippedSkinLoadsAndDeclaresTheColourItsButtonsUse) {
    TSkinManager skins({QStringLiteral(TABRINO_TEST_SKINS_FOLDER)});
    const QStringList names = skins.SkinNames();
    // The joined list is streamed so that a failure shows which skins were found.
    EXPECT_GE(names.size(), 4) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("Windows 10"));

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        capturedWarnings.clear();
        // The handler is swapped only around activation and polishing, where the skin's rules are
        // parsed, and is restored before any ASSERT can leave the loop early with it still
        // installed.
        const QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
        const bool activated = skins.Activate(name);

        // Widgets of the kinds the skins style, polished under the skin.
        QDialog dialog;
        QToolButton launcher(&dialog);
        // The class property and the object name let skin rules keyed on them match, so errors in
        // those rules surface as warnings too.
        launcher.setProperty("class", QStringLiteral("launcherButton"));
        QLabel header(QStringLiteral("Group"), &dialog);
        header.setObjectName(QStringLiteral("lblHeader"));
        QCheckBox check(&dialog);
        QComboBox combo(&dialog);
        QSpinBox spin(&dialog);
        // Style sheets are applied lazily, so polishing now makes them resolve while the capturing
        // handler is active.
        for (QWidget* w : dialog.findChildren<QWidget*>()) w->ensurePolished();
        qInstallMessageHandler(previous);

        ASSERT_TRUE(activated);
        EXPECT_EQ(skins.ActiveSkin(), name);
        EXPECT_FALSE(qApp->styleSheet().isEmpty());
        EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join("\n").toStdString();

        // An invalid default means a skin without the key is detected instead of being masked by a
        // fallback colour.
        const QColor declared = skins.SkinColor(SkinButtonTextKey, QColor());
        ASSERT_TRUE(declared.isValid()) << "no button-text in the skin's colour block";
        EXPECT_EQ(skins.ButtonTextColor(), declared);
        // Ties the declared colour to what the style sheet actually gives the launcher button,
        // which catches a rule that disagrees with the colour block.
        EXPECT_EQ(launcher.palette().color(QPalette::ButtonText), declared)
            << "the launcher buttons are drawn in another colour than the one declared";

        const QStringList images = StyleSheetImages();
        EXPECT_FALSE(images.isEmpty());
        // Every referenced image must be an existing regular file, so a renamed or misplaced image
        // fails here.
        for (const QString& file : images) EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
}

TEST_F(SkinManagerTest, AnUnknownSkinGivesThePlainLookAndFalse) {
    // Taken before any skin is active, because TearDown of earlier tests resets it, and used as
    // the reference for the fallback.
    const QPalette plain = QApplication::palette();
    TSkinManager skins({QStringLiteral(TABRINO_TEST_SKINS_FOLDER)});
    ASSERT_TRUE(skins.Activate("Windows 10"));
    // Without this check, a skin that left the palette unchanged would let the equality checks
    // below pass trivially.
    EXPECT_NE(QApplication::palette(), plain);

    // Names must match exactly, so a case variant, an empty name and a relative path are each
    // rejected, and each rejection also clears the skin that was active.
    for (const QString& name : {QStringLiteral("No Such Skin"), QStringLiteral("windows 10"), QString(),
                                QStringLiteral("../Skins/Windows 10")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(skins.Activate(name));
        EXPECT_TRUE(skins.ActiveSkin().isEmpty());
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        EXPECT_EQ(QApplication::palette(), plain);
        EXPECT_EQ(skins.ButtonTextColor(), plain.color(QPalette::ButtonText));
    }
    // With no folders configured, even a shipped skin name cannot be found.
    EXPECT_FALSE(TSkinManager(QStringList()).Activate("Windows 10"));
}

TEST_F(SkinManagerTest, ASkinWithoutColourBlockFallsBackToThePaletteButtonText) {
    TempDir folder;
    // The skin's name comes from this file name without the .qss extension.
    folder.write("Bare.qss", "QLabel { padding: 1px; }");
    TSkinManager skins({folder.path()});
    EXPECT_EQ(skins.SkinNames(), QStringList{"Bare"});
    ASSERT_TRUE(skins.Activate("Bare"));
    // With no colour block, the button-text colour is whatever the active palette holds.
    EXPECT_EQ(skins.ButtonTextColor(), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_FALSE(skins.SkinColor("accent", QColor()).isValid());
}

TEST(SkinManager, TheFolderBesideTheProgramComesFirst) {
    const QStringList folders = TSkinManager::DefaultSkinFolders();
    ASSERT_FALSE(folders.isEmpty());
    // Both sides go through absoluteFilePath, so an unnormalised path still compares equal.
    EXPECT_EQ(QFileInfo(folders.first()).absoluteFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath() + "/Skins").absoluteFilePath());
}

#ifndef _WIN32
TEST(SkinManager, AnInstallsSharedSkinsComeSecond) {
    const QStringList folders = TSkinManager::DefaultSkinFolders();
    ASSERT_EQ(folders.size(), 2);
    const QDir prefix(QCoreApplication::applicationDirPath() + "/..");
    // The shared folder is share/tabrino/Skins under the parent of the program's folder, cleaned
    // of the .. step; for a program in /usr/bin this gives /usr/share/tabrino/Skins.
    EXPECT_EQ(folders[1], QDir::cleanPath(prefix.absolutePath() + "/share/tabrino/Skins"));
}
#endif
