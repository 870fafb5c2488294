#include "config/Config.h"
#include "config/ConfigStore.h"
#include "config/Errors.h"
#include "editor/EditButtonDialog.h"
#include "ui/PleaseWaitPanel.h"

#include "SettingsFolderFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kButtons =
    "Mail||Folder||/mail||0||Work||\r\n"
    "Notes||File||/usr/bin/notes||1||Work||\r\n"
    "Chess||Folder||/chess||0||Games||\r\n"
    "Old||Folder||/old||0||Gone||\r\n"
    "Site||Website||https://example.org/?q=1||0||Games||\r\n";

// Two groups, five buttons (one in a group that no longer exists), the
// launcher laid out over them, and the dialog.
class EditButtonDialogTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        Write("Settings.cfg", "Groups=\"Work\",\"Games\"\r\n");
        Write("Buttons.cfg", kButtons);
    }
    // The buttons read, and the dialog over them.
    TfrmEditButton& Dialog() {
        if (!dialog_) {
            store.Load();
            QObject::connect(&store, &TConfigStore::ButtonsChanged, [this] { ++buttonsChanged; });
            dialog_ = std::make_unique<TfrmEditButton>(store, screen, messages);
        }
        return *dialog_;
    }
    TfrmEditButton& OpenAdd() {
        Dialog().SetButton(-1);
        Show();
        return *dialog_;
    }
    TfrmEditButton& OpenEdit(const QString& caption) {
        Dialog().SetButton(-1);
        for (size_t i = 0; i < config.ButtonList.size(); ++i)
            if (config.ButtonList[i]->Caption == caption) dialog_->SetButton(int(i));
        Show();
        return *dialog_;
    }
    void Show() {
        dialog_->show();
        dialog_->activateWindow();
        QApplication::processEvents();
    }
    const TButtonOption* Find(const QString& caption) const {
        for (const auto& option : config.ButtonList)
            if (option->Caption == caption) return option.get();
        return nullptr;
    }
    QStringList Captions() const {
        QStringList captions;
        for (const auto& option : config.ButtonList) captions << option->Caption;
        return captions;
    }

    std::unique_ptr<TfrmEditButton> dialog_;
    int buttonsChanged = 0;
};

}  // namespace

TEST_F(EditButtonDialogTest, OKChecksTheTextThenTheGroupAndStopsAtTheFirstFault) {
    TfrmEditButton& dialog = OpenAdd();
    struct Case {
        QString text;
        int group;
        QString message;
        QString shown;  // the text box after the check
        QWidget* focus;
    } cases[] = {
        {" \t ", 0, "The button text is empty.", "", dialog.edtCaption},
        {"", -1, "The button text is empty.", "", dialog.edtCaption},
        {"  Mail|Chat ", -1, "The button text cannot contain pipe characters (|).", "Mail|Chat", dialog.edtCaption},
        {" Chat\r\n", -1, "You must select a group.", "Chat", dialog.cbxGroup},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        dialog.cbxGroup->setFocus();
        if (c.focus == dialog.cbxGroup) dialog.edtCaption->setFocus();
        dialog.edtCaption->setText(c.text);
        dialog.cbxGroup->setCurrentIndex(c.group);
        dialog.btnOKClick();
        EXPECT_EQ(messages.warnings, QStringList{c.message}) << c.text.toStdString();
        EXPECT_EQ(dialog.edtCaption->text(), c.shown) << c.text.toStdString();
        EXPECT_EQ(dialog.focusWidget(), c.focus) << c.text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(config.ButtonList.size(), 5u);
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

TEST_F(EditButtonDialogTest, AddModeStartsOnAnApplicationAndPreselectsALoneGroup) {
    TfrmEditButton& dialog = OpenAdd();
    EXPECT_EQ(dialog.windowTitle(), "Add Button");
    EXPECT_TRUE(dialog.rbnOpenApp->isChecked());
    EXPECT_EQ(dialog.edtApp->text(), "(Click search button to find application)");
    EXPECT_TRUE(dialog.edtApp->isEnabled() && dialog.sbSearchForApp->isEnabled());
    EXPECT_FALSE(dialog.edtFileLocation->isEnabled() || dialog.edtFileParams->isEnabled() ||
                 dialog.chkRunAsAdmin->isEnabled() || dialog.sbOpenFile->isEnabled() ||
                 dialog.edtFolderLocation->isEnabled() || dialog.sbOpenFolder->isEnabled());
    EXPECT_TRUE(dialog.rbnOpenWebsite->isHidden());
    EXPECT_EQ(dialog.cbxGroup->count(), 2);
    EXPECT_EQ(dialog.cbxGroup->currentIndex(), -1);
    EXPECT_EQ(dialog.focusWidget(), dialog.edtApp);
    EXPECT_TRUE(dialog.panPleaseWait->isHidden());
    dialog.reject();

    config.Settings.Groups = "\"Only one\"";
    dialog.show();
    EXPECT_EQ(dialog.cbxGroup->currentText(), "Only one");
}

TEST_F(EditButtonDialogTest, TheKindsEnableTheirOwnControls) {
    TfrmEditButton& dialog = OpenAdd();
    dialog.rbnOpenFile->click();
    EXPECT_TRUE(dialog.edtFileLocation->isEnabled() && dialog.edtFileParams->isEnabled() &&
                dialog.chkRunAsAdmin->isEnabled() && dialog.sbOpenFile->isEnabled());
    EXPECT_FALSE(dialog.edtApp->isEnabled() || dialog.sbSearchForApp->isEnabled() ||
                 dialog.edtFolderLocation->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), dialog.edtFileLocation);
    // Leaving the application box takes the placeholder away again.
    EXPECT_EQ(dialog.edtApp->text(), "");
    dialog.rbnOpenFolder->click();
    EXPECT_TRUE(dialog.edtFolderLocation->isEnabled() && dialog.sbOpenFolder->isEnabled());
    EXPECT_FALSE(dialog.edtFileLocation->isEnabled() || dialog.chkRunAsAdmin->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), dialog.edtFolderLocation);
    dialog.rbnOpenApp->click();
    EXPECT_EQ(dialog.focusWidget(), dialog.edtApp);
    EXPECT_EQ(dialog.edtApp->text(), "(Click search button to find application)");
    EXPECT_TRUE(dialog.edtApp->isReadOnly());
}

TEST_F(EditButtonDialogTest, EditShowsTheButtonAndNoGroupWhenItsGroupIsGone) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    EXPECT_EQ(dialog.windowTitle(), "Edit Button");
    EXPECT_TRUE(dialog.rbnOpenFile->isChecked());
    EXPECT_EQ(dialog.edtFileLocation->text(), "/usr/bin/notes");
    EXPECT_TRUE(dialog.chkRunAsAdmin->isChecked());
    EXPECT_EQ(dialog.edtCaption->text(), "Notes");
    EXPECT_EQ(dialog.cbxGroup->currentText(), "Work");
    EXPECT_EQ(dialog.OrigGroup, "Work");
    EXPECT_TRUE(dialog.rbnOpenWebsite->isHidden());
    dialog.reject();

    OpenEdit("Old");
    EXPECT_TRUE(dialog.rbnOpenFolder->isChecked());
    EXPECT_EQ(dialog.edtFolderLocation->text(), "/old");
    EXPECT_FALSE(dialog.chkRunAsAdmin->isChecked());
    EXPECT_EQ(dialog.cbxGroup->currentIndex(), -1);
    EXPECT_EQ(dialog.OrigGroup, "Gone");
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings, QStringList{"You must select a group."});
}

TEST_F(EditButtonDialogTest, AnApplicationButtonShowsTheEntrysNameAndKeepsItsShortcut) {
    const QString entry = folder + "/editor.desktop";
    Write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=/bin/true\n");
    Write("Buttons.cfg", ("Ed||App||" + entry + "||0||Work||\r\nTool||App||/nowhere/My Tool.desktop||0||Work||\r\n")
                             .toUtf8());
    TfrmEditButton& dialog = OpenEdit("Ed");
    EXPECT_TRUE(dialog.rbnOpenApp->isChecked());
    EXPECT_EQ(dialog.edtApp->text(), "Text Editor");
    EXPECT_EQ(dialog.AppLinkFile, entry);
    dialog.edtCaption->setText("Editor");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Read("Buttons.cfg").startsWith(("Editor||App||" + entry + "||0||Work||\r\n").toUtf8()));

    OpenEdit("Tool");
    EXPECT_EQ(dialog.edtApp->text(), "My Tool");  // unreadable: the file's name
}

TEST_F(EditButtonDialogTest, AnApplicationButtonOnAProgramShowsThePickersName) {
    const std::pair<QString, QString> cases[] = {
        {"/opt/app-1.2/run", "run"},       // a dot in a folder name
        {"/usr/local/bin/.tool", ".tool"},  // a name that is all extension
        {"/opt/backup.tool", "backup"},
    };
    QByteArray lines;
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines += QStringLiteral("P%1||App||%2||0||Work||\r\n").arg(i).arg(cases[i].first).toUtf8();
    Write("Buttons.cfg", lines);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TfrmEditButton& dialog = OpenEdit(QStringLiteral("P%1").arg(i));
        EXPECT_EQ(dialog.edtApp->text(), cases[i].second) << cases[i].first.toStdString();
        dialog.reject();
    }
}

TEST_F(EditButtonDialogTest, PickingAFileOrFolderFillsTheTextOnlyWhereItShould) {
    TfrmEditButton& dialog = OpenAdd();
    QString picked;
    dialog.odFile = [&picked] { return picked; };
    dialog.pdFolder = [&picked] { return picked; };

    dialog.rbnOpenFile->click();
    dialog.edtCaption->setText("Mine");
    picked = "/opt/tools/report.v2.sh";
    dialog.sbOpenFileClick();
    EXPECT_EQ(dialog.edtFileLocation->text(), "/opt/tools/report.v2.sh");
    EXPECT_EQ(dialog.edtCaption->text(), "report.v2");  // add mode: always
    picked = "/opt/tools/make";
    dialog.sbOpenFileClick();
    EXPECT_EQ(dialog.edtCaption->text(), "");  // no dot, no text
    picked = "";  // cancelled
    dialog.sbOpenFileClick();
    EXPECT_EQ(dialog.edtFileLocation->text(), "/opt/tools/make");
    dialog.rbnOpenFolder->click();
    picked = "/home/me/Music";
    dialog.sbOpenFolderClick();
    EXPECT_EQ(dialog.edtFolderLocation->text(), "/home/me/Music");
    EXPECT_EQ(dialog.edtCaption->text(), "Music");
    dialog.reject();

    OpenEdit("Mail");
    picked = "/srv/post";
    dialog.sbOpenFolderClick();
    EXPECT_EQ(dialog.edtFolderLocation->text(), "/srv/post");
    EXPECT_EQ(dialog.edtCaption->text(), "Mail");  // edit mode keeps a text
    dialog.edtCaption->clear();
    dialog.rbnOpenFile->click();
    picked = "/srv/post/inbox.txt";
    dialog.sbOpenFileClick();
    EXPECT_EQ(dialog.edtCaption->text(), "inbox");  // ... unless it is empty
}

TEST_F(EditButtonDialogTest, TurningToAnotherProgramClosesTheDialogUnlessAPickerIsOpen) {
    TfrmEditButton& dialog = OpenAdd();
    int closed = 0;  // asks to hide the launcher too
    QObject::connect(&dialog, &TDialogBase::ClosedOnDeactivation, [&closed] { ++closed; });
    bool showingWhilePicking = false;
    dialog.odFile = [&] {
        showingWhilePicking = dialog.FileFolderDialogShowing;
        dialog.ApplicationEventsDeactivate();
        return QString();
    };
    dialog.rbnOpenFile->click();
    dialog.sbOpenFileClick();
    EXPECT_TRUE(showingWhilePicking);
    EXPECT_FALSE(dialog.FileFolderDialogShowing);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(closed, 0);

    dialog.ApplicationEventsDeactivate();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

TEST_F(EditButtonDialogTest, ANewButtonIsWrittenLastInItsGroupAndTheStoreSaysSo) {
    TfrmEditButton& dialog = OpenAdd();
    dialog.pdFolder = [] { return QStringLiteral("/data/Photos"); };
    dialog.rbnOpenFolder->click();
    dialog.sbOpenFolderClick();
    dialog.cbxGroup->setCurrentText("Work");
    dialog.btnOKClick();
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Read("Buttons.cfg"),
              "Mail||Folder||/mail||0||Work||\r\n"
              "Notes||File||/usr/bin/notes||1||Work||\r\n"
              "Photos||Folder||/data/Photos||0||Work||\r\n"
              "Chess||Folder||/chess||0||Games||\r\n"
              "Site||Website||https://example.org/?q=1||0||Games||\r\n"
              "Old||Folder||/old||0||Gone||\r\n");  // shown, so kept
    EXPECT_EQ(Captions(), QStringList({"Mail", "Notes", "Photos", "Chess", "Site", "Old"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);  // which shows the launcher
    EXPECT_EQ(buttonsChanged, 1);
}

TEST_F(EditButtonDialogTest, AnEditKeepsItsPlaceUnlessTheGroupChanges) {
    TfrmEditButton& dialog = OpenEdit("Mail");
    dialog.edtCaption->setText("Post");
    dialog.btnOKClick();
    EXPECT_EQ(Captions(), QStringList({"Post", "Notes", "Chess", "Site", "Old"}));

    OpenEdit("Post");
    dialog.cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    EXPECT_EQ(Captions(), QStringList({"Notes", "Chess", "Site", "Post", "Old"}));
    EXPECT_TRUE(Read("Buttons.cfg").endsWith("Post||Folder||/mail||0||Games||\r\nOld||Folder||/old||0||Gone||\r\n"));
}

TEST_F(EditButtonDialogTest, AFileButtonTurnedIntoAnApplicationKeepsItsAdminFlagAndGetsNoLocation) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    dialog.rbnOpenApp->click();
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Notes||App||||1||Work||\r\n"));
    const TButtonOption* notes = Find("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->OpenType, otApp);
    EXPECT_EQ(notes->Location, "");
    EXPECT_TRUE(notes->RunAsAdmin);
}

TEST_F(EditButtonDialogTest, ParametersTheScramblerCannotCarryAreRefusedAndNothingIsSaved) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    struct Case {
        QString params;
        QString message;
    } cases[] = {
        {"--price 5€", "The parameters cannot contain the character \"€\" (U+20AC)."},
        {"--mood 😀 --x", "The parameters cannot contain the character \"😀\" (U+1F600)."},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        dialog.edtCaption->setFocus();
        dialog.edtFileParams->setText(c.params);
        dialog.btnOKClick();
        EXPECT_EQ(messages.warnings, QStringList{c.message});
        EXPECT_EQ(dialog.focusWidget(), dialog.edtFileParams);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Find("Notes")->Params, "");
        EXPECT_EQ(Read("Buttons.cfg"), kButtons);
    }
    // What the scrambler carries comes back whole.
    dialog.edtFileParams->setText("  --name \"Zoë Ünal\" -v  ");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Find("Notes")->Params, "--name \"Zoë Ünal\" -v");
}

TEST_F(EditButtonDialogTest, AWebsiteButtonCanBeSeenAndChanged) {
    TfrmEditButton& dialog = OpenEdit("Site");
    EXPECT_FALSE(dialog.rbnOpenWebsite->isHidden());
    EXPECT_TRUE(dialog.rbnOpenWebsite->isChecked());
    EXPECT_TRUE(dialog.edtWebsiteLocation->isEnabled());
    EXPECT_EQ(dialog.edtWebsiteLocation->text(), "https://example.org/?q=1");
    dialog.edtWebsiteLocation->setText(" https://example.net/news ");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Site||Website||https://example.net/news||0||Games||\r\n"));

    // Another kind may still be chosen for it.
    OpenEdit("Site");
    dialog.rbnOpenFolder->click();
    EXPECT_FALSE(dialog.edtWebsiteLocation->isEnabled());
    dialog.edtFolderLocation->setText("/sites");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Site||Folder||/sites||0||Games||\r\n"));
    OpenEdit("Site");
    EXPECT_TRUE(dialog.rbnOpenWebsite->isHidden());
}

TEST_F(EditButtonDialogTest, TheSearchAnswersThroughTheDialog) {
    TfrmEditButton& dialog = OpenAdd();
    bool waitShown = false;
    QObject::connect(&dialog, &TfrmEditButton::SearchRequested, &dialog, [&] {
        waitShown = dialog.panPleaseWait->isVisible() && dialog.panPleaseWait->geometry() == dialog.rect();
        dialog.HidePleaseWait();
        dialog.ApplicationChosen("Calculator", "/usr/share/applications/calc.desktop");
    });
    dialog.sbSearchForAppClick();
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(dialog.panPleaseWait->isHidden());
    EXPECT_EQ(dialog.edtApp->text(), "Calculator");
    EXPECT_EQ(dialog.edtCaption->text(), "Calculator");
    EXPECT_EQ(dialog.focusWidget(), dialog.edtCaption);
    EXPECT_EQ(dialog.edtCaption->cursorPosition(), 10);
    EXPECT_FALSE(dialog.edtCaption->hasSelectedText());

    // A search closed without a choice puts the placeholder back.
    dialog.edtApp->clear();
    dialog.edtAppEnter();
    EXPECT_EQ(dialog.edtApp->text(), "(Click search button to find application)");
    dialog.cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Calculator||App||/usr/share/applications/calc.desktop||0||Games||\r\n"));
}

TEST_F(EditButtonDialogTest, ButtonsThatCannotBeWrittenAreReportedAndTheChangeStaysInMemory) {
    Dialog();
    const_cast<TButtonOption*>(Find("Notes"))->Params = "-x";
    TfrmEditButton& dialog = OpenEdit("Notes");
    EXPECT_EQ(dialog.edtFileParams->text(), "-x");
    // A folder in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(QFile::remove(folder + "/Buttons.cfg"));
    ASSERT_TRUE(QDir(folder).mkdir("Buttons.cfg"));
    dialog.rbnOpenApp->click();
    dialog.cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("Tabrino cannot use its settings file\n" + folder + "/Buttons.cfg"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QFileInfo(folder + "/Buttons.cfg").isDir());
    // The change stays in memory, in group order, and the launcher shows it.
    EXPECT_EQ(Captions(), QStringList({"Mail", "Chess", "Site", "Notes", "Old"}));
    const TButtonOption* notes = Find("Notes");
    EXPECT_EQ(notes->OpenType, otApp);
    EXPECT_EQ(notes->Params, "-x");  // kept from the file kind: only that kind writes them
    EXPECT_TRUE(notes->RunAsAdmin);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buttonsChanged, 1);
}

TEST_F(EditButtonDialogTest, TextsOneLineCannotCarryAreRefusedAndNothingIsSaved) {
    TfrmEditButton& dialog = OpenEdit("Mail");
    // A line edit keeps the line breaks of pasted text.
    QGuiApplication::clipboard()->setText("Two\nLines");
    dialog.edtCaption->clear();
    dialog.edtCaption->paste();
    EXPECT_EQ(dialog.edtCaption->text(), "Two\nLines");
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings,
              QStringList{"The button text cannot contain line breaks or other control characters."});
    EXPECT_EQ(dialog.focusWidget(), dialog.edtCaption);

    struct Case {
        QRadioButton* kind;
        QLineEdit* location;
        QString text;
        QString message;
    } cases[] = {
        {dialog.rbnOpenFolder, dialog.edtFolderLocation, "/srv/a\r\nb", "line breaks or other control characters"},
        {dialog.rbnOpenFolder, dialog.edtFolderLocation, "/srv/a||b", "two pipe characters in a row (||)"},
        {dialog.rbnOpenFolder, dialog.edtFolderLocation, "/srv/end|", "a pipe character (|) at its end"},
        {dialog.rbnOpenFile, dialog.edtFileLocation, "/srv/why?.txt", "a question mark (?)"},
    };
    dialog.edtCaption->setText("Mail");
    for (const Case& c : cases) {
        messages.warnings.clear();
        c.kind->click();
        c.location->setText(c.text);
        dialog.btnOKClick();
        EXPECT_EQ(messages.warnings, QStringList{"The location cannot contain " + c.message + "."});
        EXPECT_EQ(dialog.focusWidget(), c.location) << c.text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Read("Buttons.cfg"), kButtons);
    }
    // A "?" is part of a folder's location.
    dialog.rbnOpenFolder->click();
    dialog.edtFolderLocation->setText("/srv/why?");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Read("Buttons.cfg").startsWith("Mail||Folder||/srv/why?||0||Work||\r\n"));
}

TEST_F(EditButtonDialogTest, ParametersMadeUnderAnotherKeyStayAsStoredWhenOtherFieldsChange) {
    // Two key characters that read back as 17 × length − 33: past what the
    // key can scramble (16 × length) for the build's key of 59.
    const QString key = ParamsKey();
    ASSERT_GE(key.size(), 33);
    const QByteArray scrambled = QString(key.back()).append(key.at(key.size() - 3)).toLatin1();
    const QByteArray stored = "Tool||File||/bin/tool?" + scrambled + "||0||Work||\r\n";
    Write("Buttons.cfg", kButtons + stored);
    TfrmEditButton& dialog = OpenEdit("Tool");
    EXPECT_EQ(Find("Tool")->Params, QString(QChar(char16_t(17 * key.size() - 33))));
    dialog.edtCaption->setText("Tool 2");
    dialog.btnOKClick();
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Read("Buttons.cfg").contains("Tool 2||File||/bin/tool?" + scrambled + "||0||Work||\r\n"));
}
