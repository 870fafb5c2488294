/*
 * Drives the settings dialog through TSettingsEditing against a store loaded from a temporary
 * folder, then reads both the in-memory config and the written files. SetUp writes two groups,
 * Work and Games, four columns, and three buttons, two in Work and one in Games; single tests
 * overwrite those files before store.Load. Show must come before any control is used, since it
 * prepares the dialog from the store's current settings. Group tests go through the embedded group
 * editor, opened as Add or Edit. The other tests change controls, press OK or Cancel, and read the
 * warnings and errors the messages object collects in order.
 */
#include "config/Config.h"
#include "config/TextFile.h"
#include "settings/EditGroupDialog.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsEditing.h"
#include "ui/LauncherButton.h"
#include "ui/SkinManager.h"

#include "EditGroupControls.h"
#include "SettingsControls.h"
#include "SettingsFolderFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A settings folder with two groups, read by the store the dialog writes
// through.
class SettingsDialogTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // CRLF lines and the quoted group list follow the format the dialog writes back, so later
        // checks can look for exact lines.
        Write("Settings.cfg", "Groups=\"Work\",\"Games\"\r\nColCount=4\r\n");
        Write("Buttons.cfg", "a||Folder||/a||0||Work||\r\nb||Folder||/b||0||Work||\r\nc||Folder||/c||0||Games||\r\n");
    }
    void TearDown() override {
        // Drops the editing object made by Show before the base fixture tears down.
        editing_.reset();
        TSkinManager(QStringList()).Activate(QString());
        SettingsFolderTest::TearDown();
    }
    // Shows the dialog with the store's settings; its OK goes to the store.
    void Show(TfrmSettings& dialog) {
        // One TSettingsEditing per dialog: a second Show of the same dialog reuses it, as the
        // cancel and animation tests do, while a different dialog gets a new one. Prepare reloads
        // the controls each time.
        if (!editing_ || editedDialog_ != &dialog) {
            editing_ = std::make_unique<TSettingsEditing>(store, dialog);
            editedDialog_ = &dialog;
        }
        editing_->Prepare();
        dialog.show();
    }
    // Opens the editor as Add or Edit and presses its OK with the text.
    void EditorOK(TfrmSettings& dialog, bool edit, const QString& text) {
        // PrepareGroupEditor sets the editor up for Add, or for Edit of the selected line. Its OK
        // then either warns and stays open, or applies the name and closes.
        TfrmEditGroup& editor = *Controls(dialog).frmEditGroup;
        dialog.PrepareGroupEditor(edit);
        editor.show();
        Controls(editor).edtGroupName->setText(text);
        editor.btnOKClick();
    }
    TSkinManager skins_;
    std::unique_ptr<TSettingsEditing> editing_;
    const TfrmSettings* editedDialog_ = nullptr;
};

// Groups of the buttons in list order, used to see renames and reordering.
QStringList Groups(const TButtonList& list) {
    QStringList groups;
    for (const auto& b : list) groups << b->Group;
    return groups;
}

}  // namespace

// Each refused name brings exactly one warning, leaves the editor open with the trimmed text, and
// changes neither the list nor GroupChanges.
TEST_F(SettingsDialogTest, GroupEditorRefusesBadNamesInOrder) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    ASSERT_EQ(dialog.GroupLines(), QStringList({"Work", "Games"}));
    const QString quoteMessage = "Group names cannot contain double-quote, equals or pipe characters (\", =, |).";
    struct Case {
        bool edit;
        QString text;
        QString message;
    } cases[] = {
        {false, "   ", "The group name is empty."},
        {false, "(No groups)", "The entered group name is not valid."},
        {false, "\"=|", quoteMessage},
        {false, "Work", "This group name already exists."},
        {true, " Games ", "This group name already exists."},  // Work is selected
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        EditorOK(dialog, c.edit, c.text);
        EXPECT_EQ(messages.warnings, QStringList{c.message}) << c.text.toStdString();
        EXPECT_TRUE(Controls(dialog).frmEditGroup->isVisible()) << c.text.toStdString();
        // The editor box holds the trimmed text even when the name is refused.
        EXPECT_EQ(Controls(*Controls(dialog).frmEditGroup).edtGroupName->text(), c.text.trimmed());
        Controls(dialog).frmEditGroup->reject();
    }
    EXPECT_EQ(dialog.GroupLines(), QStringList({"Work", "Games"}));
    EXPECT_TRUE(Controls(dialog).GroupChanges.isEmpty());

    messages.warnings.clear();
    EditorOK(dialog, false, " work\t");  // another case is another group
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(Controls(dialog).frmEditGroup->isVisible());
    // Adding appends the line and selects it. GroupChanges stays empty because only renames are
    // recorded, and as the last line it can move up but not down.
    EXPECT_EQ(dialog.GroupLines(), QStringList({"Work", "Games", "work"}));
    EXPECT_EQ(Controls(dialog).lbxGroups->currentRow(), 2);
    EXPECT_TRUE(Controls(dialog).GroupChanges.isEmpty());
    EXPECT_FALSE(Controls(dialog).btnDown->isEnabled());
    EXPECT_TRUE(Controls(dialog).btnUp->isEnabled());
}

// Two edits of one group merge into one old=new entry, Work=Jobs. The renamed group still has
// buttons, so Delete is refused. Moving Games up makes it first and disables Up. OK then changes
// the group list, the buttons' groups and both files together.
TEST_F(SettingsDialogTest, RenamesReachTheButtonsOnOK) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    std::pair<int, int> changes;  // SettingsChanged, ButtonsChanged
    QObject::connect(&store, &TConfigStore::SettingsChanged, [&changes] { ++changes.first; });
    QObject::connect(&store, &TConfigStore::ButtonsChanged, [&changes] { ++changes.second; });
    Show(dialog);
    Controls(dialog).lbxGroups->setCurrentRow(0);
    EditorOK(dialog, true, "Office");
    EditorOK(dialog, true, "Jobs");
    EXPECT_EQ(Controls(dialog).GroupChanges, QStringList{"Work=Jobs"});

    // A renamed group with buttons cannot go; neither can the last group.
    messages.warnings.clear();
    dialog.btnDeleteClick();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("This group has buttons in it.\r\n\r\nYou cannot delete"));
    Controls(dialog).lbxGroups->setCurrentRow(1);
    dialog.btnUpClick();
    EXPECT_EQ(dialog.GroupLines(), QStringList({"Games", "Jobs"}));
    EXPECT_EQ(Controls(dialog).lbxGroups->currentRow(), 0);
    EXPECT_FALSE(Controls(dialog).btnUp->isEnabled());

    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(config.Settings.Groups, "\"Games\",\"Jobs\"");
    EXPECT_TRUE(Read("Settings.cfg").contains("Groups=\"Games\",\"Jobs\"\r\n"));
    // The button list follows the new group order: c of Games first, then a and b under Jobs.
    EXPECT_EQ(Groups(config.ButtonList), QStringList({"Games", "Jobs", "Jobs"}));
    EXPECT_TRUE(Read("Buttons.cfg").contains("a||Folder||/a||0||Jobs||"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(changes, (std::pair<int, int>(1, 0)));  // the settings, the renamed buttons with them
}

// Deleting the last line selects the new last line, deleting the first selects the line that moved
// into its place, and the only remaining group cannot be deleted.
TEST_F(SettingsDialogTest, DeletingSelectsTheNextLineAndKeepsOne) {
    Write("Settings.cfg", "Groups=\"A\",\"B\",\"C\"\r\n");
    Write("Buttons.cfg", "");
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    Controls(dialog).lbxGroups->setCurrentRow(2);
    dialog.btnDeleteClick();
    EXPECT_EQ(dialog.GroupLines(), QStringList({"A", "B"}));
    EXPECT_EQ(Controls(dialog).lbxGroups->currentRow(), 1);
    Controls(dialog).lbxGroups->setCurrentRow(0);
    dialog.btnDeleteClick();
    EXPECT_EQ(dialog.GroupLines(), QStringList({"B"}));
    EXPECT_EQ(Controls(dialog).lbxGroups->currentRow(), 0);
    dialog.btnDeleteClick();
    EXPECT_EQ(messages.warnings, QStringList{"You must have at least one group."});
    EXPECT_EQ(dialog.GroupLines(), QStringList({"B"}));
}

// With no groups the list shows only a placeholder with nothing selected, and only Add is
// available; OK saves an empty list, not the placeholder.
TEST_F(SettingsDialogTest, NoGroupsShowsThePlaceholderAndStaysEmpty) {
    Write("Settings.cfg", "Groups=\r\n");
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    EXPECT_EQ(dialog.GroupLines(), QStringList{"(No groups)"});
    EXPECT_EQ(Controls(dialog).lbxGroups->currentRow(), -1);
    EXPECT_FALSE(Controls(dialog).btnEdit->isEnabled());
    EXPECT_FALSE(Controls(dialog).btnDelete->isEnabled());
    EXPECT_TRUE(Controls(dialog).btnAdd->isEnabled());
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.Groups, "");
}

// A theme choice is previewed asynchronously while config.Settings.Theme keeps the saved theme.
// Cancel puts the starting theme back without writing Settings.cfg or leaving a temporary file.
TEST_F(SettingsDialogTest, CancelPutsAPreviewedThemeBack) {
    store.Load();
    TSkinManager skins({QStringLiteral(TABRINO_TEST_SKINS_FOLDER)});
    ASSERT_TRUE(skins.Activate("Windows 10"));
    TfrmSettings dialog(screen, skins, &messages);
    Show(dialog);
    ASSERT_EQ(Controls(dialog).cbxTheme->currentText(), "Windows 10");
    const QStringList names = skins.SkinNames();
    ASSERT_GE(names.size(), 3);
    // With at least three names, these two picks differ from each other and from the starting
    // theme, wherever it stands in the list.
    QString other = names[0] == "Windows 10" ? names[1] : names[0];
    QString third = names.last() == "Windows 10" ? names[names.size() - 2] : names.last();

    // Quick choices apply in order: the last one is the one that shows.
    Controls(dialog).cbxTheme->setCurrentText(other);
    Controls(dialog).cbxTheme->setCurrentText(third);
    QElapsedTimer timer;
    timer.start();
    while (dialog.PreviewPending() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(skins.ActiveSkin(), third);
    EXPECT_EQ(config.Settings.Theme, "Windows 10");

    dialog.btnCancelClick();
    EXPECT_EQ(skins.ActiveSkin(), "Windows 10");
    EXPECT_EQ(config.Settings.Theme, "Windows 10");
    EXPECT_FALSE(QFile::exists(folder + "/Settings.cfg.tmp"));
    EXPECT_EQ(Read("Settings.cfg"), "Groups=\"Work\",\"Games\"\r\nColCount=4\r\n");

    // Back to the first theme and Esc at once, before that preview arrived:
    // the preview that shows is put back all the same.
    Show(dialog);
    Controls(dialog).cbxTheme->setCurrentText(other);
    while (dialog.PreviewPending() && timer.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(skins.ActiveSkin(), other);
    Controls(dialog).cbxTheme->setCurrentText("Windows 10");
    dialog.btnCancelClick();
    EXPECT_EQ(skins.ActiveSkin(), "Windows 10");
    while (dialog.PreviewPending() && timer.elapsed() < 15000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(skins.ActiveSkin(), "Windows 10");
}

TEST_F(SettingsDialogTest, TheLogOnCheckBoxSaysWhatItDoesOnLinux) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    EXPECT_EQ(Controls(dialog).cbxRunOnStartup->text(), "Automatically launch when I log in");
    // The box must be at least as wide as its size hint, so the log-in text shows in full.
    EXPECT_GE(Controls(dialog).cbxRunOnStartup->width(), Controls(dialog).cbxRunOnStartup->sizeHint().width());
}

// Values out of range, unknown, or not in a list are shown and then saved as shown. Column count
// 99 and button width 5 both show as 20, the offset -5 as 0, and image size 24 shows as Large and
// saves as 32. The colour not in the list shows as Silver. Style 7 checks no radio button yet is
// saved unchanged, and the fonts stay as loaded.
TEST_F(SettingsDialogTest, OKStoresTheShownValues) {
    Write("Settings.cfg",
          "Groups=\"Work\"\r\nColCount=99\r\nButtonImageSize=24\r\nButtonStyle=7\r\nDisplayAnimation=Aero\r\n"
          "EdgePanelColor=#123456\r\nEdgePanelOffset=-5\r\nButtonWidth=5\r\n");
    store.Load();
    const TSettings before = config.Settings;
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    // Out-of-range values show clamped; unknown ones show their fallbacks.
    EXPECT_EQ(Controls(dialog).edtColCount->value(), 20);
    EXPECT_EQ(Controls(dialog).edtButtonWidth->value(), 20);
    EXPECT_EQ(Controls(dialog).edtEdgePanelOffset->value(), 0);
    EXPECT_EQ(Controls(dialog).cbxButtonImageSize->currentText(), "Large");
    EXPECT_EQ(Controls(dialog).cbxDisplayAnimation->currentText(), "Aero");
    EXPECT_EQ(Controls(dialog).cbxEdgePanelColor->currentText(), "Silver");
    EXPECT_FALSE(Controls(dialog).rbnStyle1->isChecked() || Controls(dialog).rbnStyle2->isChecked() || Controls(dialog).rbnStyle3->isChecked() ||
                 Controls(dialog).rbnStyleCustom->isChecked());

    Controls(dialog).cbxEdgePanelColor->setCurrentText("Lavender");
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.ColCount, 20);
    EXPECT_EQ(config.Settings.ButtonWidth, 20);
    EXPECT_EQ(config.Settings.EdgePanelOffset, 0);
    EXPECT_EQ(config.Settings.ButtonImageSize, 32);
    EXPECT_EQ(config.Settings.ButtonStyle, 7);
    EXPECT_EQ(config.Settings.DisplayAnimation, 0);
    EXPECT_EQ(config.Settings.EdgePanelColor, 0x00FFBEE6u);
    EXPECT_EQ(config.Settings.ButtonFont, before.ButtonFont);
    EXPECT_EQ(config.Settings.HeaderFont, before.HeaderFont);
    const QByteArray file = Read("Settings.cfg");
    EXPECT_TRUE(file.contains("ColCount=20\r\n"));
    EXPECT_TRUE(file.contains("ButtonStyle=7\r\n"));
}

// A display animation value with no item in the box shows no selection and survives OK; only a
// user's choice replaces it. The second Show must clear the earlier selection for the index to
// read -1.
TEST_F(SettingsDialogTest, AnAnimationNoItemStandsForIsKeptUnlessTheUserChoosesOne) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    TSettings settings = config.Settings;
    settings.DisplayAnimation = 2;  // "Fade in" stays in the box from this showing
    store.ApplySettings(settings, {});
    Show(dialog);
    dialog.hide();

    settings.DisplayAnimation = 7;
    store.ApplySettings(settings, {});
    Show(dialog);
    EXPECT_EQ(Controls(dialog).cbxDisplayAnimation->currentIndex(), -1);
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.DisplayAnimation, 7);

    Show(dialog);
    // Choosing "Drop down" saves 1.
    Controls(dialog).cbxDisplayAnimation->setCurrentText("Drop down");
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.DisplayAnimation, 1);
}

// The saved font line puts a comma after the name, as "HeaderFont=\"Sans Bold\", " shows, so a
// name with a comma is refused. OK warns, writes nothing, and stays open on the page holding the
// font box.
TEST_F(SettingsDialogTest, AFontNameTheFileCannotCarryIsRefusedAndNothingIsSaved) {
    store.Load();
    const QByteArray before = Read("Settings.cfg");
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    Controls(dialog).pcSettings->setCurrentIndex(Controls(dialog).pcSettings->count() - 1);
    Controls(dialog).edtColCount->setValue(7);
    Controls(dialog).cbxHeaderFont->setEditText("Sans, Bold");
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings, QStringList{"The header font cannot contain a comma."});
    EXPECT_EQ(Read("Settings.cfg"), before);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Controls(dialog).pcSettings->currentWidget(), Controls(dialog).cbxHeaderFont->parentWidget());

    Controls(dialog).cbxHeaderFont->setEditText("Sans Bold");
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.HeaderFont.Name, "Sans Bold");
    EXPECT_TRUE(Read("Settings.cfg").contains("HeaderFont=\"Sans Bold\", "));
    // The column change made before the refusal stayed in the dialog, and the second OK saves it.
    EXPECT_TRUE(Read("Settings.cfg").contains("ColCount=7\r\n"));
}

TEST_F(SettingsDialogTest, ReadyMadeStylesFillTheCustomControls) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    Controls(dialog).rbnStyle3->click();
    EXPECT_FALSE(Controls(dialog).edtButtonWidth->isEnabled());
    Controls(dialog).rbnStyleCustom->click();
    EXPECT_EQ(Controls(dialog).cbxButtonImageSize->currentText(), "Small");
    EXPECT_EQ(Controls(dialog).cbxButtonImagePosition->currentText(), "Left");
    EXPECT_EQ(Controls(dialog).edtButtonWidth->value(), 140);
    EXPECT_EQ(Controls(dialog).edtButtonHeight->value(), 52);
    EXPECT_TRUE(Controls(dialog).edtButtonWidth->isEnabled());
    EXPECT_FALSE(Controls(dialog).lblSampleButton->isHidden());
    dialog.btnOKClick();
    EXPECT_EQ(config.Settings.ButtonStyle, 4);
    EXPECT_EQ(config.Settings.ButtonImageSize, 16);
    EXPECT_EQ(config.Settings.ButtonImagePosition, 1);
    EXPECT_EQ(config.Settings.ButtonWidth, 140);
}

// Text left half typed in a spin box is not taken. OK puts back the last whole value each box
// held, 4 columns from the file and an edge panel width of 80, and saves those.
TEST_F(SettingsDialogTest, HalfTypedNumbersGoBackToTheLastWholeNumber) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    auto* columns = Controls(dialog).edtColCount->findChild<QLineEdit*>();
    auto* width = Controls(dialog).edtEdgePanelWidth->findChild<QLineEdit*>();
    ASSERT_TRUE(columns && width);
    columns->setText("");   // empty
    width->setText("9");    // below the range of 10 … 300, still being typed
    dialog.btnOKClick();
    EXPECT_EQ(columns->text(), "4");
    EXPECT_EQ(width->text(), "80");
    EXPECT_EQ(config.Settings.ColCount, 4);
    EXPECT_EQ(config.Settings.EdgePanelWidth, 80);
}

// Saving fails when a folder sits where Settings.cfg belongs. OK reports one error, yet still
// closes and applies the values in memory, and the button list is untouched.
TEST_F(SettingsDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndOKGoesOn) {
    store.Load();
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    // A folder in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(QFile::remove(folder + "/Settings.cfg"));
    ASSERT_TRUE(QDir(folder).mkdir("Settings.cfg"));
    Controls(dialog).edtColCount->setValue(7);
    dialog.btnOKClick();
    EXPECT_EQ(messages.errors, QStringList{"Settings file cannot be saved."});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(config.Settings.ColCount, 7);
    EXPECT_EQ(config.ButtonList.size(), 3u);
    EXPECT_TRUE(QFileInfo(folder + "/Settings.cfg").isDir());
}

// Reordering groups without renames gives the buttons nothing to rewrite, so OK must not need
// Buttons.cfg. With a folder in its place there is no error, and the in-memory list just follows
// the new group order.
TEST_F(SettingsDialogTest, OKWithoutRenamesLeavesTheButtonsFileAloneAndTheNextSaveLosesNone) {
    store.Load();
    ASSERT_EQ(config.ButtonList.size(), 3u);
    // The file cannot be read at OK: nothing needs it, and the list stays.
    const QByteArray before = Read("Buttons.cfg");
    ASSERT_TRUE(QFile::rename(folder + "/Buttons.cfg", folder + "/Buttons.bak"));
    ASSERT_TRUE(QDir(folder).mkdir("Buttons.cfg"));
    TfrmSettings dialog(screen, skins_, &messages);
    Show(dialog);
    Controls(dialog).lbxGroups->setCurrentRow(1);
    dialog.btnUpClick();
    dialog.btnOKClick();
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_EQ(Groups(config.ButtonList), QStringList({"Games", "Work", "Work"}));

    // Readable again: the next save writes every button.
    ASSERT_TRUE(QDir(folder).rmdir("Buttons.cfg"));
    // Saving the list with the original group order reproduces the original file byte for byte, so
    // the reorder lost no button.
    SaveButtons(config.ButtonList, folder, "\"Work\",\"Games\"");
    EXPECT_EQ(Read("Buttons.cfg"), before);
}
